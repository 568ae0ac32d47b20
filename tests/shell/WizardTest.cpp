// The wizard on the real main window: its pages, captions and buttons, the introduction
// setting, help topics, the group-method guard, its unload, and compile and download through
// the real compiler and a pseudo-terminal.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <optional>

#include "../compile/PseudoTerminal.h"
#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "QueuedSteps.h"
#include "RecordingLauncher.h"
#include "ShellTestSupport.h"
#include "compile/windows/frmCompiler.h"
#include "compile/windows/frmDownload.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/TableGrid.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/frmWizard.h"
#include "shell/modUserSettings.h"

namespace {

class Wizard : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        session_->Show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    void TearDown() override {
        if (wizard_) wizard_->cmdNav_Click(1);
        ShellTest::TearDown();
    }

    // A new document of the group method, saved as a document (not a template).
    void OpenGroupDocument(const QString& name = "harness.qvf") {
        QString path = TestEnv::NewTempDir() + "/" + name;
        ASSERT_TRUE(QFile::copy(Paths::ProgramFile("vorn_def.qvt").Text(), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
        ASSERT_TRUE(State().ParamList().Val("Group").ToBoolean());
    }

    frmWizard* Start() {
        Item("mnuVornWizard")->setEnabled(true);
        Item("mnuVornWizard")->trigger();
        wizard_ = W().findChild<frmWizard*>();
        return wizard_;
    }

    QString Caption() const { return wizard_->windowTitle(); }
    // The wizard's control with that objectName; a missing one fails the test.
    template <class T>
    T* Control(const QString& name) const {
        T* control = wizard_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // 0 help, 1 Cancel, 2 Back, 3 Next, 4 Finish.
    QPushButton* Nav(int index) const {
        return Control<QPushButton>(QStringLiteral("cmdNav%1").arg(index));
    }
    bool Enabled(int nav) const { return Nav(nav)->isEnabled(); }
    // The step whose page is shown (0 the introduction, 6 the closing page).
    int ShownStep() const { return Control<QStackedWidget>("fraStep")->currentIndex(); }
    QCheckBox* ShowIntroBox() const { return Control<QCheckBox>("chkShowIntro"); }
    QLabel* ClosingHeading() const { return Control<QLabel>("lblHeading6"); }
    QLabel* ClosingText() const { return Control<QLabel>("lblText6"); }
    // The download page's two red lines that say there is no program to send.
    QList<QLabel*> NoDownloadLines() const {
        QList<QLabel*> lines;
        for (QLabel* label : wizard_->findChildren<QLabel*>()) {
            if (label->text() == "*** No Download File Available ***" ||
                label->text() == "Please go Back and Compile") {
                lines << label;
            }
        }
        EXPECT_EQ(lines.size(), 2);
        return lines;
    }

    QPointer<frmWizard> wizard_;
};

TEST_F(Wizard, ShippedTemplateIsAGroupMethodDocumentWithAFullTest) {
    QString path = TestEnv::NewTempDir() + "/t.qvt";
    ASSERT_TRUE(QFile::copy(Paths::ProgramFile("vorn_def.qvt").Text(), path));
    SessionDocumentKeeper::Open(SystemPath(path), true);
    ASSERT_TRUE(OpenState());
    EXPECT_TRUE(State().ParamList().Val("Group").ToBoolean());
    EXPECT_EQ(State().Netlists().Count(), 1);
    EXPECT_EQ(State().MainNetlist()->GetTable(3)->gridarray.RowCount(), 0);
    const CTable& sequence = *State().MainNetlist()->GetTable(11);
    ASSERT_EQ(sequence.gridarray.RowCount(), 1);
    EXPECT_EQ(sequence.gridarray.At(1, 1).ToString(), "TEST");
    EXPECT_EQ(sequence.gridarray.At(1, 2).ToString(), "MAIN");
}

TEST_F(Wizard, IntroductionSettingChoosesTheFirstPage) {
    OpenGroupDocument();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_FALSE(ShowIntroBox()->isChecked());
    EXPECT_TRUE(IWizard::Running());
    EXPECT_EQ(IWizard::Installed(), wizard_.data());

    QTest::mouseClick(ShowIntroBox(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(SettingsStore::GetSetting("Wizards", "WizardTemplate", "IntroductionScreen"),
              "ShowIntro");
    wizard_->cmdNav_Click(1);
    ASSERT_TRUE(wizard_.isNull() || !wizard_->isVisible());
    RunQueuedSteps();

    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(ShownStep(), 1);
    EXPECT_TRUE(ShowIntroBox()->isChecked());
    EXPECT_EQ(Caption(), "VORN 6.0 Wizard - Step 1 of 5");
    // The wizard's timer hands the focus to the Connectors window.
    const auto* focusTimer = wizard_->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(focusTimer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([focusTimer] { return !focusTimer->isActive(); }));
    CTable& connectors = *State().MainNetlist()->GetTable(3);
    if (!W().MdiArea()->subWindowList().isEmpty()) {  // a real Connectors window
        EXPECT_TRUE(TableFormOf(connectors)->IsVisible());
        EXPECT_EQ(W().ActiveTableForm(), TableFormOf(connectors));
    }

    wizard_->cmdNav_Click(2);  // back to the introduction, where the box can be unticked
    QTest::mouseClick(ShowIntroBox(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(SettingsStore::GetSetting("Wizards", "WizardTemplate", "IntroductionScreen", "x"),
              "");
}

TEST_F(Wizard, CaptionsButtonsPagesAndHelpFollowTheStep) {
    RecordingLauncher launcher;
    OpenGroupDocument();
    ASSERT_NE(Start(), nullptr);
    const struct {
        int step;
        const char* caption;
        bool back, next, finish;
    } steps[] = {
        {0, "VORN 6.0 Wizard", false, true, false},
        {1, "VORN 6.0 Wizard - Step 1 of 5", true, true, false},
        {2, "VORN 6.0 Wizard - Step 2 of 5", true, true, false},
        {3, "VORN 6.0 Wizard - Step 3 of 5", true, true, false},
        {4, "VORN 6.0 Wizard - Step 4 of 5", true, true, false},
        {5, "VORN 6.0 Wizard - Step 5 of 5", true, true, false},
        {6, "VORN 6.0 Wizard", true, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.step > 0) QTest::mouseClick(Nav(3), Qt::LeftButton);
        ASSERT_EQ(ShownStep(), s.step);
        EXPECT_EQ(Caption(), s.caption);
        EXPECT_EQ(Enabled(2), s.back);
        EXPECT_EQ(Enabled(3), s.next);
        EXPECT_EQ(Enabled(4), s.finish);
        EXPECT_TRUE(Enabled(1));
    }
    // No compile ran: the download page said so, and the closing page says what to do.
    EXPECT_FALSE(ClosingHeading()->isVisible());
    EXPECT_TRUE(ClosingText()->text().startsWith("If you would like to download"));
    QTest::mouseClick(Nav(2), Qt::LeftButton);
    EXPECT_EQ(ShownStep(), 5);
    EXPECT_FALSE(Control<QPushButton>("cmdDownload")->isEnabled());
    for (QLabel* line : NoDownloadLines()) EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(Enabled(4));  // Finish stays enabled once the closing page was shown

    // F1: the step's topic of the manual, in the program's help window; without the manual the
    // box names it.
    QTest::mouseClick(Nav(2), Qt::LeftButton);
    QTest::mouseClick(Nav(2), Qt::LeftButton);
    QTest::mouseClick(Nav(2), Qt::LeftButton);
    ASSERT_EQ(ShownStep(), 2);
    const QString manual = Paths::ProgramDir().Text() + "/help/index.html";
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Help File Not Found\n" + ShownName(manual),
                              MsgIcon::None);
        QTest::keyClick(wizard_, Qt::Key_F1);
    }
    QDir().mkpath(Paths::ProgramDir().Text() + "/help");
    ASSERT_TRUE(QFile::copy(QString(VORN_SOURCE_DIR) + "/data/help/index.html", manual));
    const auto restore = qScopeGuard([&] { QFile::remove(manual); });
    QTest::keyClick(wizard_, Qt::Key_F1);
    QPointer<QWidget> help;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "frmHelp" && w->isVisible()) help = w;
    }
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    QUrl topic = QUrl::fromLocalFile(manual);
    topic.setFragment("topic1030");
    EXPECT_EQ(browser->source(), topic);
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(launcher.opened.isEmpty());
    // The help it opened goes with the wizard.
    QTest::mouseClick(Nav(1), Qt::LeftButton);
    RunQueuedSteps();
    EXPECT_TRUE(help.isNull() || !help->isVisible());
}

TEST_F(Wizard, DockedWindowsShowEveryButtonWhole) {
    OpenGroupDocument();
    ASSERT_NE(Start(), nullptr);
    // Steps 1 to 4: the Connectors, Groups and Fixture Connections windows beside the wizard.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        QTest::mouseClick(Nav(3), Qt::LeftButton);
        ASSERT_EQ(ShownStep(), step);
        RunQueuedSteps();
        ExpectButtonsWhole(W());
    }
}

TEST_F(Wizard, CancelFinishAndEscapeEndWizardMode) {
    OpenGroupDocument();
    for (const char* how : {"Cancel", "Finish", "Escape"}) {
        SCOPED_TRACE(how);
        ASSERT_NE(Start(), nullptr);
        for (int i = 0; i < 6; ++i) wizard_->cmdNav_Click(3);
        const QString way = QString::fromLatin1(how);
        if (way == "Cancel") QTest::mouseClick(Nav(1), Qt::LeftButton);
        if (way == "Finish") QTest::mouseClick(Nav(4), Qt::LeftButton);
        if (way == "Escape") QTest::keyClick(wizard_, Qt::Key_Escape);
        RunQueuedSteps();
        EXPECT_TRUE(wizard_.isNull());
        EXPECT_FALSE(IWizard::Running());
        EXPECT_EQ(IWizard::Installed(), nullptr);
        for (const char* item : {"mnuGroupTable", "mnuConnectorTable", "mnuFixtureTable"})
            EXPECT_TRUE(Item(item)->isEnabled()) << item;
        for (int table : {1, 2, 3}) {
            CTable* t = State().MainNetlist()->GetTable(int16_t(table));
            EXPECT_FALSE(TableFormOf(t) && TableFormOf(t)->IsVisible()) << table;
        }
    }
}

TEST_F(Wizard, OnlyForTheGroupMethodAndOnlyWhenEveryWindowLetsGo) {
    UseStubTableForms();
    OpenGroupDocument();
    CTable& splices = *State().MainNetlist()->GetTable(7);
    TableFormOf(splices)->Show();
    State().ParamList().SetVal("Group", Variant(false));
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "Wizard is only currently implemented for Group method.",
                              MsgIcon::Critical, "Abort Operation");
        EXPECT_EQ(Start(), nullptr);
    }
    EXPECT_TRUE(TableFormOf(splices)->IsVisible());

