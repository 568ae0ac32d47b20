// The test-table windows in the real main window, driven by keys as a user drives them.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "GridKeys.h"
#include "QueuedSteps.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/sequence/frmCodeTable.h"
#include "editors/sequence/frmSequenceListTable.h"
#include "editors/sequence/frmSequenceTable.h"
#include "model/CCodeTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/Clipboard.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

class TestWindowsInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "TESTS.qvf"));
    }
};

TEST_F(TestWindowsInMainWindow, AManualNetlistRowTypedByKeysIsStoredAndRegrouped) {
    QString name = kManualNetlistName;
    ASSERT_TRUE(AddNetlist(name));
    std::shared_ptr<CNetList> manual = GetNetlist(kManualNetlistName);
    ASSERT_NE(manual, nullptr);
    manual->netlistType = NetlistType::Manual;  // as a document or an import marks it
    QString again = kManualNetlistName;
    ASSERT_TRUE(SelectNetlist(again));
    CCodeTable& codes = *manual->CodeTable;
    codes.ReDimGrid(2, codes.gridColumns);
    codes.AddRecord_v1(1, "A", "BLK", "1", "", 0, int16_t(manual->netlistIndex()));
    codes.AddRecord_v1(2, "B", "RES", "2", "", 0, int16_t(manual->netlistIndex()));

    // The manual tab shows its Manual Netlists window.
    auto* window = dynamic_cast<frmCodeTable*>(TableFormOf(codes));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Grid();
    window->SetFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);  // Add
    ASSERT_EQ(grid->AddNewState(), TableGrid::AddNew::On);
    Type(grid, "A");
    Key(grid, Qt::Key_Tab);
    Type(grid, "RES");
    Key(grid, Qt::Key_Tab);
    Type(grid, "1 2");
    Key(grid, Qt::Key_Return);  // Enter moves on as Tab does
    EXPECT_EQ(grid->Col(), 3);
    Key(grid, Qt::Key_Return);  // past the last column: the row is stored
    ASSERT_EQ(codes.gridarray.RowCount(), 3);
    const QStringList expected = {"A BLK 1", "A RES 1 2", "B RES 2"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(codes.gridarray.At(r, 0).ToString() + " " + codes.gridarray.At(r, 1).ToString() +
                      " " + codes.gridarray.At(r, 2).ToString(),
                  expected[r - 1]);
    }
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(IsModified());
}

TEST_F(TestWindowsInMainWindow, TheSequenceWindowFollowsTheMainWindowsHeight) {
    W().ShowHideButton(false);
    auto* window =
        dynamic_cast<frmSequenceTable*>(TableFormOf(State().MainNetlist()->SequenceTable));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    QMdiSubWindow* sub = window->SubWindow();
    W().resize(1000, 700);
    RunQueuedSteps();
    const int before = sub->height();
    W().resize(1000, 800);
    RunQueuedSteps();
    EXPECT_NEAR(sub->height() - before, 100, 2);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // A tab switch hides the tab's windows, never the Sequence.
    QString name = QStringLiteral("SUB1");
    ASSERT_TRUE(AddNetlist(name));
    EXPECT_TRUE(window->IsVisible());
}

// MAIN's Sequence window, shown by the toolbar's Sequence button, its grid focused.
frmSequenceTable* ShownSequenceWindow(QAction* sequenceButton) {
    auto* window =
        dynamic_cast<frmSequenceTable*>(TableFormOf(State().MainNetlist()->SequenceTable));
    if (!window) return nullptr;
    if (!window->IsVisible()) sequenceButton->trigger();
    window->SetFocus();
    Settle();
    return window;
}

