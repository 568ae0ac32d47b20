/*
 * Runs a non-modal, seven-page wizard that floats over the main window and leads the user through
 * the Connectors, Groups and Fixture tables, then compiling and downloading. Load switches wizard
 * mode on, opens a document if none is open, and either shows the intro or goes straight to step
 * 1, according to a stored setting. GoToStep hides and shows the current netlist's table windows
 * for each step, enables only the shown page and refreshes the caption and buttons. Unload runs
 * once, from closeEvent or the destructor: it restores the table windows and menus and switches
 * wizard mode off. compileOK, downloadOK and downloadFinished are cleared here before the compile
 * and download commands run, and read after they return.
 */
#include "shell/frmWizard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modFormLayout.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/CaughtException.h"
#include "platform/PathText.h"
#include "platform/SessionServices.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/Twips.h"
#include "shell/HelpChoice.h"
#include "shell/MainDocumentCommands.h"
#include "shell/MainToolCommands.h"
#include "shell/MainWindowCommands.h"
#include "shell/NetlistTabs.h"
#include "shell/ProgramPicture.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"
#include "shell/modToolsCommands.h"

namespace {

// Where the intro preference is stored: application, section and key.
const QString kApp = QStringLiteral("Wizards");
const QString kSection = QStringLiteral("WizardTemplate");
const QString kIntroKey = QStringLiteral("IntroductionScreen");
// The stored value that means "skip the intro"; any other value, an absent key included, shows the
// intro.
const QString kSkipIntro = QStringLiteral("ShowIntro");
const QString kCaption = QStringLiteral("VORN 6.0 Wizard");
// Steps run from 0 to 6: the intro, five work steps and the closing page, so kPages must hold
// kLastStep + 1 entries.
constexpr int kLastStep = 6;

struct Page {
    const char* heading;
    const char* text;
};

// Indexed by step number.
const Page kPages[] = {
    {"Welcome to the WinVORN Wizard!",
     "This wizard leads you through building one simple harness program: the connectors, the "
     "groups of connected wires, the connections to the analyzer, then compiling and "
     "downloading it."},
    {"Connector List", "Fill in the Name and number of pins for each connector in the assembly."},
    {"Group Connections",
     "Give a name to each \"Group\" of connected wires.  Then, identify each Connector / Pin "
     "that the Group is connected to in the table below.  Continue this process for each "
     "Group. "},
    {"Analyzer Connections",
     "Each Connector / Pin is wired directly to one Analyzer I/O point.  Use the table below to "
     "assign the I/O point attached to each Pin on each Connector.  Press Auto Generate to "
     "automatically create this table."},
    {"Compiling",
     "With the data entry complete, press the Compile button to compile the program.  "
     "Compiling checks for errors and missing information.  If none are found, an Analyzer "
     "program is created, ready for downloading."},
    {"Downloading",
     "A compiled file has been created.  Click Download to transmit the file to the Quarvel "
     "Circuit Analyzer."},
    {"Congratulations!", "You have Successfully created and downloaded an Analyzer Program."},
};

// Replaces step 6's text when no download reached the analyzer.
const char* const kNoProgramClosing =
    "If you would like to download an Analyzer Program please go back and perform Steps 4 and 5";

// A step of the wizard's ending that fails is logged and the ending goes on: the program must
// leave wizard mode whatever a window does.
template <class Step>
void EndingStep(const char* what, Step step) {
    try {
        step();
    } catch (...) {
        // The log names the step, for example "ending the wizard (hiding the table windows)".
        LogCaughtException(QByteArray("ending the wizard (").append(what).append(')').constData());
    }
}

}  // namespace

frmWizard::frmWizard(frmMDImain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(kCaption);
    // A fixed dialog without control box: it closes through Cancel, Finish or Escape only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Non-modal, so the user can type into the table windows beside it.
    setModal(false);
    // Deleted on close; closeEvent has already run Unload, so the destructor's call finds
    // unloaded_ set.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildPages();
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // Single-shot at 1 ms: when Load skips the intro, focus moves to the Connectors window after
    // control returns to the event loop, not during Load.
    Timer1_->setInterval(1);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        // Does nothing if, by then, there is no document or no Connectors table.
        if (ITableForm* connectors = Form(TableKind::Connectors)) {
            main_.activateWindow();
            connectors->SetFocus();
        }
    });
}

