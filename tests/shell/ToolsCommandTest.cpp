// The tools commands through the real main window: which window each menu item opens, the
// label program and the help viewer (a recording launcher in place of starting programs).
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "HarnessRows.h"
#include "QueuedSteps.h"
#include "RecordingLauncher.h"
#include "ScopedFixedClock.h"
#include "ShellTestSupport.h"
#include "compile/CompileSource.h"
#include "compile/windows/frmCompiler.h"
#include "editors/customer/CCustomerWindow.h"
#include "editors/customer/frmFeatureCode.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CAssemblyOrderList.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modCustomerData.h"
#include "model/modNetlists.h"
#include "platform/PathText.h"
#include "platform/Paths.h"
#include "platform/Variant.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/HelpChoice.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmA.h"
#include "shell/frmAbout.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmNews.h"
#include "shell/frmRenameNetlist.h"
#include "shell/modToolsCommands.h"

namespace {

// Tells `seen` each new text the processing window's message line paints, as a user watching it
// reads them (a text painted again in a row counts once). It goes with the window.
class PaintedMessages final : public QObject {
public:
    static void Watch(frmNews& window, std::function<void(const QString&)> seen) {
        auto* label = window.findChild<QLabel*>(QStringLiteral("lblMsg"));
        ASSERT_NE(label, nullptr);
        label->installEventFilter(new PaintedMessages(label, std::move(seen)));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && label_->text() != last_) {
            last_ = label_->text();
            seen_(last_);
        }
        return false;
    }

private:
    PaintedMessages(QLabel* label, std::function<void(const QString&)> seen)
        : QObject(label), label_(label), seen_(std::move(seen)) {}

    QLabel* label_;
    std::function<void(const QString&)> seen_;
    QString last_;
};

class ToolsCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        session_->Show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }

    // An executable file at `path`.
    static void MakeProgram(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The class of the top-level window a menu item opens; a modal one is closed again.
    QString WindowOpenedBy(const char* item) {
        QString modal;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal = QString::fromLatin1(dialog->metaObject()->className());
                dialog->done(0);
            }
        });
        const QWidgetList before = QApplication::topLevelWidgets();
        Item(item)->trigger();
        if (!modal.isEmpty()) return modal;
        RunQueuedSteps();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!before.contains(w) && w->isVisible())
                return QString::fromLatin1(w->metaObject()->className());
        }
        for (QWidget* w : W().findChildren<QWidget*>()) {
            if (w->isWindow() && w->isVisible() && w != &W())
                return QString::fromLatin1(w->metaObject()->className());
        }
        return {};
    }

    // A document of MAIN, NET1 and NET2 (two pins each) and MAIN's sequence `rows`: the feature
    // code F1 names NET1 and NET2, both in assembly order, NET1 of macro `net1Macro`, NET2 of
    // macro 2. Opened from a copy of empty.qvf named `file`, marked unmodified.
    CNetList& OpenMacroDocument(const char* file,
                                std::initializer_list<std::initializer_list<const char*>> rows,
                                int net1Macro) {
        QString path = CopyFixture("empty.qvf", file);
        SessionDocumentKeeper::Open(SystemPath(path), false);
        CNetList& main = *State().MainNetlist();
        HarnessRows::TwoPins(main, "J1", "W1", 1);
        HarnessRows::TwoPins(*AddNetlistData("NET1"), "J2", "W2", 11);
        HarnessRows::TwoPins(*AddNetlistData("NET2"), "J3", "W3", 21);
        for (auto cells : rows) HarnessRows::Row(*main.SequenceTable, cells);
        Document& document = State();
        document.FeatureCodes().Add("F1,NET1,NET2");
        for (const char* name : {"NET1", "NET2"}) document.AssemblyOrder().Add(name, true);
        document.NetlistInfos().Add("NET1", "P", "S", int16_t(net1Macro), true);
        document.NetlistInfos().Add("NET2", "P", "S", 2, true);
        SetModified(false);
        return main;
    }

    // Tools > QEX Test Compile with the compiler control in place, its compile window closed
    // with OK once the run is over: the netlists that window compiles (none when no window
    // came). `whileOpen` runs once, as the window is first seen; `status` takes the window's last
    // status text.
    QStringList TestCompiled(const std::function<void(frmCompiler&)>& whileOpen = {},
                             QString* status = nullptr) {
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
        QStringList compiled;
        bool seen = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* c = qobject_cast<frmCompiler*>(w);
                if (!c || !c->isVisible()) continue;
                if (!seen) {
                    seen = true;
                    for (const auto& n : c->Source().Netlists()) compiled << n->NetlistName();
                    if (whileOpen) whileOpen(*c);
                }
                const std::optional<QString> shown = CloseWhenOver(*c);
                if (shown && status) *status = *shown;
            }
        });
        closer.start();
        Item("mnuQEXTestCompile")->setEnabled(true);
        Item("mnuQEXTestCompile")->trigger();
        closer.stop();
        qunsetenv("WVCOMP_REGISTRY");
        return compiled;
    }
};

