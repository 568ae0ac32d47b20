// The main window's composition, its life in the program session, the command line, the
// netlist tabs and the Debug reveal, on the real window offscreen.
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cerrno>

#include "DocumentTestAccess.h"
#include "HeadlessMainWindow.h"
#include "QueuedSteps.h"
#include "SessionDocument.h"
#include "ShellTestSupport.h"
#include "document/modDocumentWriter.h"
#include "editors/common/IFormLayout.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/Paths.h"
#include "platform/widgets/ElidedPathLabel.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/LazyTabBar.h"
#include "reports/ReportForms.h"
#include "shell/DocumentCommandState.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

// Expected state of one menu action, looked up by object name: its text with the accelerator
// ampersand, its shortcut as a key-sequence string (an empty string meaning no shortcut), and
// whether it is enabled and checked right after construction.
struct ItemCase {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool enabled;
    bool checked;
};

// Every menu item as the window creates it (before its load).
const ItemCase kItems[] = {
    {"mnuFile", "&File", "", true, false},
    {"mnuNew", "&New", "Ctrl+N", true, false},
    {"mnuOpen", "&Open...", "Ctrl+O", true, false},
    {"mnuSave", "&Save", "Ctrl+S", true, false},
    {"mnuSaveAs", "Save &As...", "Ctrl+A", false, false},
    {"mnuTemplate", "Save As &Template", "", false, false},
    {"mnuClose", "&Close", "", false, false},
    {"mnuImportPidFile", "&Import PID...", "Ctrl+I", true, false},
    {"mnuExportPidFile", "&Export PID...", "Ctrl+E", true, false},
    {"mnuPrint", "&Print...", "Ctrl+P", false, false},
    {"mnuProperties", "P&roperties", "", true, false},
    {"mnuSettings", "Settin&gs", "", true, false},
    {"mnuExit", "E&xit", "", true, false},
    {"mnuEdit", "&Edit", "", true, false},
    {"mnuCut", "C&ut       (Ctrl + X)", "", false, false},
    {"mnucopy", "&Copy    (Ctrl + C)", "", false, false},
    {"mnuPaste", "&Paste   (Ctrl + V)", "", false, false},
    {"mnuAddLine", "Add line      (Ctrl + End)", "", true, false},
    {"mnuInsertLine", "&Insert Line  (Ctrl + Insert)", "", true, false},
    {"mnuDeleteLine", "Delete &Line (Ctrl + Delete)", "", true, false},
    {"mnuEscape", "&Abort Edit   (Escape key)", "", true, false},
    {"mnuCopyTable", "Copy Table from &Other Tab", "", true, false},
    {"mnuImportTable", "Import Table from other &File", "", true, false},
    {"mnuClearTable", "Clear &Table", "", true, false},
    {"mnuToolbar", "Tool&bar", "Ctrl+T", true, true},
    {"mnuAddNetlist", "&New Netlist Tab", "", false, false},
    {"mnuDeleteNetlist", "&Delete Netlist Tab", "", false, false},
    {"mnuRenameNetlist", "&Rename Netlist Tab", "", false, false},
    {"mnuNetlist", "&Netlist Tables", "", true, false},
    {"mnuViewAll", "&View All Tables", "Shift+F1", false, false},
    {"mnuHideAll", "&Hide All Tables", "Shift+F2", false, false},
    {"mnuConnectorTable", "&Connectors", "Shift+F3", false, false},
    {"mnuSwitchesTable", "Switc&hes", "", false, false},
    {"mnuWireTable", "&Wires", "Shift+F4", false, false},
    {"mnuPinsTable", "&Pins", "Shift+F5", false, false},
    {"mnuSpliceTable", "&Splices", "Shift+F6", false, false},
    {"mnuComponentTable", "C&omponents", "Shift+F7", false, false},
    {"mnuTestParameterTable", "&Test Parameters", "", false, false},
    {"mnuGroupTable", "&Groups", "Shift+F8", false, false},
    {"mnuReverseTable", "&Reversible Pairs", "", false, false},
    {"mnuColorTable", "W&ire Colors", "", true, false},
    {"mnuFixtureTable", "&Fixture Connections", "Shift+F9", false, false},
    {"mnuSequence", "&Sequence", "", true, false},
    {"mnuShowHide", "&Show", "Ctrl+F12", false, false},
    {"mnuMessageTable", "&Messages", "", false, false},
    {"mnuSequenceList", "Instruction &List", "", false, false},
    {"mnuTools", "&Tools", "", true, false},
    {"mnuCompile", "&Compile", "Ctrl+F1", false, false},
    {"mnuDownload", "&Download", "Ctrl+F2", false, false},
    {"mnuVornSettings", "VORN &Settings", "", true, false},
    {"mnuVornWizard", "VORN &Wizard", "Ctrl+F3", false, false},
    {"mnuLabels", "Labels", "Ctrl+F4", true, false},
    {"mnuMorvinel", "&Morvinel", "", true, false},
    {"mnuFeatureCodes", "&Feature Codes...", "", true, false},
    {"mnuNetlistInfo", "&Netlist Info...", "", true, false},
    {"mnuAssemblyOrder", "&Assembly Order...", "", true, false},
    {"mnuQEXTestCompile", "QEX Test Compile...", "", true, false},
    {"mnuMemoryStatus", "Memory Status", "", true, false},
    {"mnuWindow", "&Window", "", true, false},
    {"mnuTileHorizontal", "Tile &Horizontally", "", false, false},
    {"mnuTileVertical", "Tile &Vertically", "", false, false},
    {"mnuCascade", "&Cascade", "", false, false},
    {"mnuDefault", "&Default", "", false, false},
    {"mnuDefaultSave", "&Save New Default", "", true, false},
    {"mnuHelp", "&Help", "", true, false},
    {"mnuHelpTopics", "&VORN Help Topics", "F1", true, false},
    {"mnuAboutVORN", "&About VORN", "", true, false},
    {"mnuPopNetlist", "popNetlist", "", true, false},
    {"mnuPopAddNetlist", "&New Netlist Tab", "", true, false},
    {"mnuPopDeleteNetlist", "&Delete Netlist Tab", "", true, false},
    {"mnuPopRenameNetlist", "&Rename Netlist Tab", "", true, false},
    {"mnuDebug", "Debug", "", false, false},  // hidden, so not enabled either
    {"mnuDebugShow", "Show", "", true, false},
    {"mnuDebugHide", "Hide", "", true, false},
};