    State().ParamList().SetVal("Group", Variant(true));
    static_cast<StubTableForm*>(TableFormOf(splices))->refuseClose = true;
    EXPECT_EQ(Start(), nullptr);
    EXPECT_TRUE(TableFormOf(splices)->IsVisible());
    EXPECT_FALSE(IWizard::Running());

    static_cast<StubTableForm*>(TableFormOf(splices))->refuseClose = false;
    ASSERT_NE(Start(), nullptr);
    EXPECT_FALSE(TableFormOf(splices)->IsVisible());
}

// Closing the main window (Alt+F4) while the wizard shows a table step: one save question, and
// after No the program closes, the wizard with it.
TEST_F(Wizard, ClosingTheMainWindowEndsTheWizardToo) {
    OpenGroupDocument();
    ASSERT_NE(Start(), nullptr);
    wizard_->cmdNav_Click(3);
    wizard_->cmdNav_Click(3);
    ASSERT_EQ(ShownStep(), 2);
    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::No, "Save Changes to ''harness'' ?");
        EXPECT_TRUE(W().close());
        EXPECT_EQ(prompts.Boxes().size(), 1u);
    }
    RunQueuedSteps();
    EXPECT_FALSE(OpenState());
    EXPECT_TRUE(wizard_.isNull() || !wizard_->isVisible());
    EXPECT_FALSE(IWizard::Running());
}

