// The main window follows what the document announces: the command enabling once per File
// command, the document commands from the document's state, the current netlist's tab.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "DocumentTestAccess.h"
#include "GridKeys.h"
#include "LimitDocumentFile.h"
#include "ShellTestSupport.h"
#include "compile/windows/frmCompiler.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/connection/frmWireTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/Paths.h"
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/TableGrid.h"
#include "shell/DocumentCommandState.h"
#include "shell/DocumentFollower.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

class DocumentFollowing : public ShellTest {
protected:
    // The runs of the window's command enabling so far: once for each report of the document
    // and each change of the windows' own state it followed.
    int Runs() { return W().Follower().Follows(); }
};

// One File command, however much it changes, has the window recompute its commands once.
TEST_F(DocumentFollowing, AFileCommandRunsTheCommandEnablingOnce) {
    const QString limit = limit_document::WriteFile(TestEnv::NewTempDir());
    ASSERT_FALSE(limit.isEmpty());
    struct Case {
        const char* what;
        bool modifiedBefore;  // an open, modified document first: "Save Changes" answered No
        bool open;            // File > Open (Ctrl+O) of the limit document, else File > Close
        bool openAfter;
    };
    const Case cases[] = {
        {"File > Open of the limit document", false, true, true},
        {"File > Open over a modified document", true, true, true},
        {"File > Close of a modified document", true, false, false},
    };
    ShowMainWindowActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionDocumentKeeper::Close();
        if (c.modifiedBefore) {
            QString path = CopyFixture("two_variants.qvf");
            ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
            SetModified(true);
        }
        FileDialogScript dialogs;
        if (c.open) dialogs.ExpectOpen(limit);
        PromptScript prompts;
        if (c.modifiedBefore) prompts.ExpectMessage(MsgResult::No);
        const int before = Runs();
        if (c.open) {
            QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
        } else {
            Item("mnuClose")->trigger();
        }
        ASSERT_EQ(OpenState() != nullptr, c.openAfter);
        if (c.openAfter) {
            ASSERT_EQ(State().Netlists().Count(), limit_document::kVariants + 1);
        }
        EXPECT_EQ(Runs() - before, 1);
        // What the one run left: the window shows the document as it now is.
        EXPECT_EQ(W().TabCount(), c.openAfter ? limit_document::kVariants + 1 : 1);
        EXPECT_EQ(W().TabStrip()->isVisible(), c.openAfter);
        EXPECT_EQ(Item("mnuClose")->isEnabled(), c.openAfter);
        EXPECT_EQ(Button("Compile")->isEnabled(), c.openAfter);
        EXPECT_FALSE(Button("Save")->isEnabled());
    }
}

// A tab click chooses its netlist, and the window follows that one change once: the tab, the
// menu's check mark and the commands. The current netlist's tab again changes nothing.
TEST_F(DocumentFollowing, ATabClickRunsTheCommandEnablingOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf"));
    struct Case {
        int tab;
        const char* current;
        int runs;
    };
    const Case cases[] = {{1, "VAR1", 1}, {2, "VAR2", 1}, {2, "VAR2", 0}, {0, "MAIN", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const int before = Runs();
        QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {},
                          W().TabStrip()->tabRect(c.tab).center());
        ASSERT_EQ(State().CurrentNetlist()->NetlistName(), c.current);
        EXPECT_EQ(Runs() - before, c.runs);
        EXPECT_EQ(W().TabStrip()->currentIndex(), c.tab);
        const QList<QAction*> items = W().NetlistMenuItems();
        for (int i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->isChecked(), i == c.tab) << i;
    }
}

// The editing and record-count flags are reported when they change, not when they are set
// again to what they are: the window's commands are recomputed only for a change.
TEST_F(DocumentFollowing, AFlagSetAgainToWhatItIsRunsNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf"));
    struct Case {
        const char* what;
        std::function<void()> set;
        int runs;
    };
    const Case cases[] = {
        {"an edit begins", [] { SetEditingInProcess(true); }, 1},
        {"it begins again", [] { SetEditingInProcess(true); }, 0},
        {"the edit ends", [] { SetEditingInProcess(false); }, 1},
        {"it ends again", [] { SetEditingInProcess(false); }, 0},
        {"the record count shows", [] { SetShowRecordCount(true); }, 1},
        {"it shows again", [] { SetShowRecordCount(true); }, 0},
        {"it goes", [] { SetShowRecordCount(false); }, 1},
        {"it goes again", [] { SetShowRecordCount(false); }, 0},
    };
    SetEditingInProcess(false);
    SetShowRecordCount(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Runs();
        c.set();
        EXPECT_EQ(Runs() - before, c.runs);
    }
}

