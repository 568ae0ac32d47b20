#pragma once

#include <QDialog>
#include <QList>
#include <cstdint>

#include "compile/windows/IWizard.h"
#include "model/TableKind.h"

class ITableForm;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class frmMDImain;

// "VORN 6.0 Wizard": leads a new user through one simple harness of the group method — the
// connectors, the groups, the fixture connections, compile and download — driving MAIN's
// ordinary table windows and the main window's Compile and Download commands. Modeless, owned
// by the main window; the command that opens it installs it as the IWizard that the compile and
// download windows report to, and it leaves when it unloads. While it runs (from its Load to its
// Unload) the program is in wizard mode (IWizard::Running): its windows are docked and their
// layout is not stored, the document commands are off.
class frmWizard final : public QDialog, public IWizard {
    Q_OBJECT

public:
    explicit frmWizard(frmMDImain& main);
    ~frmWizard() override;

    int16_t TableIndex = -1;
    bool compileOK = false;
    bool downloadOK = false;
    bool downloadFinished = false;

    // The load: wizard mode on, placement, the template when no document is open, MAIN, the
    // Connectors window's wizard columns, then the introduction or step 1.
    void Load();

    // 0 help, 1 Cancel, 2 Back, 3 Next, 4 Finish.
    void cmdNav_Click(int index);
    void cmdCompile_Click();
    void cmdDownload_Click();
    void chkShowIntro_Click();

    // --- IWizard ---
    void SetCompileOK(bool value) override { compileOK = value; }
    void SetDownloadOK(bool value) override { downloadOK = value; }
    void SetDownloadFinished(bool value) override { downloadFinished = value; }
    void Next() override { cmdNav_Click(3); }
    void TakeFocus() override;
    double LeftTwips() const override;
    double WidthTwips() const override;
    bool InWizardMode() const override;

    // The help topic of a step: step × 10 + 1010.
    static int HelpTopic(int step) { return step * 10 + 1010; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Direction { Back, Forward };
    void BuildPages();
    void GoToStep(int step, Direction direction);
    void SetCaption();
    void SetButtons();
    void ShowHelp();
    void Unload();
    // The window lies beyond the wizard's left or right edge: laid out again beside it.
    void Dock(ITableForm& form);
    // The current netlist's table window of the kind (Groups, Fixture, Connectors).
    static ITableForm* Form(TableKind kind);
    static void HideForm(TableKind kind);
    void ShowForm(TableKind kind);

    frmMDImain& main_;
    QStackedWidget* pages_ = nullptr;
    QList<QLabel*> headings_;
    QList<QLabel*> texts_;
    QList<QLabel*> noDownload_;
    QList<QPushButton*> cmdNav_;
    QCheckBox* chkShowIntro_ = nullptr;
    QPushButton* cmdDownload_ = nullptr;
    QTimer* Timer1_ = nullptr;
    bool wizardMode_ = false;
    int step_ = 0;
    bool helpOpened_ = false;
    bool finished_ = false;
    bool unloaded_ = false;
};