TEST_F(ToolsCommands, EachMenuItemOpensItsWindow) {
    QString path = CopyFixture("two_variants.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    const struct {
        const char* item;
        const char* window;
    } cases[] = {
        {"mnuMemoryStatus", "frmMem"},
        {"mnuFeatureCodes", "frmFeatureCode"},
        {"mnuNetlistInfo", "frmNetlistInfo"},
        {"mnuAssemblyOrder", "frmOrderNetlists"},
        {"mnuPrint", "frmPrint"},
        {"mnuAboutVORN", "frmAbout"},
        {"mnuProperties", "frmProperties"},
        {"mnuSettings", "frmSettings"},
        {"mnuVornSettings", "frmVornSettings"},
        {"mnuDebugShow", "frmA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Item(c.item)->setEnabled(true);
        EXPECT_EQ(WindowOpenedBy(c.item), QString::fromLatin1(c.window));
    }

    // The about box has no owner; the debug window belongs to the main window.
    auto* about = qobject_cast<frmAbout*>([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAbout*>(w)) return w;
        return static_cast<QWidget*>(nullptr);
    }());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->parentWidget(), nullptr);
    Item("mnuAboutVORN")->trigger();  // a second About raises the same box
    int abouts = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) abouts += qobject_cast<frmAbout*>(w) ? 1 : 0;
    EXPECT_EQ(abouts, 1);
    ASSERT_NE(frmA::Instance(), nullptr);
    EXPECT_EQ(frmA::Instance()->parentWidget(), &W());
    Item("mnuDebugHide")->trigger();
    EXPECT_EQ(frmA::Instance(), nullptr);
    Item("mnuDebugHide")->trigger();  // hiding a hidden window does nothing

    // The main window's unload takes the unowned about box with it.
    QPointer<frmAbout> open(about);
    SessionDocumentKeeper::Close();
    W().close();
    RunQueuedSteps();
    EXPECT_TRUE(open.isNull() || !open->isVisible());
}

TEST_F(ToolsCommands, TestCompileWithIncompleteCustomerDataCompilesNothing) {
    QString path = CopyFixture("two_variants.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    const int netlists = State().Netlists().Count();
    QStringList stages;
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Feature Code data not present", MsgIcon::Exclamation);
        // The command takes the processing window already loaded: its stages are recorded.
        PaintedMessages::Watch(frmNews::Load(&W()), [&](const QString& text) { stages << text; });
        Item("mnuQEXTestCompile")->setEnabled(true);
        Item("mnuQEXTestCompile")->trigger();
    }
    EXPECT_EQ(stages, QStringList({"Enter Pre-Compile Stage", "Finished"}));
    EXPECT_EQ(frmNews::Loaded(), nullptr);
    EXPECT_EQ(State().Netlists().Count(), netlists);
    EXPECT_FALSE(IsModified());                                   // nothing was compiled
    EXPECT_NE(CCustomerWindow::Find<frmFeatureCode>(), nullptr);  // left open for the user
    CloseCustomerWindows();
}