// Typing a row into the Wires window and storing it has the window recompute its commands when
// the edit starts and when the row is stored, not at every key; the document counts as
// modified once the row is stored, not while it is still being typed.
TEST_F(DocumentFollowing, TypingAndStoringARowRunsTheCommandEnablingAtMostThreeTimes) {
    using namespace GridKeys;
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "WIRES.qvf"));
    CWireTable& wires = *State().CurrentNetlist()->WireTable;
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(wires));
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Settle();
    ASSERT_FALSE(IsModified());
    const int before = Runs();
    Type(grid, "W12");
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    EXPECT_FALSE(Button("Save")->isEnabled());
    // The cell is committed into the row being edited: nothing is stored yet.
    Key(grid, Qt::Key_Tab);
    EXPECT_EQ(wires.gridarray.RowCount(), 0);
    EXPECT_FALSE(IsModified());
    Key(grid, Qt::Key_Down);
    ASSERT_EQ(wires.gridarray.RowCount(), 1);
    EXPECT_EQ(wires.gridarray.At(1, CWireTable::colWire).ToString(), "W12");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(Button("Save")->isEnabled());
    EXPECT_EQ(PanelText(W(), 3), "Wires: 1 Records");
    EXPECT_LE(Runs() - before, 3);
}

// Saving keeps the record count of the window in use: the count stays on, so no key of the
// user's would bring it back once the panel was emptied.
TEST_F(DocumentFollowing, SavingKeepsTheRecordCount) {
    using namespace GridKeys;
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "WIRES.qvf"));
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(*State().CurrentNetlist()->WireTable));
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Type(grid, "W12");
    Key(grid, Qt::Key_Down);
    ASSERT_EQ(PanelText(W(), 3), "Wires: 1 Records");
    Item("mnuSave")->trigger();
    ASSERT_FALSE(IsModified());
    EXPECT_EQ(PanelText(W(), 3), "Wires: 1 Records");
    Key(grid, Qt::Key_Up);
    EXPECT_EQ(PanelText(W(), 3), "Wires: 1 Records");
}

// A compile run of a document of four netlists is one change: the window recomputes its
// commands for the compile state, not once for each netlist.
TEST_F(DocumentFollowing, ACompileRunRunsTheCommandEnablingAtMostTwice) {
    qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
    // Closes the compile window once its run has ended, as a user would.
    int compiles = 0;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&compiles] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* c = qobject_cast<frmCompiler*>(w);
            if (c && c->isVisible() && CloseWhenOver(*c)) ++compiles;
        }
    });
    closer.start();
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf"));
    ASSERT_EQ(State().Netlists().Count(), 4);
    SetModified(false);
    const int before = Runs();
    Item("mnuCompile")->trigger();
    closer.stop();
    qunsetenv("WVCOMP_REGISTRY");
    EXPECT_EQ(compiles, 1);
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(Button("Save")->isEnabled());
    EXPECT_GT(State().LastCompileDate(), 0);
    EXPECT_LE(Runs() - before, 2);
}