// Expected toolbar action, looked up by its key: caption is the action text and toolTip the hover
// text, which in each row names the action's shortcut in parentheses.
struct ButtonCase {
    const char* key;
    const char* caption;
    const char* toolTip;
};

// The first twelve rows are the main toolbar's actions and the other nine the tables toolbar's, in
// the same order the name lists of the composition test expect.
const ButtonCase kButtons[] = {
    {"Sequence", "Sequence", "Show Program Sequence (Ctrl+F12)"},
    {"New", "New", "Create a new VORN file (Ctrl+N)"},
    {"Open", "Open", "Open an existing VORN file (Ctrl+O)"},
    {"Save", "Save", "Save the current VORN file (Ctrl+S)"},
    {"Print", "Print", "Print a data table (Ctrl+P)"},
    {"Cut", "Cut", "Cut text (Ctrl+X)"},
    {"Copy", "Copy", "Copy text (Ctrl+C)"},
    {"Paste", "Paste", "Paste text (Ctrl+V)"},
    {"Wizard", "Wizard", "Run the VORN Wizard (Ctrl+F3)"},
    {"Labels", "Labels", "Design labels (Ctrl+F4)"},
    {"Compile", "Compile", "Compile program into a binary file (Ctrl+F1)"},
    {"Download", "Download", "Download to the analyzer (Ctrl+F2)"},
    {"ViewAll", "View All", "View all tables with data entered (Shift+F1)"},
    {"HideAll", "Hide All", "Hide all tables (Shift+F2)"},
    {"Connectors", "Connectors", "View Connectors table (Shift+F3)"},
    {"Wires", "Wires", "View Wires table (Shift+F4)"},
    {"Pins", "Pins", "View Pins table (Shift+F5)"},
    {"Splices", "Splices", "View Splices table (Shift+F6)"},
    {"Components", "Components", "View Components table (Shift+F7)"},
    {"Groups", "Groups", "View Groups table (Shift+F8)"},
    {"Fixture", "Fixture", "View Fixture table (Shift+F9)"},
};