TEST_F(ToolsCommands, TestCompileCompilesTheChosenNetlistsAndKeepsEveryNetlist) {
    const QDateTime now(QDate(2026, 12, 14), QTime(8, 15, 0));
    ScopedFixedClock clock(now);
    QString path = CopyFixture("empty.qvf", "harness a.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    using HarnessRows::Row;
    using HarnessRows::TwoPins;
    CNetList& main = *State().MainNetlist();
    TwoPins(main, "J1", "W1", 1);
    int point = 11;
    for (const char* name : {"NET1", "NET2", "NET3"}) {
        TwoPins(*AddNetlistData(QString::fromLatin1(name)), "J2", "W2", point);
        point += 10;
    }
    for (auto cells : {std::initializer_list<const char*>{"1", "TEST", "MAIN"},
                       {"2", "MBEGIN", "2"},
                       {"3", "TEST", "ANY"},
                       {"4", "MEND", ""},
                       {"5", "END", ""}}) {
        Row(*main.SequenceTable, cells);
    }
    Document& document = State();
    document.FeatureCodes().Add("F1,NET1,NET2");
    for (const char* name : {"NET2", "NET1", "NET3"}) document.AssemblyOrder().Add(name, true);
    for (const char* name : {"NET1", "NET2", "NET3"}) {
        document.NetlistInfos().Add(name, "P", "S", 2, true);
    }

    // Every row of a table, its first cells (all by default) joined.
    auto rows = [](const CTable& table, int columns = 99) {
        QStringList out;
        const RecordArray& grid = table.gridarray;
        for (int r = 1; r <= grid.RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < std::min(columns, grid.ColumnCount()); ++c)
                cells << grid.At(r, c).ToString();
            out << cells.join(u'|');
        }
        return out;
    };
    const QStringList sequenceBefore = rows(*main.SequenceTable);
    const QStringList messagesBefore = rows(*main.MessageTable);
    const QStringList pinsBefore = rows(*main.PinTable);
    SetModified(false);

    // The netlists the compile window compiles and the MAIN it was handed.
    QStringList stages;
    QString status;
    QStringList prepared;
    std::optional<CompileKind> kind;
    PaintedMessages::Watch(frmNews::Load(&W()), [&](const QString& text) { stages << text; });
    const QStringList compiled = TestCompiled(
        [&](frmCompiler& c) {
            kind = c.Kind();
            prepared = rows(*c.Source().MainTable<CSequenceTable>());
        },
        &status);

    // The command's stages in order, the checks' own steps between them.
    QStringList mine;
    for (const QString& stage : stages) {
        if (QStringList({"Enter Pre-Compile Stage", "Creating List of Netlists to Compile",
                         "Compiling Data", "Finished"})
                .contains(stage))
            mine << stage;
    }
    EXPECT_EQ(mine, QStringList({"Enter Pre-Compile Stage", "Creating List of Netlists to Compile",
                                 "Compiling Data", "Finished"}));
    EXPECT_EQ(kind, CompileKind::Test);
    EXPECT_EQ(compiled, QStringList({"MAIN", "NET1", "NET2"}));
    EXPECT_TRUE(QFile::exists(StripExtension(path) + ".bin")) << status.toStdString();
    EXPECT_EQ(frmNews::Loaded(), nullptr);
    // The compile saw the prepared MAIN; the user's own tables are as they were, and the
    // document is marked as a compile leaves it: the program is current, with its date.
    EXPECT_NE(prepared, sequenceBefore);
    EXPECT_EQ(rows(*main.SequenceTable), sequenceBefore);
    EXPECT_EQ(rows(*main.MessageTable), messagesBefore);
    EXPECT_EQ(rows(*main.PinTable), pinsBefore);
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(State().ChangedSinceCompile());
    QStringList after;
    for (const auto& n : State().Netlists()) after << n->NetlistName();
    EXPECT_EQ(after, QStringList({"MAIN", "NET1", "NET2", "NET3"}));
    CloseCustomerWindows();

    // Close asks to save the compile; the reopened document holds every netlist and the
    // compile's date, its program current.
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Yes, "Save Changes to ''harness a'' ?");
        Item("mnuClose")->trigger();
    }
    ASSERT_FALSE(OpenState());
    SessionDocumentKeeper::Open(SystemPath(path), false);
    EXPECT_EQ(State().LastCompileDate(), Variant::FromDateTime(now).ToDate());
    EXPECT_FALSE(State().ChangedSinceCompile());
    EXPECT_FALSE(IsModified());
    after.clear();
    for (const auto& n : State().Netlists()) after << n->NetlistName();
    EXPECT_EQ(after, QStringList({"MAIN", "NET1", "NET2", "NET3"}));
    // The steps as the user wrote them (reading fills in their descriptions).
    const QStringList steps = rows(*State().MainNetlist()->SequenceTable, 3);
    for (int r = 0; r < sequenceBefore.size(); ++r) {
        EXPECT_TRUE(r < steps.size() && sequenceBefore[r].startsWith(steps[r] + u'|')) << r;
    }
    EXPECT_EQ(steps.size(), sequenceBefore.size());
}