// Docking a table window beside the wizard paints the main window again, tab strip and tables
// toolbar included.
TEST_F(Wizard, DockingPaintsWhatTheWindowsUncover) {
    OpenGroupDocument();
    ASSERT_NE(Start(), nullptr);
    RunQueuedSteps();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } tabStrip, tablesToolbar;
    W().TabStrip()->installEventFilter(&tabStrip);
    TablesToolbar(W())->installEventFilter(&tablesToolbar);
    wizard_->cmdNav_Click(3);  // step 1 docks the Connectors window
    ASSERT_EQ(ShownStep(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabStrip.paints > 0 && tablesToolbar.paints > 0; }));
}

class WizardCompileDownload : public Wizard {
protected:
    void SetUp() override {
        Wizard::SetUp();
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
        ASSERT_GE(pty_.master, 0);
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", pty_.slavePath);
        LoadCommSettings(SessionObjects::Current().comm);
        // Closes each compile window once its run has ended, and reads the line meanwhile.
        closer_.setInterval(20);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            received_ += pty_.ReadAvailable();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* c = qobject_cast<frmCompiler*>(w)) {
                    if (const std::optional<QString> status = CloseWhenOver(*c)) status_ = *status;
                } else if (auto* d = qobject_cast<frmDownload*>(w); d && d->Ended()) {
                    d->close();
                }
            }
        });
        closer_.start();
    }
    void TearDown() override {
        closer_.stop();
        qunsetenv("WVCOMP_REGISTRY");
        Wizard::TearDown();
    }

    // Two connectors wired pin to pin in two groups, each pin on its own test point.
    static void EnterHarness() {
        CNetList& main = *State().MainNetlist();
        auto row = [](CTable& table, std::initializer_list<const char*> cells) {
            const int r = table.gridarray.AppendRow();
            int column = 0;
            for (const char* cell : cells) table.gridarray.Set(r, column++, Variant(QString(cell)));
        };
        row(*main.GetTable(3), {"J1", "2", "0"});
        row(*main.GetTable(3), {"J2", "2", "0"});
        row(*main.GetTable(1), {"1", "J1", "1"});
        row(*main.GetTable(1), {"1", "J2", "1"});
        row(*main.GetTable(1), {"2", "J1", "2"});
        row(*main.GetTable(1), {"2", "J2", "2"});
        row(*main.GetTable(2), {"1-001", "J1", "1"});
        row(*main.GetTable(2), {"1-002", "J1", "2"});
        row(*main.GetTable(2), {"1-003", "J2", "1"});
        row(*main.GetTable(2), {"1-004", "J2", "2"});
    }

    PseudoTerminal pty_;
    QByteArray received_;
    QString status_;
    QTimer closer_;
};