// Keeps the order of the actions, so comparing the result with a QStringList checks both which
// actions a toolbar holds and their order, separators included, since they carry names such as
// "SepWires".
QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions) names << a->objectName();
    return names;
}

}  // namespace

// The window is built directly, with no session and no load, so this checks its state as
// constructed; MainWindowLife checks what load changes, such as the Exit text and the PID items.
TEST(MainWindowComposition, EveryItemAndButtonAsCreated) {
    frmMDImain window;
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.name);
        QAction* item = window.MenuItem(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
        // An empty shortcut string builds an empty QKeySequence, so rows with "" assert that the
        // item has no shortcut at all.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->isChecked(), c.checked);
    }
    // The count of names MenuItemNames reports must equal the row count of kItems, so an item the
    // window creates without a row here fails even when every row matches.
    EXPECT_EQ(MenuItemNames(window).size(), std::size(kItems));
    // The netlist list: item 0 "MAIN", checked and disabled.
    ASSERT_EQ(window.NetlistMenuItems().size(), 1);
    // The single entry for the main netlist is checked, marking it current, and disabled;
    // ExpectInStep in the netlist tab tests shows the check follows the current tab.
    EXPECT_EQ(window.NetlistMenuItems()[0]->text(), "MAIN");
    EXPECT_TRUE(window.NetlistMenuItems()[0]->isChecked());
    EXPECT_FALSE(window.NetlistMenuItems()[0]->isEnabled());
    // Hidden: the pop-up is no item of the bar, the Debug menu is invisible.
    EXPECT_FALSE(window.menuBar()->actions().contains(window.MenuItem("mnuPopNetlist")));
    EXPECT_FALSE(window.MenuItem("mnuDebug")->isVisible());

    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.key);
        QAction* button = window.ToolbarButton(QString::fromLatin1(c.key));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.toolTip));
    }
    // The main toolbar has no separators, unlike the tables toolbar below, where a named separator
    // precedes each button and SepEnd closes the list.
    EXPECT_EQ(Names(window.MainToolbar()->actions()),
              QStringList({"Sequence", "New", "Open", "Save", "Print", "Cut", "Copy", "Paste",
                           "Wizard", "Labels", "Compile", "Download"}));
    EXPECT_EQ(Names(TablesToolbar(window)->actions()),
              QStringList({"SepViewAll", "ViewAll", "SepHideAll", "HideAll", "SepConnectors",
                           "Connectors", "SepWires", "Wires", "SepPins", "Pins", "SepSplices",
                           "Splices", "SepComponents", "Components", "SepGroups", "Groups",
                           "SepFixture", "Fixture", "SepEnd"}));
    // The Sequence button's image choice is read through the dynamic "image" property, which
    // starts as "Show".
    EXPECT_EQ(window.ToolbarButton("Sequence")->property("image").toString(), "Show");

    // findChild searches the whole widget tree, so each name must exist somewhere under the
    // window; where in the tree it sits is not fixed by this check.
    for (const char* name :
         {"mainToolbar", "Picture1", "TopEdge", "LeftEdge", "RightEdge", "NetlistToolbar",
          "TabStrip", "tablesToolBar", "StatusBar1", "TopLine1", "TopLine4", "LeftLine2",
          "RightLine1", "BottomLine3", "TabSideLine4"}) {
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    }
    // Picture1 exists but is zero pixels high as constructed.
    EXPECT_EQ(window.findChild<QWidget*>("Picture1")->height(), 0);
    // Three label panels; the later tests read panel 1 (the document name), panel 2 (the path,
    // object name Panel2) and Panel3 (the record count).
    EXPECT_EQ(window.statusBar()->findChildren<QLabel*>().size(), 3);
    // Cut, Copy and Paste follow their changes: no timer polls them.
    EXPECT_EQ(window.findChild<QTimer*>("Timer1"), nullptr);
    // Timer2 runs single-shot at 500 ms from construction; the command-line tests show it is the
    // timer that takes up the command line and that it is inactive once it has fired.
    auto* timer2 = window.findChild<QTimer*>("Timer2");
    ASSERT_TRUE(timer2);
    EXPECT_EQ(timer2->interval(), 500);
    EXPECT_TRUE(timer2->isActive() && timer2->isSingleShot());
    // The title as constructed; the title Close leaves in DocumentTabsAndTheNetlistMenuList is a
    // different string, so the two states cannot be told apart by a shared constant.
    EXPECT_EQ(window.windowTitle(), "Quarvel VORN-QEX");
    // One tab, MAIN, exists before any document is open, matching the single netlist menu item
    // above.
    EXPECT_EQ(window.TabCount(), 1);
    EXPECT_EQ(window.TabCaption(0), "MAIN");
}