// The test compile works on a prepared copy: while it prepares and while its compile window is
// open, the document's netlists, MAIN's tables and the marks stay the user's and nothing is
// announced; afterwards only the compile's own marks have changed.
TEST_F(ToolsCommands, TestCompileLeavesTheDocumentAsItWas) {
    // NET1 is merged into MAIN (macro 1), NET2 gets a copy of the macro 2 block.
    CNetList& main = OpenMacroDocument("unchanged.qvf",
                                       {{"1", "TEST", "MACRO1"},
                                        {"2", "MBEGIN", "2"},
                                        {"3", "TEST", "ANY"},
                                        {"4", "MEND", ""},
                                        {"5", "END", ""}},
                                       1);

    // The document as the user sees it: its netlists, every row of MAIN, the marks.
    auto netlists = [] {
        QStringList names;
        for (const auto& n : State().Netlists()) names << n->NetlistName();
        return names;
    };
    auto mainRows = [&main] {
        QStringList out;
        for (int16_t index = 1; index <= 15; ++index) {
            const CTable* table = main.GetTable(index);
            const RecordArray& grid = table->gridarray;
            for (int r = 1; r <= grid.RowCount(); ++r) {
                QStringList cells{QString::number(index)};
                for (int c = 0; c < grid.ColumnCount(); ++c) cells << grid.At(r, c).ToString();
                out << cells.join(u'|');
            }
        }
        return out;
    };
    auto marks = [] {
        return QStringList{QString::number(IsModified()),
                           QString::number(State().ChangedSinceCompile().Stored())};
    };
    const QStringList netlistsBefore = netlists();
    const QStringList rowsBefore = mainRows();
    const QStringList marksBefore = marks();

    struct Reports final : DocumentObserver {
        QList<DocumentChanges> changes;
        void DocumentChanged(DocumentChanges c) override { changes << c; }
    } reports;
    SessionAnnouncer().AddObserver(&reports);
    // Once prepared (the compile's stage) and while the compile window is open.
    QStringList netlistsPrepared, rowsPrepared, marksPrepared, netlistsCompiling, rowsCompiling;
    QList<DocumentChanges> reportsPrepared;
    PaintedMessages::Watch(frmNews::Load(&W()), [&](const QString& text) {
        if (text != "Compiling Data") return;
        netlistsPrepared = netlists();
        rowsPrepared = mainRows();
        marksPrepared = marks();
        reportsPrepared = reports.changes;
    });
    const QStringList compiled = TestCompiled([&](frmCompiler&) {
        netlistsCompiling = netlists();
        rowsCompiling = mainRows();
    });
    SessionAnnouncer().RemoveObserver(&reports);

    EXPECT_EQ(compiled, QStringList({"MAIN", "NET2"}));
    EXPECT_EQ(netlistsPrepared, netlistsBefore);
    EXPECT_EQ(rowsPrepared, rowsBefore);
    EXPECT_EQ(marksPrepared, marksBefore);
    EXPECT_TRUE(reportsPrepared.isEmpty());
    EXPECT_EQ(netlistsCompiling, netlistsBefore);
    EXPECT_EQ(rowsCompiling, rowsBefore);
    EXPECT_EQ(netlists(), netlistsBefore);
    EXPECT_EQ(mainRows(), rowsBefore);
    // Only the compile marks the document, as any compile does.
    EXPECT_TRUE(IsModified());
    CloseCustomerWindows();
}