TEST_F(WizardCompileDownload, TemplateIsSavedFirstThenCompiledAndDownloaded) {
    QString templ = TestEnv::NewTempDir() + "/start.qvt";
    ASSERT_TRUE(QFile::copy(Paths::ProgramFile("vorn_def.qvt").Text(), templ));
    SessionDocumentKeeper::Open(SystemPath(templ), true);
    ASSERT_TRUE(OpenState());
    EnterHarness();
    ASSERT_NE(Start(), nullptr);
    for (int i = 0; i < 4; ++i) wizard_->cmdNav_Click(3);
    ASSERT_EQ(ShownStep(), 4);

    const QString saved = TestEnv::NewTempDir() + "/harness.qvf";
    {
        FileDialogScript dialogs;
        dialogs.ExpectSave(saved);
        QTest::mouseClick(Control<QPushButton>("cmdCompile"), Qt::LeftButton);
    }
    EXPECT_EQ(State().DocumentPath().Text(), saved);
    const QString program = StripExtension(saved) + ".bin";
    ASSERT_TRUE(QFile::exists(program)) << status_.toStdString();
    EXPECT_TRUE(wizard_->compileOK);
    ASSERT_EQ(ShownStep(), 5);  // an error-free compile moved on
    EXPECT_TRUE(Control<QPushButton>("cmdDownload")->isEnabled());
    for (QLabel* line : NoDownloadLines()) EXPECT_FALSE(line->isVisible());

    // After an edit the download asks first; Cancel leaves the wizard where it was.
    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Do you want to proceed with download?");
        QTest::mouseClick(Control<QPushButton>("cmdDownload"), Qt::LeftButton);
    }
    EXPECT_EQ(ShownStep(), 5);
    EXPECT_TRUE(wizard_->isEnabled());

    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Do you want to proceed with download?");
        QTest::mouseClick(Control<QPushButton>("cmdDownload"), Qt::LeftButton);
    }
    EXPECT_TRUE(wizard_->downloadOK);
    ASSERT_EQ(ShownStep(), 6);
    EXPECT_TRUE(ClosingHeading()->isVisibleTo(wizard_));
    EXPECT_EQ(ClosingText()->text(),
              "You have Successfully created and downloaded an Analyzer Program.");
    QFile written(program);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    received_ += pty_.ReadAvailable();
    EXPECT_EQ(received_, written.readAll());
}