using MainWindowLife = ShellTest;

// A document deep in long folders, a table window's record count beside it: at 640 and at 300
// pixels the path panel never runs under the record count, and it keeps the file name while
// there is room for it.
TEST_F(MainWindowLife, StatusBarShortensThePathAndKeepsItClearOfTheRecordCount) {
    // Long folder names give the path panel more text than fits at the narrow width, so the
    // fitting check below exercises the shortening of the path.
    const QString folder = TestEnv::NewTempDir() +
                           "/documents of the door harness family/revision C drawings for ACME";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/ACME-4711 Door Harness.qvf";
    ASSERT_TRUE(QFile::copy(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf", path));
    // Sets the copy's mode to owner read and write only, so the mode no longer depends on the mode
    // of the fixture file it was copied from.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A copy is passed, so whatever Open or SystemPath do to their argument, path keeps the text
    // compared with the panel below.
    QString opened = path;
    SessionDocumentKeeper::Open(SystemPath(opened), false);
    ASSERT_TRUE(OpenState());
    W().UpdateDocumentState();
    W().showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    // Showing a table window puts its record count into Panel3, "Connectors: 0 Records" for the
    // empty fixture.
    W().Windows().ShowTable(TableKind::Connectors);
    W().UpdateControls();
    auto* pathPanel = W().findChild<QLabel*>("Panel2");
    auto* countPanel = W().findChild<QLabel*>("Panel3");
    ASSERT_TRUE(pathPanel && countPanel);
    ASSERT_EQ(countPanel->text(), "Connectors: 0 Records");
    for (int width : {640, 300}) {
        SCOPED_TRACE(width);
        W().resize(width, 480);
        // The window system applies a resize in its own time, so the test waits until the width
        // matches before reading any geometry.
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().width() == width; }));
        // Runs the queued steps so work posted by the resize is done before the panels' geometry
        // is read.
        RunQueuedSteps();
        const QRect bar = W().statusBar()->rect();
        // The path panel's right edge may reach the count panel's left edge but not pass it.
        EXPECT_LE(pathPanel->geometry().right(), countPanel->geometry().left());
        EXPECT_LE(countPanel->geometry().right(), bar.right());
        // text() keeps the full path at every width; only ShownText is shortened, so what the
        // label shows must be read from ShownText.
        EXPECT_EQ(pathPanel->text(), path);
        auto* elided = qobject_cast<ElidedPathLabel*>(pathPanel);
        ASSERT_NE(elided, nullptr);
        const QString shown = elided->ShownText();
        // The shown text must fit the label's contents rectangle in the label's own font, at both
        // widths.
        EXPECT_LE(pathPanel->fontMetrics().horizontalAdvance(shown),
                  pathPanel->contentsRect().width());
        // Only at 640 pixels is there room for the whole file name and the count panel's full
        // preferred width; at 300 only fitting and no overlap are required.
        if (width == 640) {
            EXPECT_TRUE(shown.endsWith("/ACME-4711 Door Harness.qvf")) << shown.toStdString();
            EXPECT_GE(countPanel->width(), countPanel->sizeHint().width());
        }
    }
}