// The netlists a test compile's macro blocks named are compiled by the session's later test
// compiles too, when nothing else names them any more. Rename Netlist Tab takes the new name
// along; after Delete Netlist Tab a new netlist of the old name is not compiled.
TEST_F(ToolsCommands, LaterTestCompilesFollowARenamedOrDeletedNetlist) {
    // NET2 gets the copy of the macro 2 block; NET1, of a macro without a block, none.
    OpenMacroDocument(
        "kept.qvf",
        {{"1", "MBEGIN", "2"}, {"2", "TEST", "ANY"}, {"3", "MEND", ""}, {"4", "END", ""}}, 3);
    Document& document = State();
    ASSERT_EQ(TestCompiled(), QStringList({"MAIN", "NET2"}));

    // NET2 leaves the macro block: only the name the first compile kept still takes it.
    ASSERT_TRUE(UpdateNetlistInfo(document, *document.NetlistInfos().Item(2), "S", "P", 3, true));
    EXPECT_EQ(TestCompiled(), QStringList({"MAIN", "NET2"}));

    // Renamed through Netlist > Rename Netlist Tab: the kept name follows.
    LazyTabBar* tabs = W().TabStrip();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == "NET2") emit tabs->tabBarClicked(i);
    }
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), "NET2");
    OnDialog<frmRenameNetlist>([](frmRenameNetlist& d) {
        QTest::keyClicks(Child<QLineEdit>(&d, "txtNetlist"), "NET2B");
        QTest::keyClick(Child<QLineEdit>(&d, "txtNetlist"), Qt::Key_Return);
    });
    emit Item("mnuNetlist")->menu()->aboutToShow();
    Item("mnuRenameNetlist")->trigger();
    ASSERT_TRUE(GetNetlist("NET2B"));
    EXPECT_EQ(TestCompiled(), QStringList({"MAIN", "NET2B"}));

    // Deleted through Delete Netlist Tab, then a new netlist of its name that nothing names.
    OnDialog<frmDeleteNetlist>([](frmDeleteNetlist& d) {
        Child<QComboBox>(&d, "cmbNetlists")->setCurrentText("NET2B");
        QTest::keyClick(Child<QComboBox>(&d, "cmbNetlists"), Qt::Key_Return);
    });
    emit Item("mnuNetlist")->menu()->aboutToShow();
    Item("mnuDeleteNetlist")->trigger();
    ASSERT_FALSE(GetNetlist("NET2B"));
    HarnessRows::TwoPins(*AddNetlistData("NET2B"), "J4", "W4", 31);
    EXPECT_EQ(TestCompiled(), QStringList({"MAIN"}));
    CloseCustomerWindows();
}

TEST_F(ToolsCommands, LabelsStartsTheConfiguredProgramOrSaysWhereItMustBe) {
    RecordingLauncher launcher;
    QString path = CopyFixture("two_variants.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    const QString folder = TestEnv::NewTempDir();
    const QString program = folder + "/lv";
    SettingsStore::SaveSetting("VORN-QEX", "Outside Programs", "Label Application", program);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "This application creates labels for Quarvel Printers.",
                              MsgIcon::Information, "Create Labels");
        prompts.ExpectMessage(MsgResult::OK, "Kwintory must be installed to " + folder + ".",
                              MsgIcon::Critical, "Kwintory Software Not Found");
        QTest::keyClick(&W(), Qt::Key_F4, Qt::ControlModifier);
        ASSERT_EQ(prompts.Boxes().size(), 2u);
        EXPECT_EQ(prompts.Boxes()[0].text.count('\n'), 4);
        EXPECT_EQ(prompts.Boxes()[1].text.count('\n'), 4);
    }
    EXPECT_TRUE(launcher.started.isEmpty());

    MakeProgram(program);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Print labels with the PLABEL Sequence Commands.");
        Item("mnuLabels")->trigger();
    }
    EXPECT_EQ(launcher.started, QStringList{program + " /LBL"});

    SettingsStore::DeleteSetting("VORN-QEX", "Outside Programs", "Label Application");
    EXPECT_EQ(LabelApplication(), "/opt/QOR3V202/lv");
}

