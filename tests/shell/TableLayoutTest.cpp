// Table-window layouts restored from and saved to real INI files, VORN.DEF in a private program
// folder, and the keys every table window shares, through the real main window.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "ChildRun.h"
#include "GridKeys.h"
#include "QueuedSteps.h"
#include "ShellTestSupport.h"
#include "WizardDouble.h"
#include "compile/windows/IWizard.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"
#include "platform/widgets/Twips.h"
#include "shell/CTableLayout.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmWizard.h"

namespace {

// A window for the Sequence table (its own window comes with the sequence editors).
std::unique_ptr<ITableForm> MakeSequenceWindow() {
    TableEditorDescription d;
    d.objectName = QStringLiteral("frmSequenceLayout");
    d.caption = QStringLiteral("Sequence");
    d.columns = {{QStringLiteral("Command"), 0}, {QStringLiteral("Parameter"), 1}};
    return std::make_unique<TableEditorWindow>(d);
}

class TableLayout : public LayoutShellTest {
protected:
    void SetUp() override {
        LayoutShellTest::SetUp();
        HeadlessWindows::InstalledForms().Register(TableKind::Sequence, &MakeSequenceWindow);
        QString path = CopyFixture("empty.qvf", "LAYOUT.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
    }

    frmSpliceTable* Splices() {
        return dynamic_cast<frmSpliceTable*>(TableFormOf(State().MainNetlist()->SpliceTable));
    }
    TableEditorWindow* Sequence() {
        return dynamic_cast<TableEditorWindow*>(TableFormOf(State().MainNetlist()->GetTable(11)));
    }
    static int GridTopTwips(TableEditorWindow* window) {
        return window->Grid()->mapTo(window->SubWindow(), QPoint(0, 0)).y() * 10;
    }
};

TEST_F(TableLayout, StoredLayoutIsRestoredWithColumnsAtLeast250AndSavedBack) {
    StoreRect("Splices");
    Store("Splices", "DBGrid Column0 Width", "100");  // raised to 250
    Store("Splices", "DBGrid Column1 Width", "260");  // kept
    frmSpliceTable* window = Splices();
    window->Show();
    TableGrid* grid = window->Grid();
    EXPECT_EQ(grid->columnWidth(0) * 10, 250);
    EXPECT_EQ(grid->columnWidth(1) * 10, 260);
    EXPECT_EQ(window->SubWindow()->geometry(), QRect(100, 200, 500, 300));

    window->SubWindow()->setGeometry(110, 220, 530, 340);
    window->Unload();
    EXPECT_EQ(Stored("Splices", "Window State"), "0");
    EXPECT_EQ(Stored("Splices", "Form Left"), "1100");
    EXPECT_EQ(Stored("Splices", "Form Top"), "2200");
    EXPECT_EQ(Stored("Splices", "Form Width"), "5300");
    EXPECT_EQ(Stored("Splices", "Form Height"), "3400");
    EXPECT_EQ(Stored("Splices", "DBGrid Column0 Width"), "250");
    EXPECT_EQ(Stored("Splices", "DBGrid Column1 Width"), "260");
    // The hidden Sequence and Netlist columns are not written.
    EXPECT_EQ(Stored("Splices", "DBGrid Column2 Width"), "<none>");
    EXPECT_EQ(Stored("Splices", "DBGrid Column3 Width"), "<none>");
}

// The settings file's writes (a new file renamed over it, or a write in place) while `act` runs.
int SettingsFileWrites(const std::function<void()>& act) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    if (watch < 0) return -1;
    const auto closed = qScopeGuard([watch] { ::close(watch); });
    const QString file = SettingsStore::FilePath(SettingsStore::kApplication).Text();
    EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(QFileInfo(file).path()).constData(),
                                  IN_MOVED_TO | IN_CLOSE_WRITE),
              0);
    act();
    int writes = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && QFile::decodeName(event->name) == QFileInfo(file).fileName())
                ++writes;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return writes;
}

// File > Exit with every table window shown writes the settings file once: each window's layout
// and the main window's placement together, where each write (which waits until the file is on
// the disk) once took a window.
TEST_F(TableLayout, ExitWritesEveryWindowsLayoutInOneWrite) {
    // Groups, Fixture, Connectors, Wires, Pins and Splices.
    for (int table : {1, 2, 3, 5, 6, 7}) {
        ITableForm* window = TableFormOf(State().MainNetlist()->GetTable(table));
        ASSERT_NE(window, nullptr);
        window->Show();
        ASSERT_TRUE(window->IsVisible());
    }
    Splices()->SubWindow()->setGeometry(110, 220, 530, 340);
    EXPECT_EQ(SettingsFileWrites([this] { Item("mnuExit")->trigger(); }), 1);
    EXPECT_FALSE(OpenState());
    EXPECT_EQ(Stored("Splices", "Form Left"), "1100");
    EXPECT_EQ(Stored("Connectors", "Window State"), "0");
    EXPECT_NE(Stored("Default Settings", "Main Form Window State"), "<none>");
}