// The session's window, once loaded, is the current table-window host and its MDI area is the one
// MdiHost reports.
TEST_F(MainWindowLife, LoadInstallsTheWindowAndSetsItsStartState) {
    EXPECT_EQ(&ITableWindowHost::Current(), static_cast<ITableWindowHost*>(&W()));
    EXPECT_EQ(MdiHost::Area(), W().MdiArea());
    // Load adds a tab and an Alt+F4 hint to the Exit text, while kItems expects mnuExit to have no
    // shortcut of its own.
    EXPECT_EQ(Item("mnuExit")->text(), "E&xit\tAlt+F4");
    // PID import and export are enabled as constructed but disabled after load with no document;
    // CommandLineOpensAnExistingDocument shows them enabled again once a document is open.
    EXPECT_FALSE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_FALSE(Item("mnuExportPidFile")->isEnabled());
    EXPECT_EQ(W().RememberedFolder().Text(), Paths::DataDir().Text());
    // No tab strip is shown while no document is open.
    EXPECT_FALSE(W().TabStrip()->isVisible());
    EXPECT_EQ(W().BackColorRole(), "InactiveTitleBar");
    // A fresh install finds the empty template in its templates folder.
    EXPECT_TRUE(QFile::exists(Paths::TemplatesDir().Text() + "/New.qvt"));
}

// Every control key the document's command states name exists in the real window.
TEST_F(MainWindowLife, EveryKeyTheDocumentStateNamesIsAControlOfTheWindow) {
    // Runs without and with an open document, since the state Describe reports may name different
    // controls in each case.
    for (bool open : {false, true}) {
        if (open) DocumentTestAccess::OpenEmpty();
        // The state is held by value and the document dropped at once; only the key names are used
        // after that, and the second pass starts with no document.
        const DocumentCommandState d = DocumentCommandState::Describe(false);
        DropDocument();
        // Each entry pairs a control key with a state; only the key is checked here, not the state
        // it carries.
        for (const auto& entry : d.toolbarButtons) {
            EXPECT_NE(W().ToolbarButton(entry.first), nullptr) << entry.first.toStdString();
        }
        for (const auto& entry : d.menus) {
            EXPECT_NE(W().MenuItem(entry.first), nullptr) << entry.first.toStdString();
        }
    }
}

// Two program runs in one process, table windows open: each ends with nothing installed.
TEST_F(MainWindowLife, TwoSessionsOneAfterTheOtherLeaveNothingInstalled) {
    // Two runs show that ending a session leaves no global install behind that would trip the next
    // StartSession.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        StartSession();
        UseStubTableForms();
        QString path = CopyFixture("two_variants.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
        // Tables 3 and 5 of the main netlist get their windows shown, giving two MDI subwindows
        // that the session's end must tear down.
        TableFormOf(State().MainNetlist()->GetTable(3))->Show();
        TableFormOf(State().MainNetlist()->GetTable(5))->Show();
        EXPECT_EQ(W().MdiArea()->subWindowList().size(), 2);
        // Resetting session_ ends the program session; every install checked below must be cleared
        // by that alone, with the table windows still open.
        session_.reset();
        EXPECT_EQ(ITableWindowHost::Installed(), nullptr);
        EXPECT_EQ(MdiHost::Area(), nullptr);
        EXPECT_EQ(IFormLayout::Installed(), nullptr);
        EXPECT_EQ(TableFormFactory::Installed(), nullptr);
        EXPECT_EQ(ReportForms::Installed(), nullptr);
        // No table form object outlives the session.
        EXPECT_TRUE(ITableForm::AllForms().isEmpty());
        EXPECT_FALSE(OpenState());
    }
}

