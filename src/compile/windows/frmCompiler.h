#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

#include "compile/CompileKind.h"
#include "compile/windows/AskedCompileDecisions.h"

class CompileRun;
class CompileSource;
struct CompileContext;
class CompilerLibraries;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// "Compiler Results...": shows one compile run (CompileRun). Its load makes the run's control
// and options and arms a 100 ms one-shot timer whose tick runs the compile, showing every
// message the run reports. What it compiles (CompileSource, with its kind) and what the run uses
// of the session (CompileContext) are the caller's.
//
// OK, Enter and Esc do nothing until the run has ended, so the control is never released
// inside one of its calls.
class frmCompiler : public QDialog {
    Q_OBJECT

public:
    // Designed sizes, in twips.
    static constexpr double kDesignWidth = 6270;
    static constexpr double kDesignHeight = 3720;
    static constexpr double kWidth = 7000;
    static constexpr double kButtonWidth = 1032;
    static constexpr double kButtonHeight = 372;
    // The smallest the user can make it: OK and a few lines of the status box.
    static constexpr double kMinWidth = 2 * kButtonWidth;
    static constexpr double kMinHeight = 8 * kButtonHeight;
    // The status box keeps at most this many characters; later messages are left out, and
    // counted above the totals with the diagnostics file that holds them.
    static constexpr int kStatusLimit = 50000;

    int16_t TableIndex = -1;

    // The load: placement, a new run with its control and options, and the armed run timer.
    // The main window is the parent. The run's control loads its library through `libraries`
    // (the session's); the run uses `context` (the session's folders, file access and support
    // files). Both outlive this.
    frmCompiler(CompileSource source, CompilerLibraries& libraries, const CompileContext& context,
                QWidget* parent = nullptr);
    ~frmCompiler() override;

    CompileKind Kind() const { return kind_; }
    // What the run compiles.
    const CompileSource& Source() const;
    // Places the window: beside the wizard while one runs, else centred on the main window.
    void InitCompilerForm();
    // Lays the status box and the OK button out for the window's size.
    void LayoutCompilerForm();
    // Whether the run reached DoCompile and it answered 0 (a program was written).
    bool ProgramWritten() const;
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
    // The end of every run path: normal pointer, OK focused.
    void EndRun();
    void AppendStatus(const QString& text);
    // The line that says how many messages the status box left out, and where they are.
    QString LeftOutNote() const;
    void ShowStatus(const QString& text);

    CompileKind kind_;
    std::unique_ptr<CompileRun> run_;
    AskedCompileDecisions decisions_;  // the run's questions go to the user
    QPlainTextEdit* txtCompilerStatus = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* Timer1 = nullptr;

    int leftOut_ = 0;        // messages past kStatusLimit
    bool runEnded_ = false;  // OK is accepted from then on
    bool closed_ = false;
};
