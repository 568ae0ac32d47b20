#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class BusyCursor;
class CompilerControl;
class CompilerFacade;
class CNetList;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class RecordArray;

// "Compiler Results...": the host of one compiler control. Its load sets the compiler's
// options from the open document and arms a 100 ms one-shot timer whose tick feeds the whole
// document to the control table by table, showing every message it reports, and ends with the
// totals. The compile kind (0 normal, 1 test compile) is State().CompileType, set by the
// caller; the window sets it back to 0 when it closes.
//
// OK, Enter and Esc do nothing until the run has ended, so the control is never released
// inside one of its calls and the netlist collection is always restored.
class frmCompiler : public QDialog {
    Q_OBJECT

public:
    // Designed sizes, in twips.
    static constexpr double kDesignWidth = 6270;
    static constexpr double kDesignHeight = 3720;
    static constexpr double kWidth = 7000;
    static constexpr double kButtonWidth = 1032;
    static constexpr double kButtonHeight = 372;
    // The status box keeps at most this many characters; later messages are left out.
    static constexpr int kStatusLimit = 50000;

    int16_t TableIndex = -1;

    // The load: placement, a new control, its options, and the armed run timer. The main
    // window is the parent.
    explicit frmCompiler(QWidget* parent = nullptr);
    ~frmCompiler() override;

    // Sends MAIN's shared tables to the control.
    void LoadMainDataTables();
    // Places the window: beside the wizard while one runs, else centred on the main window.
    void InitCompilerForm();
    // Lays the status box and the OK button out for the window's size.
    void LayoutCompilerForm();
    // Sets the control's properties from the document and resets it.
    void SetCompilerOptions(bool& warningsOn);

    // The control (null when it could not be made).
    CompilerControl* WVComp() const { return control_.get(); }
    // Whether the run has ended (OK is accepted from then on).
    bool RunEnded() const { return runEnded_; }
    // Whether the run reached DoCompile and it answered 0 (a program was written).
    bool ProgramWritten() const { return programWritten_; }
    // The status box's text.
    QString StatusText() const;

public slots:
    void cmdOK_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override;

private:
    void Timer1_Timer();
    void WVComp_StatusMessage(int stype, int level, const QString& msg);
    void WVComp_CLabelMessage(int number, const QString& message);

    // The run's steps; each throws CompileRunError on a failed call or conversion.
    bool CheckSequenceNetlists() const;
    // One label scan (1 PLABEL, 2 PLABEL2); false when the run was aborted.
    bool ScanLabelCommands(int kind);
    int32_t CompileNetlist(int n);
    int32_t CompileCodeBlocks(const CNetList& netlist);
    void SendNetlistTables(const CNetList& netlist);
    void RewriteWireTable(CNetList& netlist);
    // A box, then OK (which closes the window).
    void Abort(const QString& text, const QString& title, int buttonsAndIcon);
    // The end of every run path: normal pointer, OK focused, the collection restored.
    void EndRun();
    void AppendStatus(const QString& text);

    std::unique_ptr<CompilerControl> control_;
    std::unique_ptr<CompilerFacade> compiler_;
    QPlainTextEdit* txtCompilerStatus = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* Timer1 = nullptr;

    bool m_bWarningsOn = false;
    int16_t m_nPLabelState = 0;
    int16_t m_nPLabel2State = 0;
    int labelScan_ = 0;  // the label scan in progress: 1 PLABEL, 2 PLABEL2, 0 none
    bool runEnded_ = false;
    bool programWritten_ = false;
    bool closed_ = false;
    std::unique_ptr<BusyCursor> busy_;  // the run's hourglass
};