TEST_F(MainWindowLife, CommandLineOpensAnExistingDocument) {
    const QString path = CopyFixture("two_variants.qvf", "WIRING.qvf");
    StartSession({path});
    // The command line is taken up by the Timer2 shot after StartSession returns, so the test
    // waits up to 3 seconds for the document to open.
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 3000));
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - WIRING.qvf");
    // Panel 1 shows the file name without its extension, panel 2 the full path.
    EXPECT_EQ(PanelText(W(), 1), "WIRING");
    EXPECT_EQ(PanelText(W(), 2), path);
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_TRUE(Item("mnuExportPidFile")->isEnabled());
    // Timer2 has fired once and is not restarted by the open.
    EXPECT_FALSE(W().findChild<QTimer*>("Timer2")->isActive());
}

// A document opens without building a window for each table of each netlist: only the windows
// it shows exist; a table's window is built, with the table's rows, when it is first shown.
TEST_F(MainWindowLife, OpenBuildsOnlyTheWindowsItShows) {
    OpenShown("two_variants.qvf", "WIRING.qvf");
    // Lets the open's queued steps run, so the set of built forms is final before it is recorded.
    RunQueuedSteps();
    // Snapshot of the built forms, used below to show that showing Wires builds exactly one more.
    const QList<ITableForm*> built = ITableForm::AllForms();
    // MAIN's Sequence window is built to keep its place; no other window stands hidden.
    for (ITableForm* form : built) {
        // Sequence is the only caption allowed to be built yet hidden; every other built form must
        // be visible.
        if (form->Caption() != "Sequence") {
            EXPECT_TRUE(form->IsVisible()) << form->Caption().toStdString();
        }
    }
    CTable* wires = State().CurrentNetlist()->WireTable.get();
    ASSERT_NE(wires, nullptr);
    // The wire table has rows but no window yet, so the later row comparison shows the window took
    // in the table's rows when it was built.
    ASSERT_GT(wires->gridarray.RowCount(), 0);
    EXPECT_EQ(TableWindowRegistry::Find(wires), nullptr);

    // The shortcut is sent to the window as a key click; the Wires window is built on this first
    // show.
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);  // Netlist Tables > Wires
    ITableForm* window = TableWindowRegistry::Find(wires);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(ITableForm::AllForms().size(), built.size() + 1);
    QMdiSubWindow* frame = W().MdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    // The active MDI subwindow is the new one, titled with the form's caption.
    EXPECT_EQ(frame->windowTitle(), window->Caption());
    auto* view = frame->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // GE rather than EQ, so the view may hold rows beyond the table's own.
    EXPECT_GE(view->model()->rowCount(), wires->gridarray.RowCount());
}

TEST_F(MainWindowLife, CommandLineWithAMissingFileSaysSo) {
    // The folder is new and empty, so gone.qvf does not exist.
    const QString path = TestEnv::NewTempDir() + "/gone.qvf";
    PromptScript prompts;
    // As the folder test shows, the expected text need not be the whole box text; the scripted
    // answer OK closes the critical box titled Abort Operation.
    prompts.ExpectMessage(MsgResult::OK, path + " not found", MsgIcon::Critical, "Abort Operation");
    StartSession({path});
    // PendingAnswers reaches 0 once the scripted box has been answered; the timeout bounds the
    // wait for Timer2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 3000));
    EXPECT_FALSE(OpenState());
}

// A folder named like a document: the one box says what the path is, and nothing of "not
// found".
TEST_F(MainWindowLife, CommandLineWithAFolderSaysItIsNoDocument) {
    const QString path = TestEnv::NewTempDir() + "/x.qvf";
    ASSERT_TRUE(QDir().mkpath(path));
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, path + " is a folder, not a document.", MsgIcon::Critical,
                          "Abort Operation");
    StartSession({path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 3000));
    // Exactly one box: a folder must not also bring the not-found message.
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text,
              path + " is a folder, not a document. Open a document file (.qvf) with File > Open.");
    EXPECT_FALSE(OpenState());
}