// The closing page claims a download only when the analyzer received the program this run of
// the wizard compiled: Next past step 5, or a new compile after a download, says what to do.
TEST_F(WizardCompileDownload, TheClosingPageClaimsOnlyADownloadThatHappened) {
    OpenGroupDocument();
    EnterHarness();
    ASSERT_NE(Start(), nullptr);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(Nav(3), Qt::LeftButton);
    ASSERT_EQ(ShownStep(), 4);
    const QString noDownload =
        "If you would like to download an Analyzer Program please go back and perform Steps 4 "
        "and 5";
    const QString downloaded = "You have Successfully created and downloaded an Analyzer Program.";
    auto closing = [&] {
        EXPECT_EQ(ShownStep(), 6);
        return std::make_pair(ClosingHeading()->isVisibleTo(wizard_), ClosingText()->text());
    };

    QTest::mouseClick(Control<QPushButton>("cmdCompile"), Qt::LeftButton);
    ASSERT_EQ(ShownStep(), 5) << status_.toStdString();
    QTest::mouseClick(Nav(3), Qt::LeftButton);  // Next without Download
    EXPECT_EQ(closing(), std::make_pair(false, noDownload));
    EXPECT_TRUE(received_.isEmpty());

    QTest::mouseClick(Nav(2), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>("cmdDownload"), Qt::LeftButton);
    EXPECT_EQ(closing(), std::make_pair(true, downloaded));

    // Compiled again: the analyzer holds the program before it.
    QTest::mouseClick(Nav(2), Qt::LeftButton);
    QTest::mouseClick(Nav(2), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>("cmdCompile"), Qt::LeftButton);
    ASSERT_EQ(ShownStep(), 5);
    QTest::mouseClick(Nav(3), Qt::LeftButton);
    EXPECT_EQ(closing(), std::make_pair(false, noDownload));
}