frmWizard::~frmWizard() {
    Unload();
    // Cleared here too, so the installed wizard is not left pointing at a deleted object.
    if (IWizard::Installed() == this) IWizard::Install(nullptr);
}

void frmWizard::BuildPages() {
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("fraStep"));
    // One page per step. Each page stays disabled until GoToStep shows it, so controls on hidden
    // pages cannot act.
    for (int step = 0; step <= kLastStep; ++step) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QStringLiteral("fraStep%1").arg(step));
        auto* layout = new QVBoxLayout(page);
        auto* heading = new QLabel(QString::fromLatin1(kPages[step].heading), page);
        heading->setObjectName(QStringLiteral("lblHeading%1").arg(step));
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.4);
        heading->setFont(font);
        auto* text = new QLabel(QString::fromLatin1(kPages[step].text), page);
        text->setObjectName(QStringLiteral("lblText%1").arg(step));
        text->setWordWrap(true);
        layout->addWidget(heading);
        if (step == 0) {
            auto* picture = new QLabel(page);
            picture->setPixmap(ProgramPicture(64));
            layout->addWidget(picture);
        }
        layout->addWidget(text);
        if (step == 0) {
            // Only step 0 gets the intro check box, and a click writes the setting at once.
            chkShowIntro_ = new QCheckBox(QStringLiteral("Do Not Show Intro Screen"), page);
            chkShowIntro_->setObjectName(QStringLiteral("chkShowIntro"));
            connect(chkShowIntro_, &QCheckBox::clicked, this, [this] { chkShowIntro_Click(); });
            layout->addStretch();
            layout->addWidget(chkShowIntro_);
        } else if (step == 4) {
            auto* cmdCompile = new QPushButton(QStringLiteral("Compile"), page);
            cmdCompile->setObjectName(QStringLiteral("cmdCompile"));
            connect(cmdCompile, &QPushButton::clicked, this, [this] { cmdCompile_Click(); });
            layout->addWidget(cmdCompile, 0, Qt::AlignLeft);
        } else if (step == 5) {
            cmdDownload_ = new QPushButton(QStringLiteral("Download"), page);
            cmdDownload_->setObjectName(QStringLiteral("cmdDownload"));
            connect(cmdDownload_, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
            layout->addWidget(cmdDownload_, 0, Qt::AlignLeft);
            // Step 5's two red lines say nothing has been compiled; GoToStep shows them when
            // compileOK is false.
            for (const char* line :
                 {"*** No Download File Available ***", "Please go Back and Compile"}) {
                auto* label = new QLabel(QString::fromLatin1(line), page);
                label->setStyleSheet(QStringLiteral("color: red;"));
                noDownload_ << label;
                layout->addWidget(label);
            }
        }
        layout->addStretch();
        // headings_ and texts_ are indexed by step; step 6 rewrites its own pair.
        headings_ << heading;
        texts_ << text;
        page->setEnabled(false);
        pages_->addWidget(page);
    }

    auto* buttons = new QHBoxLayout;
    // The button index is the cmdNav_Click case: 0 Help, 1 Cancel, 2 Back, 3 Next, 4 Finish.
    const char* const captions[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
    for (int index = 0; index <= 4; ++index) {
        auto* button = new QPushButton(QString::fromLatin1(captions[index]), this);
        button->setObjectName(QStringLiteral("cmdNav%1").arg(index));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdNav_Click(index); });
        cmdNav_ << button;
        if (index == 0) {
            button->hide();  // help is reached by F1
        } else {
            buttons->addWidget(button);
        }
    }
    // A stretch placed first pushes the visible buttons to the right.
    buttons->insertStretch(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // The size is fixed at 6000 by 4800 twips, which is 400 by 320 pixels at 96 dots per inch.
    setFixedSize(TwipsToPixelsX(6000, this), TwipsToPixelsY(4800, this));
}