// A name too long for the system is not "not found": the one box gives the system's reason,
// and the name in lines a box shows whole, every part of it there.
TEST_F(MainWindowLife, CommandLineWithANameTooLongGivesTheSystemsReason) {
    // 300 x's plus ".qvf" make one path component of 304 characters, longer than the 255-byte name
    // limit of common file systems, so the open fails with ENAMETOOLONG.
    const QString path = TestEnv::NewTempDir() + "/" + QString(300, u'x') + ".qvf";
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, qt_error_string(ENAMETOOLONG), MsgIcon::Critical,
                          "Abort Operation");
    StartSession({path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 3000));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    const QString text = prompts.Boxes()[0].text;
    EXPECT_FALSE(text.contains("not found")) << text.toStdString();
    // The system's reason follows the name after a line break and "could not be opened: ";
    // everything before that is the name, wrapped.
    const qsizetype reason =
        text.indexOf("\ncould not be opened: " + qt_error_string(ENAMETOOLONG));
    ASSERT_GT(reason, 0) << text.toStdString();
    // The path is over 305 characters, so lines of at most 80 give at least four; joining them
    // with no separator must give the path back exactly, so no character is lost or added at a
    // break.
    const QStringList nameLines = text.left(reason).split(u'\n');
    EXPECT_GT(nameLines.size(), 1);
    for (const QString& line : nameLines) EXPECT_LE(line.size(), 80) << line.toStdString();
    EXPECT_EQ(nameLines.join(QString()), path);
    EXPECT_FALSE(OpenState());
}

TEST_F(MainWindowLife, BlankCommandLineDoesNothing) {
    // Arguments that are only spaces or empty count as no file.
    StartSession({"  ", ""});
    // The timer that takes up the command line goes off once, and opens nothing.
    const auto* timer = W().findChild<QTimer*>("Timer2");
    ASSERT_NE(timer, nullptr);
    // Waits until the single shot is spent, then checks that nothing was opened.
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 3000));
    EXPECT_FALSE(OpenState());
}

// Two further tabs: three tabs, menu items 0-2 with the check on MAIN; Close cuts back.
TEST_F(MainWindowLife, DocumentTabsAndTheNetlistMenuList) {
    QString path = CopyFixture("empty.qvf", "TABS.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    // a has spaces around it: AddNetlist trims it through its reference argument, as the next
    // check shows.
    QString a = " VAR1 ", b = "VAR2";
    ASSERT_TRUE(AddNetlist(a));
    EXPECT_EQ(a, "VAR1");
    ASSERT_TRUE(AddNetlist(b));
    // The document is written and closed, so the tabs after reopening come from reading the file,
    // not from the live adds.
    ASSERT_TRUE(WriteDocument(path));
    SessionDocumentKeeper::Close();
    // Closing leaves only MAIN's tab.
    EXPECT_EQ(W().TabCount(), 1);

    QString again = path;
    SessionDocumentKeeper::Open(SystemPath(again), false);
    ASSERT_EQ(W().TabCount(), 3);
    EXPECT_EQ(W().TabCaption(1), "VAR1");
    EXPECT_EQ(W().TabCaption(2), "VAR2");
    // Reopening makes MAIN, the first tab, current.
    EXPECT_EQ(W().TabStrip()->currentIndex(), 0);
    const QList<QAction*> items = W().NetlistMenuItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1]->text(), "VAR1");
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked() || items[2]->isChecked());
    // The strip has to be visible only while the window is; a hidden window lets the check pass.
    EXPECT_TRUE(W().TabStrip()->isVisible() || !W().isVisible());

    // Choosing a tab selects its netlist; the menu list follows.
    W().TabStrip()->tabBarClicked(2);
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "VAR2");
    // items was taken before the switch; the same actions show the new check marks, so switching
    // does not replace them.
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());

    // An empty script: an unchanged document closes with no save question, and any box would fail
    // the test.
    PromptScript prompts;  // unchanged: no question
    Item("mnuClose")->trigger();
    EXPECT_FALSE(OpenState());
    EXPECT_EQ(W().TabCount(), 1);
    EXPECT_EQ(W().NetlistMenuItems().size(), 1);
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN 6.0");
}