// What a new user does: File > New from the shipped template, Tools > VORN Wizard, the harness
// typed into the real Connectors and Groups grids, Auto Generate, Compile, Download, Finish.
// Keys go wherever the focus is; the wizard's buttons are clicked.
TEST_F(WizardCompileDownload, ANewUserBuildsAndDownloadsAProgramWithKeysAndClicks) {
    const QString templ = TestEnv::NewTempDir() + "/vorn_def.qvt";
    ASSERT_TRUE(QFile::copy(Paths::ProgramFile("vorn_def.qvt").Text(), templ));
    const QString saved = TestEnv::NewTempDir() + "/harness.qvf";
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(templ).ExpectSave(saved);
        QTest::keyClick(&W(), Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_TRUE(OpenState());
    ASSERT_EQ(State().DocumentPath().Text(), saved);

    auto settle = [] { RunQueuedSteps(); };
    auto focus = [] { return QApplication::focusWidget(); };
    auto type = [&](const QString& text) {
        for (QChar ch : text) {
            ASSERT_NE(focus(), nullptr);
            QTest::keyClick(focus(), ch.toLatin1());
        }
        settle();
    };
    auto press = [&](Qt::Key key) {
        ASSERT_NE(focus(), nullptr);
        QTest::keyClick(focus(), key);
        settle();
    };
    // A row typed cell by cell, Tab between cells, Enter until the row is written.
    auto row = [&](const QStringList& cells) {
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0) press(Qt::Key_Tab);
            type(cells[i]);
        }
        for (int step = 0; step < 10 && TableWindowState::Current().EditingInProcess; ++step)
            press(Qt::Key_Return);
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess) << cells.join(',').toStdString();
    };
    auto next = [&] {
        QTest::mouseClick(Nav(3), Qt::LeftButton);
        settle();
    };

    // Tools > VORN Wizard, by the menu's keys.
    QTest::keyClick(&W(), Qt::Key_T, Qt::AltModifier);
    auto* tools = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(tools, nullptr);
    QTest::keyClick(tools, Qt::Key_W);
    settle();
    wizard_ = W().findChild<frmWizard*>();
    ASSERT_NE(wizard_, nullptr);
    ASSERT_TRUE(wizard_->isVisible());
    ASSERT_EQ(ShownStep(), 0);

    CNetList& main = *State().MainNetlist();
    next();  // step 1: the Connectors window takes the keys
    ASSERT_EQ(ShownStep(), 1);
    auto* connectorWindow = dynamic_cast<TableEditorWindow*>(TableFormOf(main.GetTable(3)));
    ASSERT_NE(connectorWindow, nullptr);
    // The main window is activated for it, which the window system does in its own time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focus() == connectorWindow->Grid(); }));
    ASSERT_EQ(W().ActiveTableForm(), TableFormOf(main.GetTable(3)));
    ASSERT_TRUE(connectorWindow->Grid()->isVisible());  // the grid itself, not an empty frame
    row({"J1", "2"});
    row({"J2", "2"});
    ASSERT_EQ(main.GetTable(3)->gridarray.RowCount(), 2);
    EXPECT_EQ(main.GetTable(3)->gridarray.At(2, 0).ToString(), "J2");

    next();  // step 2: the Groups window; F5 starts a group, F6 adds to it
    ASSERT_EQ(W().ActiveTableForm(), TableFormOf(main.GetTable(1)));
    for (const char* pin : {"1", "2"}) {
        press(Qt::Key_F5);
        row({"J1", pin});
        press(Qt::Key_F6);
        row({"J2", pin});
    }
    const RecordArray& groups = main.GetTable(1)->gridarray;
    ASSERT_EQ(groups.RowCount(), 4);
    QStringList entered;
    for (int r = 1; r <= 4; ++r)
        entered << groups.At(r, 0).ToString() + ":" + groups.At(r, 1).ToString() + "-" +
                       groups.At(r, 2).ToString();
    EXPECT_EQ(entered, (QStringList{"1:J1-1", "1:J2-1", "2:J1-2", "2:J2-2"}));

    next();  // step 3: the Fixture Connections window; Auto Generate
    ITableForm* fixture = TableFormOf(main.GetTable(2));
    ASSERT_EQ(W().ActiveTableForm(), fixture);
    auto* fixtureWindow = dynamic_cast<TableEditorWindow*>(fixture);
    ASSERT_NE(fixtureWindow, nullptr);
    QTest::mouseClick(fixtureWindow->Button("cmdAutoGen"), Qt::LeftButton);
    settle();
    EXPECT_EQ(main.GetTable(2)->gridarray.RowCount(), 4);

    next();  // step 4: compile; the compile window's OK is clicked once the run has ended
    QTest::mouseClick(Control<QPushButton>("cmdCompile"), Qt::LeftButton);
    settle();
    const QString program = StripExtension(saved) + ".bin";
    ASSERT_TRUE(QFile::exists(program)) << status_.toStdString();
    ASSERT_EQ(ShownStep(), 5);

    QTest::mouseClick(Control<QPushButton>("cmdDownload"), Qt::LeftButton);  // step 5: download
    settle();
    ASSERT_EQ(ShownStep(), 6);
    EXPECT_EQ(ClosingText()->text(),
              "You have Successfully created and downloaded an Analyzer Program.");
    QTest::mouseClick(Nav(4), Qt::LeftButton);  // Finish
    settle();
    EXPECT_TRUE(wizard_.isNull() || !wizard_->isVisible());
    EXPECT_FALSE(IWizard::Running());

    QFile written(program);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    received_ += pty_.ReadAvailable();
    EXPECT_EQ(received_, written.readAll());
}