TEST_F(ToolsCommands, HelpOpensTheChosenFileInItsViewer) {
    RecordingLauncher launcher;
    const QByteArray savedPath = qgetenv("PATH");
    const QString bin = TestEnv::NewTempDir();
    qputenv("PATH", QFile::encodeName(bin));
    const auto helpWindowShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmHelp" && w->isVisible()) return w;
        }
        return static_cast<QWidget*>(nullptr);
    };

    HelpChoice::Current().HelpFile = SystemPath(TestEnv::NewTempDir() + "/missing.chm");
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "Help File Not Found\n" + HelpChoice::Current().HelpFile.Text(),
                              MsgIcon::None);
        QTest::keyClick(&W(), Qt::Key_F1);
    }

    // The program's own manual when neither help file is there, in the program's window.
    QDir().mkpath(Paths::ProgramDir().Text() + "/help");
    QFile manual(Paths::ProgramDir().Text() + "/help/index.html");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html><body><h1>Manual</h1></body></html>");
    manual.close();
    HelpChoice::Current().Select();
    EXPECT_EQ(HelpChoice::Current().HelpFile.Text(), manual.fileName());
    Item("mnuHelpTopics")->trigger();
    ASSERT_NE(helpWindowShown(), nullptr);
    helpWindowShown()->close();
    EXPECT_TRUE(launcher.opened.isEmpty());

    // A compiled help file goes to the viewer found on the PATH.
    MakeProgram(bin + "/xchm");
    QFile chm(Paths::ProgramDir().Text() + "/Vorn-qex.chm");
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();
    HelpChoice::Current().Select();
    Item("mnuHelpTopics")->trigger();
    EXPECT_EQ(launcher.started, QStringList{bin + "/xchm " + chm.fileName()});
    RunQueuedSteps();
    EXPECT_EQ(helpWindowShown(), nullptr);

    // A viewer that does not start: the manual in the program's window after all.
    launcher.answer = false;
    Item("mnuHelpTopics")->trigger();
    ASSERT_NE(helpWindowShown(), nullptr);
    helpWindowShown()->close();

    // Neither the viewer nor the manual: the box names both.
    manual.remove();
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Help File Not Found\n", MsgIcon::None);
        Item("mnuHelpTopics")->trigger();
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_TRUE(prompts.Boxes()[0].text.contains(chm.fileName()));
        EXPECT_TRUE(prompts.Boxes()[0].text.contains(manual.fileName()));
    }

    chm.remove();
    qputenv("PATH", savedPath);
}

// The compiled help file only where a viewer for it is on the PATH; a chosen file that is not
// there gives way to the program's own manual, which Help then names when it is missing too.
TEST(HelpChoiceTest, TakesTheCompiledFileOnlyWithAViewer) {
    const QByteArray savedPath = qgetenv("PATH");
    const QString bin = TestEnv::NewTempDir();
    qputenv("PATH", QFile::encodeName(bin));
    const auto makeFile = [](const QString& path, QFile::Permissions permissions) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(permissions);
    };
    const QString manual = Paths::ProgramDir().Text() + QStringLiteral("/help/index.html");
    ASSERT_EQ(HelpManualFile().Text(), manual);
    const QString hlp = Paths::ProgramDir().Text() + QStringLiteral("/VORN.hlp");
    const QString chm = Paths::ProgramDir().Text() + QStringLiteral("/Vorn-qex.chm");
    HelpChoice help;

    help.Select();  // neither help file there
    EXPECT_EQ(help.HelpFile.Text(), manual);
    EXPECT_FALSE(help.UseWinHelp);

    makeFile(hlp, QFile::ReadOwner | QFile::WriteOwner);
    makeFile(chm, QFile::ReadOwner | QFile::WriteOwner);
    help.Select();
    EXPECT_EQ(help.HelpFile.Text(), hlp);
    EXPECT_TRUE(help.UseWinHelp);

    makeFile(bin + QStringLiteral("/xchm"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    help.Select();
    EXPECT_EQ(help.HelpFile.Text(), chm);
    EXPECT_FALSE(help.UseWinHelp);

    QFile::remove(hlp);
    QFile::remove(chm);
    qputenv("PATH", savedPath);
}

}  // namespace