TEST_F(TableLayout, MaximisedWindowTakesNoSizePositionOrWidths) {
    StoreRect("Splices", "2");
    Store("Splices", "DBGrid Column0 Width", "2000");
    frmSpliceTable* window = Splices();
    window->Show();
    EXPECT_TRUE(window->SubWindow()->isMaximized());
    EXPECT_NE(window->Grid()->columnWidth(0) * 10, 2000);
}

TEST_F(TableLayout, MinimisedWindowSavesOnlyItsStateAndColumnWidths) {
    StoreRect("Splices");
    frmSpliceTable* window = Splices();
    window->Show();
    window->Grid()->setColumnWidth(0, 40);
    window->SubWindow()->showMinimized();
    window->Unload();
    EXPECT_EQ(Stored("Splices", "Window State"), "1");
    EXPECT_EQ(Stored("Splices", "DBGrid Column0 Width"), "400");
    // The last normal place stays in the store.
    EXPECT_EQ(Stored("Splices", "Form Left"), "1000");
    EXPECT_EQ(Stored("Splices", "Form Width"), "5000");
    EXPECT_EQ(Stored("Splices", "Form Height"), "3000");
}

TEST_F(TableLayout, SequenceHeightFollowsTheMainWindowNeverBelowTheGrid) {
    StoreRect("Sequence");
    Store("Sequence", "Form Height", "9999");
    TableEditorWindow* window = Sequence();
    ASSERT_NE(window, nullptr);
    window->Show();
    const int mainHeight = W().frameGeometry().height() * 10;
    EXPECT_EQ(window->SubWindow()->height() * 10, mainHeight - 2300);
    EXPECT_EQ(window->SubWindow()->width() * 10, 5000);

    // A main window too low for that: the window keeps its buttons and a strip of grid.
    W().resize(1000, W().minimumSizeHint().height());
    window->Unload();
    window->Show();
    EXPECT_TRUE(window->Grid()->isVisible());  // shown again in its new frame, not an empty one
    const int gridTop = GridTopTwips(window);
    ASSERT_GE(gridTop + 2400, W().frameGeometry().height() * 10);
    EXPECT_EQ(window->SubWindow()->height() * 10, gridTop + 100);
}

TEST_F(TableLayout, WizardPlacesWindowsBesideItByCaptionsAndSavesNothing) {
    WizardDouble wizard;
    const ScopedService<IWizard> installed(&wizard);
    frmSpliceTable* window = Splices();
    window->Show();
    TableGrid* grid = window->Grid();
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    int sum = 0;
    for (int col : {0, 1}) {
        const QString caption = grid->model()->headerData(col, Qt::Horizontal).toString();
        const int expected = metrics.horizontalAdvance(caption) * 10 + 250;
        EXPECT_NEAR(grid->columnWidth(col) * 10, expected, 5) << col;
        sum += expected;
    }
    ASSERT_FALSE(grid->verticalHeader()->isHidden());
    // Four columns (two hidden) at 50 each, 200, and 200 for the record selectors.
    const int width = sum + 4 * 50 + 200 + 200;
    const QRect rect = window->SubWindow()->geometry();
    EXPECT_NEAR(rect.width() * 10, width, 10);
    EXPECT_NEAR(rect.x() * 10, 4000 + (10000 - 4000) / 2 - width / 2, 10);
    EXPECT_EQ(rect.y() * 10, 2 * W().MainToolbar()->height() * 10);

    window->Unload();
    EXPECT_EQ(Stored("Splices", "Window State"), "<none>");
    EXPECT_EQ(Stored("Splices", "DBGrid Column0 Width"), "<none>");
}

TEST_F(TableLayout, SixTiledWindowsInASmallMainWindowShowEveryButtonWhole) {
    W().resize(640, 480);
    // Shift+F3 to Shift+F9 less Components: six windows with their buttons.
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F8, Qt::Key_F9}) {
        QTest::keyClick(&W(), key, Qt::ShiftModifier);
    }
    ASSERT_EQ(W().MdiArea()->subWindowList().size(), 6);
    Item("mnuTileVertical")->trigger();
    RunQueuedSteps();
    ExpectButtonsWhole(W());
}