// From a fresh start: File > New offers the wizard's own template beside New.qvt; the wizard
// (its toolbar button, which follows the same enabling as the menu item) runs from it to a
// download, and the user's layouts of the windows it docks are the same afterwards, even once
// those windows were shown and closed again.
TEST_F(WizardCompileDownload, FromNoDocumentTheWizardTemplateLeadsToADownloadAndKeepsLayouts) {
    ASSERT_FALSE(OpenState());
    EXPECT_FALSE(Item("mnuVornWizard")->isEnabled());
    EXPECT_FALSE(Button("Wizard")->isEnabled());
    const QString templ = Paths::TemplatesDir().Text() + "/VORN Wizard.qvt";
    ASSERT_TRUE(QFile::exists(templ));
    const QString saved = TestEnv::NewTempDir() + "/harness.qvf";
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(templ).ExpectSave(saved);
        QTest::keyClick(&W(), Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_TRUE(OpenState());
    EXPECT_TRUE(Item("mnuVornWizard")->isEnabled());
    EXPECT_TRUE(Button("Wizard")->isEnabled());

    // The user's own layouts: the three windows shown and closed in normal use.
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F8, Qt::Key_F9}) {
        QTest::keyClick(&W(), key, Qt::ShiftModifier);
    }
    W().Windows().mnuHideAll_Click();
    auto layouts = [] {
        QStringList lines;
        const std::shared_ptr<const SettingsFile> file =
            SettingsFile::Read(SettingsStore::FilePath(SettingsStore::kApplication));
        for (const char* section : {"Connectors", "Groups", "Fixture Connections"}) {
            const SettingsFile::Values* values = file ? file->Section(section) : nullptr;
            for (const auto& [key, value] : values ? *values : SettingsFile::Values()) {
                lines << QString::fromLatin1(section) + "/" + key + "=" + value;
            }
        }
        return lines;
    };
    const QStringList before = layouts();
    ASSERT_FALSE(before.isEmpty());

    EnterHarness();
    QTest::mouseClick(W().MainToolbar()->widgetForAction(Button("Wizard")), Qt::LeftButton);
    wizard_ = W().findChild<frmWizard*>();
    ASSERT_NE(wizard_, nullptr);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(Nav(3), Qt::LeftButton);
    ASSERT_EQ(ShownStep(), 4);
    QTest::mouseClick(Control<QPushButton>("cmdCompile"), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(StripExtension(saved) + ".bin")) << status_.toStdString();
    ASSERT_EQ(ShownStep(), 5);
    QTest::mouseClick(Control<QPushButton>("cmdDownload"), Qt::LeftButton);
    ASSERT_EQ(ShownStep(), 6);
    EXPECT_TRUE(wizard_->downloadOK);
    QTest::mouseClick(Nav(4), Qt::LeftButton);  // Finish
    EXPECT_FALSE(IWizard::Running());

    W().Windows().mnuViewAll_Click();
    W().Windows().mnuHideAll_Click();
    EXPECT_EQ(layouts().join("\n").toStdString(), before.join("\n").toStdString());
}

}  // namespace