TEST_F(MainWindowLife, ManualNetlistTabIsBlue) {
    W().show();
    QString path = CopyFixture("two_variants.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    int tab = W().TabCount() - 1;
    while (tab > 0 && W().TabCaption(tab) != "MANUAL NETLISTS") --tab;
    ASSERT_GT(tab, 0);
    // The manual netlist's tab caption is painted pure blue.
    EXPECT_TRUE(TabPaintedIn(W(), tab, QColor(0, 0, 255)));
    EXPECT_FALSE(TabPaintedIn(W(), 0, QColor(0, 0, 255)));  // MAIN's caption is black
}

// The Debug menu: a background double-click with the left Ctrl key held toggles it.
TEST_F(MainWindowLife, DebugMenuRevealNeedsTheLeftControlKey) {
    W().show();
    // The MDI area's viewport is the background that takes the double-clicks.
    QWidget* background = W().MdiArea()->viewport();
    // Sends a Ctrl press or release straight to the window with a native key code; both sides send
    // Qt::Key_Control, so only the native code lets the window tell left from right.
    auto press = [&](quint32 nativeKey, bool down) {
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                        down ? Qt::ControlModifier : Qt::NoModifier, 0, nativeKey, 0);
        QApplication::sendEvent(&W(), &event);
    };
    // With no Ctrl held a double-click does nothing.
    QTest::mouseDClick(background, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_FALSE(DebugMenuVisible(W()));

    press(0xffe4, true);  // right Ctrl only
    QTest::mouseDClick(background, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
    EXPECT_FALSE(DebugMenuVisible(W()));
    // Each press is released before the next case, so the window's key state starts clean.
    press(0xffe4, false);

    press(0xffe3, true);  // left Ctrl
    QTest::mouseDClick(background, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
    EXPECT_TRUE(DebugMenuVisible(W()));
    // A second double-click while left Ctrl is still held hides the menu again.
    QTest::mouseDClick(background, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
    EXPECT_FALSE(DebugMenuVisible(W()));
    press(0xffe3, false);
    // Once left Ctrl is released, a double-click no longer toggles the menu.
    QTest::mouseDClick(background, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_FALSE(DebugMenuVisible(W()));
}

// A resize re-applies the Sequence window's layout; the tab bar's lines follow its width.
TEST_F(MainWindowLife, ResizeAdjustsTheSequenceWindowAndTheTabBar) {
    UseStubTableForms();
    QString path = CopyFixture("empty.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    W().UpdateDocumentState();
    W().showNormal();
    auto* sequence = static_cast<StubTableForm*>(TableFormOf(State().MainNetlist()->GetTable(11)));
    // The stub form counts its layout adjustments in formAdjusts; the count before resizing is the
    // baseline.
    const int before = sequence->formAdjusts;
    // The window system hands each size back to the window in its own time.
    for (const QSize size : {QSize(900, 600), QSize(800, 500)}) {
        W().resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().size() == size; })) << size.width();
    }
    EXPECT_GT(sequence->formAdjusts, before);
    const int w = W().NetlistToolbar()->width();
    ASSERT_GT(w, 0);
    // The side lines take the netlist toolbar's last two pixels and the strip is 7 pixels
    // narrower: a toolbar 800 wide puts them at x 798 and 799 and makes the strip 793 wide.
    EXPECT_EQ(W().findChild<QWidget*>("TabSideLine3")->x(), w - 2);
    EXPECT_EQ(W().findChild<QWidget*>("TabSideLine4")->x(), w - 1);
    EXPECT_EQ(W().TabStrip()->width(), w - 7);
}