TEST_F(TestWindowsInMainWindow, ATypedSequenceRowIsStoredWithItsDescriptionUnpadded) {
    frmSequenceTable* window = ShownSequenceWindow(Button("Sequence"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Grid();
    Key(grid, Qt::Key_End, Qt::ControlModifier);  // Add
    Type(grid, "NOP");
    Key(grid, Qt::Key_Return);
    Key(grid, Qt::Key_Return);  // no parameter: the row is stored
    const RecordArray& steps = State().MainNetlist()->SequenceTable->gridarray;
    ASSERT_EQ(steps.RowCount(), 1);
    EXPECT_EQ(steps.At(1, CSequenceTable::colCommand).ToString(), "NOP");
    EXPECT_EQ(steps.At(1, CSequenceTable::colDescription).ToString(), "NO OPERATION");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

// A command typed into a fresh Sequence window completes as the keys go, whatever their speed:
// one at a time 40 ms apart, or in bursts that come before the window turns its event loop again
// (keys typed faster than it takes them, as on its first use). Each key's completion works on
// the cell as that key left it, never on one that later keys changed: "MESSAGE" stays MESSAGE.
TEST_F(TestWindowsInMainWindow, ACommandTypedFasterThanItCompletesIsCompletedAsTyped) {
    struct Case {
        const char* what;
        QStringList bursts;  // the keys that come together; the event loop turns between them
        int delayMs;         // before each key of a burst
    };
    const Case cases[] = {
        {"a key every 40 ms", {"MESSAGE"}, 40},
        {"two pairs, then one at a time", {"ME", "SS", "A", "G", "E"}, 0},
        {"two bursts", {"MES", "SAGE"}, 0},
        {"all at once", {"MESSAGE"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "TESTS.qvf"));
        frmSequenceTable* window = ShownSequenceWindow(Button("Sequence"));
        ASSERT_NE(window, nullptr);
        TableGrid* grid = window->Grid();
        Key(grid, Qt::Key_End, Qt::ControlModifier);  // Add
        for (const QString& burst : c.bursts) {
            for (QChar ch : burst) {
                QTest::keyClick(Focus(grid), ch.toLatin1(), Qt::NoModifier, c.delayMs);
            }
            Settle();
        }
        ASSERT_NE(grid->Editor(), nullptr);
        EXPECT_EQ(grid->Editor()->text(), "MESSAGE");
        Key(grid, Qt::Key_Escape);
        Key(grid, Qt::Key_Escape);
    }
}

TEST_F(TestWindowsInMainWindow, PastedRowsOfAnotherTableAreRefusedInTheSequenceWindow) {
    frmSequenceTable* window = ShownSequenceWindow(Button("Sequence"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(W().ActiveTableForm(), window);
    // Copied Connectors rows (J1, 4 pins).
    Clipboard::Current().SetText("$CopyData~3~2~J1~4~~");
    W().UpdateClipboardCommands();  // the Edit menu's enabling
    ASSERT_TRUE(Item("mnuPaste")->isEnabled());
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Invalid Data type for table selected", MsgIcon::Critical,
                          "Paste Aborted");
    Item("mnuPaste")->trigger();
    EXPECT_EQ(State().MainNetlist()->SequenceTable->gridarray.RowCount(), 0);
}

TEST_F(TestWindowsInMainWindow, TheInstructionListOpensFromItsMenuItemAndKeepsItsLayout) {
    QAction* item = Item("mnuSequenceList");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Instruction &List");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* list =
        dynamic_cast<frmSequenceListTable*>(TableFormOf(State().MainNetlist()->SequenceListTable));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsVisible());
    EXPECT_EQ(W().ActiveTableForm(), list);
    RecordArray& rows = State().MainNetlist()->SequenceListTable->gridarray;
    ASSERT_GT(rows.RowCount(), 100);  // the shipped list
    const QString first = rows.At(1, 0).ToString();
    const int count = rows.RowCount();
    for (const char* command :
         {"mnuAddLine", "mnuInsertLine", "mnuDeleteLine", "mnuEscape", "mnuClearTable"}) {
        if (QAction* edit = Item(command); edit && edit->isEnabled()) edit->trigger();
    }
    EXPECT_EQ(rows.RowCount(), count);
    EXPECT_EQ(rows.At(1, 0).ToString(), first);

    QMdiSubWindow* sub = list->SubWindow();
    sub->setGeometry(30, 20, 500, 300);
    list->Grid()->setColumnWidth(5, 333);
    sub->close();
    ASSERT_FALSE(list->IsVisible());
    item->trigger();
    sub = list->SubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), QRect(30, 20, 500, 300));
    EXPECT_NEAR(list->Grid()->columnWidth(5), 333, 1);
}

}  // namespace