TEST_F(TableLayout, WindowWithoutLayoutTakesItsDefaultRectangle) {
    frmSpliceTable* window = Splices();
    window->Show();
    // Line 7 of VORN.DEF: 0.07, 0.14, 0.7, 0.5 of the 10000 x 8000 main window.
    EXPECT_EQ(window->SubWindow()->geometry(), QRect(70, 112, 700, 400));
    EXPECT_EQ(Stored("Groups", "Form Left"), "100");
    EXPECT_EQ(Stored("Reversible Pairs", "Form Width"), "7000");
}

TEST_F(TableLayout, ShortDefaultsFileIsReportedAndEarlierWindowsKeepTheirValues) {
    WriteDefaults(3);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Error reading Table Default File VORN.DEF",
                          MsgIcon::Critical, "Abort Default Save");
    frmSpliceTable* window = Splices();
    window->Show();
    EXPECT_EQ(Stored("Connectors", "Form Left"), "300");
    EXPECT_EQ(Stored("Wire Colors", "Form Left"), "<none>");
    // No layout at all: a window of our size inside the MDI area.
    const QRect area = W().MdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(window->SubWindow()->geometry()))
        << window->SubWindow()->geometry().width();
}

// A named pipe as VORN.DEF: Window > Default does not wait on it (in a child process with a
// deadline) and says the file could not be read.
TEST_F(TableLayout, ADefaultsFileThatIsAPipeIsNotWaitedOn) {
    const QString defaults = programDir_ + "/VORN.DEF";
    ASSERT_TRUE(QFile::remove(defaults));
    ASSERT_EQ(::mkfifo(QFile::encodeName(defaults).constData(), 0600), 0);
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK);
            Item("mnuDefault")->trigger();
            QStringList texts;
            for (const auto& box : prompts.Boxes()) texts << box.title + u'|' + box.text;
            return texts.join(u'\n').toStdString();
        },
        30000);
    EXPECT_TRUE(run.ended) << "Window > Default waited on the pipe";
    EXPECT_EQ(run.report, "Abort Default Save|Error reading Table Default File VORN.DEF");
}

TEST_F(TableLayout, SaveTableDefaultsWritesTheWindowsAsFractions) {
    StoreRect("Splices");
    StoreRect("Groups");
    Splices()->Show();
    Splices()->SubWindow()->setGeometry(250, 200, 500, 400);
    W().TableLayout().SaveTableDefaults();
    const QList<QByteArray> lines = Defaults().split('\n');
    ASSERT_EQ(lines.size(), 16);  // fifteen lines ending in CR LF
    EXPECT_EQ(lines[6], "0.25,0.25,0.5,0.5\r");
    // A window not loaded: what is stored for it, or our default size.
    EXPECT_EQ(lines[0], "0.1,0.25,0.5,0.375\r");
    EXPECT_EQ(lines[1], "0,0,0.78,0.675\r");
}

TEST_F(TableLayout, EnterMovesLikeTabAndTheFourKeyMarksNothing) {
    CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
    splices.ReDimGrid(2, splices.gridColumns);
    splices.AddRecord_v1(1, 1, "W1", 0, 0);
    splices.AddRecord_v1(2, 2, "W2", 0, 0);
    StoreRect("Splices");
    frmSpliceTable* window = Splices();
    window->Show();
    QApplication::setActiveWindow(&W());
    TableGrid* grid = window->Grid();
    grid->setFocus();
    grid->BeginEdit(1, 0);

    // Enter: next cell, wrapping to the next row; Shift+Enter: back.
    GridKeys::Key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 1);
    GridKeys::Key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Bookmark(), 2);
    EXPECT_EQ(grid->Col(), 0);
    GridKeys::Key(grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(grid->Col(), 1);
    // With one of the window's buttons focused, Enter still moves the grid's cursor; the button
    // is not pressed.
    QPushButton* add = window->Button(QStringLiteral("cmdAdd"));
    ASSERT_NE(add, nullptr);
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(grid->Col(), 0);
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(grid->Col(), 1);
    grid->setFocus();

    // The 4 key, typed and dropped with Esc, leaves the mark as it was, with a modifier or
    // without: only what a table stores marks the document.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {Qt::NoModifier, false, false},
        {Qt::ShiftModifier, true, true},
        {Qt::ControlModifier, true, true},
        {Qt::AltModifier, false, false},
    };
    for (const Case& c : cases) {
        SetModified(c.before);
        GridKeys::Key(grid, Qt::Key_4, c.modifiers);
        EXPECT_EQ(IsModified(), c.after) << int(c.modifiers);
        GridKeys::Key(grid, Qt::Key_Escape);
    }
}

}  // namespace