// The caption names the open document's file, after each File command and the open from the
// command line alike; a refused file leaves it, a close gives the closed window's.
TEST_F(DocumentFollowing, TheCaptionFollowsTheDocument) {
    const QString folder = TestEnv::NewTempDir();
    const QString job = CopyFixture("two_variants.qvf", "Job.QVF");
    const QString other = folder + "/Other.qvf";
    const QString refused = folder + "/plain.txt";
    {
        QFile file(refused);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text");
    }
    struct Case {
        const char* what;
        std::function<void(FileDialogScript&, PromptScript&)> drive;
        const char* caption;
    };
    const Case cases[] = {
        {"File > Open",
         [&](FileDialogScript& d, PromptScript&) {
             d.ExpectOpen(job);
             Item("mnuOpen")->trigger();
         },
         "Quarvel VORN-QEX - Job.QVF"},
        {"a file of no kind the program opens",
         [&](FileDialogScript& d, PromptScript& p) {
             d.ExpectOpen(refused);
             p.ExpectMessage(MsgResult::OK, "Invalid file extention - .TXT", MsgIcon::Critical);
             Item("mnuOpen")->trigger();
         },
         "Quarvel VORN-QEX - Job.QVF"},
        {"File > Save As",
         [&](FileDialogScript& d, PromptScript&) {
             d.ExpectSave(other);
             Item("mnuSaveAs")->trigger();
         },
         "Quarvel VORN-QEX - Other.qvf"},
        {"File > Close", [&](FileDialogScript&, PromptScript&) { Item("mnuClose")->trigger(); },
         "Quarvel VORN 6.0"},
        {"File > New",
         [&](FileDialogScript& d, PromptScript&) {
             d.ExpectOpen(Paths::TemplatesDir().Join("New.qvt")).ExpectSave(folder + "/Fresh.qvf");
             Item("mnuNew")->trigger();
         },
         "Quarvel VORN-QEX - Fresh.qvf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialogScript dialogs;
        PromptScript prompts;
        c.drive(dialogs, prompts);
        EXPECT_EQ(W().windowTitle(), c.caption);
    }
}

// The current netlist's tab is found by its name, wherever the netlist stands in the document's
// list: a renamed netlist goes last there, while its tab keeps its place.
TEST_F(DocumentFollowing, TheCurrentNetlistsTabShowsAndItsItemIsChecked) {
    QString path = CopyFixture("two_variants.qvf");
    ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
    ASSERT_EQ(W().TabCaption(1), "VAR1");
    ASSERT_TRUE(State().Netlists().Rename("VAR1", "ALPHA"));
    ASSERT_EQ(W().TabCaption(1), "ALPHA");
    struct Case {
        const char* name;
        int tab;
    };
    const Case cases[] = {{" alpha ", 1}, {"var2", 2}, {"main", 0}, {"ALPHA", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString name = QString::fromLatin1(c.name);
        ASSERT_TRUE(SelectNetlist(name));
        EXPECT_EQ(W().TabStrip()->currentIndex(), c.tab);
        const QList<QAction*> items = W().NetlistMenuItems();
        for (int i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->isChecked(), i == c.tab) << i;
    }
}

// The document's command states, as the window applies them after an open or a close. Each
// button and menu item starts from the opposite of what is expected, so that what it shows is
// what it was given; an entry left unchanged (nullopt) keeps either state.
class DocumentCommandStates : public DocumentFollowing {
protected:
    struct Expected {
        const char* name;  // a toolbar button's key, or a menu item's name ("mnu...")
        std::optional<bool> enabled;
    };
    QAction* Command(const char* name) {
        return QByteArray(name).startsWith("mnu") ? Item(name) : Button(name);
    }
    void ExpectApplied(bool activeChild, const std::vector<Expected>& expected) {
        for (bool before : {false, true}) {
            for (const Expected& e : expected) {
                Command(e.name)->setEnabled(e.enabled ? !*e.enabled : before);
            }
            W().ApplyDocumentState(DocumentCommandState::Describe(activeChild));
            for (const Expected& e : expected) {
                EXPECT_EQ(Command(e.name)->isEnabled(), e.enabled.value_or(before)) << e.name;
            }
        }
    }
};

TEST_F(DocumentCommandStates, WithoutDocument) {
    const DocumentCommandState d = DocumentCommandState::Describe(true);
    EXPECT_FALSE(d.documentOpen);
    EXPECT_EQ(d.backColor, CommandColor::InactiveTitleBar);
    EXPECT_FALSE(d.tabStripShown);
    EXPECT_TRUE(d.bottomLine3Shown);
    EXPECT_TRUE(d.documentPath.IsEmpty());
    ExpectApplied(true, {{"New", true},
                         {"Open", true},
                         {"Wizard", false},
                         {"Save", false},
                         {"Sequence", false},
                         {"Compile", false},
                         {"mnuSwitchesTable", false},
                         {"mnuClearTable", false},
                         {"mnuSave", false}});
}

TEST_F(DocumentCommandStates, WithDocument) {
    DocumentTestAccess::OpenEmpty();
    State().NamedAs(SystemPath(QStringLiteral("/jobs/harness.qvf")));
    CParamList& params = State().ParamList();
    struct Case {
        Variant switches;
        std::optional<bool> menu;
    };
    const Case cases[] = {{Variant(int16_t(1)), true},
                          {Variant(QStringLiteral("0")), false},
                          {Variant(int16_t(2)), std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches.ToString().toStdString());
        params.SetVal(QStringLiteral("Switches"), c.switches);
        ExpectApplied(false, {{"mnuSwitchesTable", c.menu}});
    }
    const DocumentCommandState d = DocumentCommandState::Describe(false);
    EXPECT_TRUE(d.documentOpen);
    EXPECT_EQ(d.backColor, CommandColor::Window);
    EXPECT_TRUE(d.tabStripShown);
    EXPECT_EQ(d.edgeLineColor, CommandColor::Black);
    EXPECT_EQ(d.documentPath.Text(), "/jobs/harness.qvf");
    ExpectApplied(false, {{"Save", std::nullopt},  // as the document's changes left it
                          {"Compile", true},
                          {"mnuCompile", true},
                          {"mnuClearTable", false}});  // no active child
    ExpectApplied(true, {{"mnuClearTable", true}});
    DropDocument();
}

}  // namespace