bool frmWizard::InWizardMode() const { return wizardMode_; }

// --- load and unload ---

void frmWizard::Load() {
    TableIndex = -1;
    wizardMode_ = true;
    // Runs after wizardMode_ is set, so the main window sees the wizard as active.
    main_.UpdateControls();
    // Flags left from an earlier run are cleared.
    compileOK = downloadOK = downloadFinished = false;
    finished_ = false;

    // Placed 500 twips right of the main window and two and a half toolbar heights below its top;
    // with no toolbar it sits level with that top.
    const int toolbar = main_.MainToolbar() ? main_.MainToolbar()->height() : 0;
    move(main_.frameGeometry().left() + TwipsToPixelsX(500, this),
         main_.frameGeometry().top() + int(2.5 * toolbar));

    // With no document open the user is asked to open one; cancelling leaves Load before any step
    // is chosen.
    if (!OpenState()) {
        const OpenOutcome outcome = main_.Documents().UserOpen(false);
        if (outcome == OpenOutcome::Cancelled) return;
        main_.Documents().FollowOpen(outcome);
    }
    // The first netlist tab is selected only when a document is now open.
    if (OpenState()) main_.Tabs().mnuMainNetlist_Click(0);

    if (ITableForm* connectors = Form(TableKind::Connectors)) {
        connectors->Hide();
        // Called while wizard mode is on; Unload calls it again with the mode off to restore the
        // normal columns.
        connectors->SetVisibleColumns();
    }

    const QString intro = SettingsStore::GetSetting(kApp, kSection, kIntroKey);
    // The intro is shown unless the stored value equals kSkipIntro. Skipping ticks the box to
    // match, and the timer moves focus to Connectors once step 1 has shown it.
    if (intro != kSkipIntro) {
        GoToStep(0, Direction::Forward);
    } else {
        chkShowIntro_->setChecked(true);
        GoToStep(1, Direction::Forward);
        Timer1_->start();
    }
}

void frmWizard::Unload() {
    // Runs only once, though closeEvent and the destructor both call it.
    if (unloaded_) return;
    unloaded_ = true;
    Timer1_->stop();
    EndingStep("the Connectors window's columns", [this] {
        if (ITableForm* connectors = Form(TableKind::Connectors)) {
            connectors->Hide();
            wizardMode_ = false;  // its columns are set again for normal use
            connectors->SetVisibleColumns();
            wizardMode_ = true;
        }
    });
    EndingStep("hiding the table windows", [this] { main_.Windows().mnuHideAll_Click(); });
    // The windows it docked and only hid go too, while wizard mode still keeps their layout
    // from being stored: shown again later, they come back in the user's own layout.
    EndingStep("unloading the docked windows", [] {
        // Only loaded windows are unloaded, and Form returns null when no document is open.
        for (TableKind kind : {TableKind::Connectors, TableKind::Groups, TableKind::Fixture}) {
            if (ITableForm* form = Form(kind); form && form->IsLoaded()) form->Unload();
        }
    });
    // Cleared before the command update so the main window enables its normal commands.
    wizardMode_ = false;
    EndingStep("the command enabling", [this] {
        main_.UpdateControls();
        main_.UpdateDocumentState();
    });
    // The three table menu items are enabled directly, whatever UpdateControls decided.
    for (const char* item : {"mnuGroupTable", "mnuConnectorTable", "mnuFixtureTable"}) {
        if (QAction* action = main_.MenuItem(QString::fromLatin1(item))) action->setEnabled(true);
    }
    // The help it opened is about the wizard: it goes with it.
    if (helpOpened_) EndingStep("closing its help", [] { CloseHelpWindow(); });
    if (IWizard::Installed() == this) IWizard::Install(nullptr);
}

void frmWizard::closeEvent(QCloseEvent* event) {
    Unload();
    QDialog::closeEvent(event);
}

bool frmWizard::event(QEvent* event) {
    // The wizard sees F1 and Escape before any shortcut of the main window does.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1 || key == Qt::Key_Escape) {
            // Accepting the override stops the shortcut from firing, so Qt delivers the key to
            // keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QDialog::event(event);
}

void frmWizard::keyPressEvent(QKeyEvent* event) {
    // F1 acts as the hidden Help button and Escape as Cancel; any other key goes to QDialog.
    if (event->key() == Qt::Key_F1) {
        cmdNav_Click(0);
    } else if (event->key() == Qt::Key_Escape) {
        cmdNav_Click(1);
    } else {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

// --- navigation ---

void frmWizard::cmdNav_Click(int index) {
    switch (index) {
        case 0:
            ShowHelp();
            break;
        case 1:
        // Cancel and Finish both close, with Unload running through closeEvent, before the main
        // window refreshes its commands and table menu.
        case 4:
            close();
            main_.UpdateControls();
            main_.UpdateTableMenu();
            break;
        case 2:
            // Back and Next stay within 0 to kLastStep.
            if (step_ > 0) GoToStep(step_ - 1, Direction::Back);
            break;
        case 3:
            if (step_ < kLastStep) GoToStep(step_ + 1, Direction::Forward);
            break;
        default:
            break;
    }
}

void frmWizard::GoToStep(int step, Direction direction) {
    // Each case hides the window belonging to the step it may be reached from, on either side, and
    // shows its own. Going Back from 3 to 2, for example, hides Fixture and shows Groups.
    switch (step) {
        case 0:
            HideForm(TableKind::Connectors);
            // Only when going Back: the wizard takes focus from the Connectors window it has just
            // hidden.
            if (direction == Direction::Back) TakeFocus();
            break;
        case 1:
            HideForm(TableKind::Groups);
            ShowForm(TableKind::Connectors);
            break;
        case 2:
            HideForm(TableKind::Connectors);
            HideForm(TableKind::Fixture);
            ShowForm(TableKind::Groups);
            break;
        case 3:
            HideForm(TableKind::Groups);
            ShowForm(TableKind::Fixture);
            break;
        case 4:
            HideForm(TableKind::Fixture);
            TakeFocus();
            break;
        case 5:
            // Download is possible only after a successful compile; otherwise the red lines
            // explain why.
            cmdDownload_->setEnabled(compileOK);
            for (QLabel* line : noDownload_) line->setVisible(!compileOK);
            break;
        case 6:
            // The closing claims a download only when the analyzer received the program.
            headings_[6]->setVisible(downloadOK);
            texts_[6]->setText(downloadOK ? QString::fromLatin1(kPages[6].text)
                                          : QString::fromLatin1(kNoProgramClosing));
            // Reaching the closing page enables Finish, with or without a download; only Load
            // clears this again.
            finished_ = true;
            break;
        default:
            // An unknown step changes nothing.
            return;
    }
    // The page being left is disabled before the switch and the new one enabled after, so only the
    // shown page is enabled.
    pages_->currentWidget()->setEnabled(false);
    pages_->setCurrentIndex(step);
    pages_->currentWidget()->setEnabled(true);
    // step_ is set before SetCaption and SetButtons, which both read it.
    step_ = step;
    SetCaption();
    SetButtons();
}

void frmWizard::SetCaption() {
    // Only steps 1 to 5 are numbered; step 3, for example, gives "... - Step 3 of 5", while the
    // intro and the closing page show the plain caption.
    if (step_ >= 1 && step_ <= 5) {
        setWindowTitle(kCaption + QStringLiteral(" - Step %1 of 5").arg(step_));
    } else {
        setWindowTitle(kCaption);
    }
}

void frmWizard::SetButtons() {
    // Back is off at the intro and Next at the closing page. Finish stays on once the closing page
    // has been reached, even after going back.
    cmdNav_[2]->setEnabled(step_ != 0);
    cmdNav_[3]->setEnabled(step_ != kLastStep);
    cmdNav_[4]->setEnabled(finished_);
    cmdNav_[1]->setEnabled(true);
}

void frmWizard::ShowHelp() {
    // Recorded so that Unload closes the help window this opened.
    helpOpened_ = true;
    // The step's topic is an anchor of the program's manual.
    ShowHelpWindow(HelpManualFile(), QStringLiteral("topic%1").arg(HelpTopic(step_)));
}

void frmWizard::chkShowIntro_Click() {
    // A ticked box stores kSkipIntro; an unticked one stores an empty value, which Load treats as
    // "show the intro".
    SettingsStore::SaveSetting(kApp, kSection, kIntroKey,
                               chkShowIntro_->isChecked() ? kSkipIntro : QString());
}

// --- compile and download ---

void frmWizard::cmdCompile_Click() {
    const Document* document = OpenState();
    // Without a document there is nothing to compile.
    if (!document) return;
    // A document whose extension is not QVF, in any letter case, is offered Save As first; the
    // compile runs either way.
    if (GetExtension(document->DocumentPath().Text()).toUpper() != QStringLiteral("QVF")) {
        main_.Documents().mnuSaveAs_Click();
    }
    // The flags are cleared before the compile so an earlier success cannot enable Download;
    // compileOK is read at step 5.
    compileOK = false;
    downloadFinished = false;
    // A program downloaded before is not the one this compile makes.
    downloadOK = false;
    main_.Tools().mnuCompile_Click();
}

void frmWizard::cmdDownload_Click() {
    // Cleared so that only this download's success moves the wizard on.
    downloadOK = false;
    // The download window is modal: once it has ended, in any way, or when none opened (the
    // changed-data question answered Cancel), the wait is over.
    main_.Tools().mnuDownload_Click();
    downloadFinished = true;
    // A successful download goes on to the closing page, as Next would.
    if (downloadOK) cmdNav_Click(3);
}

// --- table windows ---

ITableForm* frmWizard::Form(TableKind kind) {
    // Follows the open document to its current netlist, then to that netlist's table of this kind
    // and its window; a missing link at any stage gives null.
    const Document* document = OpenState();  // none after an open the user gave up
    CNetList* netlist = document ? document->CurrentNetlist().get() : nullptr;
    // The kind's value serves as the table's index in the netlist.
    CTable* table = netlist ? netlist->GetTable(int16_t(kind)) : nullptr;
    return table ? TableFormOf(table) : nullptr;
}

void frmWizard::HideForm(TableKind kind) {
    // A window that is not loaded is not loaded just to be hidden.
    if (ITableForm* form = Form(kind); form && form->IsLoaded()) form->Hide();
}

void frmWizard::ShowForm(TableKind kind) {
    ITableForm* form = Form(kind);
    if (!form) return;
    form->Show();
    // Show comes first; Dock then looks the window up among the MDI area's subwindows.
    Dock(*form);
    // What the docked window uncovered (across the tab strip and the tables toolbar) is
    // painted again: some window systems leave pale strips there otherwise.
    main_.update();
    main_.activateWindow();  // the user types into the table window next
    form->SetFocus();
}

void frmWizard::Dock(ITableForm& form) {
    QMdiArea* area = MdiHost::Area();
    if (!area) return;
    // Stops at the first subwindow that holds this form.
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (TableFormOfChild(sub) != &form) continue;
        const int left = sub->mapToGlobal(QPoint(0, 0)).x();
        const int right = left + sub->frameGeometry().width();
        const QRect wizard = frameGeometry();
        // A subwindow reaching past the wizard's left or right edge gets LoadFormSettings. For
        // example, one spanning x 100 to 700 beside a wizard spanning 200 to 600 qualifies.
        if (left < wizard.left() || right > wizard.right()) LoadFormSettings(form);
        return;
    }
}

void frmWizard::TakeFocus() {
    // Used at steps with no table window showing, so keys reach the wizard.
    activateWindow();
    setFocus();
}

// The wizard's outer frame, measured in twips.
double frmWizard::LeftTwips() const { return PixelsToTwipsX(frameGeometry().left(), this); }

double frmWizard::WidthTwips() const { return PixelsToTwipsX(frameGeometry().width(), this); }
