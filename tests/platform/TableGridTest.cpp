/*
 * Tests TableGrid, a grid view bound to a RecordArray, using a Recorder as its GridEvents handler.
 * The Recorder logs each notification and refuses cells, rows or keys by rules a test sets. The
 * fixture binds three rows of four columns (the last two hidden), shows the grid and gives it
 * focus. Each test then types into the cell editor or sends keys, and checks the array, the
 * model's row buffer and the notification log. Edits wait in the row buffer and reach the array
 * only when the cursor leaves the row and the row check lets it through.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "GridKeys.h"
#include "PromptScript.h"
#include "QtPrinters.h"
#include "QueuedSteps.h"
#include "platform/DoEvents.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/GridEvents.h"
#include "platform/widgets/TableGrid.h"

namespace {

// Records the notifications and answers by rules a test sets.
class Recorder : public GridEvents {
public:
    // Each notification in the order the grid sent it; tests compare it whole or look for entries.
    QStringList log;
    // Unset means every cell passes.
    std::function<bool(int col, const QString& text)> refuseCell;  // true refuses
    std::function<bool()> refuseRow;
    // Runs inside the cell check, before its answer, so a test can pump events there as a dialog
    // would.
    std::function<void()> duringCell;
    std::function<KeyDecision(int16_t)> keyRule;
    // True answers Error with Cancel, which keeps the grid's own message from showing; see
    // GridLeftUnsuppressedShowsItsOwnMessage.
    bool suppressError = true;

    KeyDecision KeyPress(int16_t key) override {
        return keyRule ? keyRule(key) : KeyDecision::Pass(key);
    }
    void Change() override {
        // Consecutive changes log once, so typing several characters in one cell records a single
        // "Change".
        if (log.isEmpty() || log.last() != "Change") log << "Change";
    }
    void AddNewRowStarted() override { log << "AddNew"; }
    GridDecision BeforeColUpdate(int col, const QString& text) override {
        log << QStringLiteral("BeforeColUpdate %1 %2").arg(col).arg(text);
        if (duringCell) duringCell();
        return refuseCell && refuseCell(col, text) ? GridDecision::Cancel()
                                                   : GridDecision::Proceed();
    }
    void AfterColUpdate(int col) override { log << QStringLiteral("AfterColUpdate %1").arg(col); }
    GridDecision BeforeUpdate() override {
        log << "BeforeUpdate";
        return refuseRow && refuseRow() ? GridDecision::Cancel() : GridDecision::Proceed();
    }
    void AfterUpdate() override { log << "AfterUpdate"; }
    GridDecision BeforeRowColChange() override {
        log << "BeforeRowColChange";
        return GridDecision::Proceed();
    }
    void RowColChange() override { log << "RowColChange"; }
    GridDecision Error() override {
        log << "Error";
        return suppressError ? GridDecision::Cancel() : GridDecision::Proceed();
    }
    void PostEvent(int message) override { log << QStringLiteral("Post %1").arg(message); }
};

// Makes a four-column array and fills only the first two columns. Rows are numbered from 1:
// Cell(2, 0) reads "2", and model row 0 shows array row 1.
RecordArray Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    RecordArray a(0, 4);
    for (const auto& [first, second] : rows) {
        const int r = a.AppendRow();
        a.Set(r, 0, Variant(QString::fromLatin1(first)));
        a.Set(r, 1, Variant(QString::fromLatin1(second)));
    }
    return a;
}

class TableGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        array = Rows({{"1", "W1"}, {"2", "W2"}, {"3", "W3"}});
        grid = std::make_unique<TableGrid>();
        // The false flag hides a column; ViewShowsRowsWrittenBehindItsBack checks that the last
        // two stay hidden.
        grid->SetColumns(
            {{"Number", 0}, {"Wire", 1}, {"Sequence", 2, false}, {"Netlist", 3, false}});
        grid->Bind(&array);
        grid->SetEvents(&events);
        grid->resize(400, 300);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        // The window is made active and focused so that simulated key clicks reach the grid and
        // its editor.
        QApplication::setActiveWindow(grid.get());
        grid->setFocus();
    }
    void TearDown() override { grid.reset(); }

    QString Cell(int row, int col) { return array.At(row, col).ToString(); }
    // Starts editing (row, col) and types `text` over the cell's text.
    void Type(int row, int col, const QString& text) {
        // Opens the editor at that cell; selecting all makes the typed text replace the cell's
        // text rather than add to it.
        grid->BeginEdit(row, col);
        ASSERT_NE(grid->Editor(), nullptr);
        grid->Editor()->selectAll();
        QTest::keyClicks(grid->Editor(), text);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the open editor if there is one, otherwise to the grid itself, as focus would
        // send them.
        QWidget* target = grid->Editor() ? static_cast<QWidget*>(grid->Editor()) : grid.get();
        QTest::keyClick(target, key, modifiers);
    }

    RecordArray array;
    Recorder events;
    std::unique_ptr<TableGrid> grid;
};

TEST_F(TableGridTest, ModelPassesTheTesterWhileTheArrayChanges) {
    // The fatal tester checks each signal the model emits. Every array change below (row insert
    // and remove, ReDim of rows and of columns, permutation, whole assignment) must reach the
    // model as a consistent change.
    QAbstractItemModelTester tester(&grid->Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid->Model().rowCount(), 4);  // three rows and the add-new line
    array.InsertRow(2);
    array.Set(2, 1, Variant(QStringLiteral("NEW")));
    array.RemoveRow(4);
    array.ReDim(6, 4);
    array.ReDim(6, 5);
    array.PermuteRows({6, 5, 4, 3, 2, 1});
    array = Rows({{"9", "W9"}});
    // One row plus the add-new line.
    EXPECT_EQ(grid->Model().rowCount(), 2);
    EXPECT_EQ(grid->Model().index(0, 1).data().toString(), "W9");
}

TEST_F(TableGridTest, ModelWithoutAnAddNewLinePassesTheTester) {
    QAbstractItemModelTester tester(&grid->Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid->SetAddNewLine(false);
    EXPECT_EQ(grid->Model().rowCount(), 3);
    array.InsertRow(2);
    array.RemoveRow(1);
    array = Rows({});
    EXPECT_EQ(grid->Model().rowCount(), 0);
    array = Rows({{"9", "W9"}});
    EXPECT_EQ(grid->Model().rowCount(), 1);
    // A cell edit opens the row's buffer; the missing add-new line takes none.
    grid->Model().SetBufferText(2, 0, QStringLiteral("X"));
    EXPECT_FALSE(grid->Model().HasBuffer());
    grid->SetAddNewLine(true);
    // Turning the add-new line on adds one row to the count again.
    EXPECT_EQ(grid->Model().rowCount(), 2);
}

TEST_F(TableGridTest, ViewShowsRowsWrittenBehindItsBack) {
    array.InsertRow(1);
    array.Set(1, 1, Variant(QStringLiteral("FIRST")));
    EXPECT_EQ(grid->Model().index(0, 1).data().toString(), "FIRST");
    EXPECT_EQ(grid->Model().index(1, 1).data().toString(), "W1");
    // Four array rows plus the add-new line.
    EXPECT_EQ(grid->Model().rowCount(), 5);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
}

// Tab moves to the next cell but keeps the row in the buffer; ColumnText reads the buffer, so it
// shows "22" while the array still holds "2". Down leaves the row, which writes it and clears
// DataChanged.
TEST_F(TableGridTest, EditsStayInTheRowBufferUntilTheRowCommits) {
    Type(2, 0, "22");
    EXPECT_EQ(grid->ColumnText(0), "22");  // the row as edited
    Key(Qt::Key_Tab);                      // next cell: the buffer holds it
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(grid->ColumnText(0), "22");
    EXPECT_TRUE(grid->DataChanged());
    events.log.clear();
    Key(Qt::Key_Down);  // another row: the row is written
    EXPECT_EQ(Cell(2, 0), "22");
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(events.log,
              QStringList({"BeforeRowColChange", "BeforeUpdate", "AfterUpdate", "RowColChange"}));
}

// The pencil mark of the row being edited is wider than the new-row star: the cells must not
// shift sideways when an edit starts.
TEST_F(TableGridTest, CellsStayInPlaceWhenARowEditStarts) {
    grid->SetAddNewLine(true);
    // Lets the queued layout work finish so the viewport position is measured settled, before and
    // after the edit.
    RunQueuedSteps();
    const int before = grid->viewport()->x();
    Type(2, 0, "22");
    RunQueuedSteps();
    EXPECT_EQ(grid->viewport()->x(), before);
    // Escape is sent twice to back out of the open edit before the fixture tears the grid down.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
}

TEST_F(TableGridTest, CellNotificationsComeInOrder) {
    // The first "RowColChange" comes from BeginEdit moving the cursor to row 1. The cell check and
    // its after-notification come before the row's move and commit.
    Type(1, 0, "7");
    Key(Qt::Key_Down);
    EXPECT_EQ(events.log,
              QStringList({"RowColChange", "Change", "BeforeColUpdate 0 7", "AfterColUpdate 0",
                           "BeforeRowColChange", "BeforeUpdate", "AfterUpdate", "RowColChange"}));
    EXPECT_EQ(Cell(1, 0), "7");
}

TEST_F(TableGridTest, MovesGoWhereTheirKeysGoAndCommitOnTheWay) {
    struct Case {
        GridMove move;
        bool editing;  // an edited cell is open at (2, 0)
        int row, col;  // where the cursor ends
        bool stored;   // the edited row was written
    } cases[] = {
        {GridMove::NextCell, true, 2, 1, false},     // the row stays open in its buffer
        {GridMove::PreviousCell, true, 1, 1, true},  // back over the row's start
        {GridMove::Down, true, 3, 0, true},          //
        {GridMove::Up, true, 1, 0, true},            //
        {GridMove::Right, true, 2, 0, false},        // the editor's caret moves, not the cursor
        {GridMove::Left, true, 2, 0, false},         //
        {GridMove::Right, false, 2, 1, false},       // without an editor the cursor moves
        {GridMove::Left, false, 2, 0, false},        // already in the first column
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh array, and ClearDataChanged at the end drops any open row,
        // so cases do not carry edits into one another.
        array = Rows({{"1", "W1"}, {"2", "W2"}, {"3", "W3"}});
        if (c.editing) {
            Type(2, 0, "22");
        } else {
            // Without an editor, the cursor is placed at (2, 0) directly.
            grid->ShowRow(2);
            grid->ShowColumn(0);
        }
        // PreviousCell from column 0 goes back to the previous row's last visible column and so
        // leaves the row and writes it. Right and Left with an editor open move only the caret.
        grid->Move(c.move);
        EXPECT_EQ(grid->Bookmark(), c.row) << int(c.move);
        EXPECT_EQ(grid->Col(), c.col) << int(c.move);
        EXPECT_EQ(Cell(2, 0), c.stored ? "22" : "2") << int(c.move);
        grid->ClearDataChanged();
    }
}

TEST_F(TableGridTest, CommitCellEditClosesTheCellAndKeepsTheRowOpen) {
    events.refuseCell = [](int, const QString& text) { return text == "0"; };
    Type(2, 0, "0");
    // A refused check returns false and leaves the editor open with its text.
    EXPECT_FALSE(grid->CommitCellEdit());
    ASSERT_NE(grid->Editor(), nullptr);  // refused: the editor stays open
    grid->Editor()->setText(QStringLiteral("22"));
    // A passed check closes the editor but keeps the row open: the buffer holds "22" while the
    // array still has "2".
    EXPECT_TRUE(grid->CommitCellEdit());
    EXPECT_EQ(grid->Editor(), nullptr);
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(grid->ColumnText(0), "22");
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_TRUE(grid->CommitCellEdit());  // nothing open: nothing to refuse
}

TEST_F(TableGridTest, RefusedCellKeepsItsEditorAndTheArray) {
    events.refuseCell = [](int, const QString& text) { return text == "0"; };
    Type(1, 0, "0");
    // The refused cell keeps the cursor in column 0 and sends Error, which the Recorder cancels.
    Key(Qt::Key_Tab);
    ASSERT_NE(grid->Editor(), nullptr);
    EXPECT_EQ(grid->Editor()->text(), "0");
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_TRUE(events.log.contains("Error"));
    Key(Qt::Key_Down);  // leaving the row is refused too
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(Cell(1, 0), "1");
}

TEST_F(TableGridTest, RefusedRowStaysOpen) {
    // Every row commit is refused, so Down cannot leave row 1; the array keeps "W1" and the buffer
    // keeps the edit.
    events.refuseRow = [] { return true; };
    Type(1, 1, "WZ");
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(Cell(1, 1), "W1");
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(grid->ColumnText(1), "WZ");
}

TEST_F(TableGridTest, ClearingTheChangedFlagDropsTheRow) {
    Type(3, 0, "33");
    Key(Qt::Key_Tab);
    // Clearing the flag closes the editor and drops the buffered row, so the shown text falls back
    // to the array's "3".
    grid->ClearDataChanged();
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(grid->Editor(), nullptr);
    EXPECT_EQ(grid->ColumnText(0), "3");
    EXPECT_EQ(Cell(3, 0), "3");
}

TEST_F(TableGridTest, RereadingKeepsTheOpenRowAndItFollowsInsertedRows) {
    Type(2, 0, "KEEP");
    Key(Qt::Key_Tab);
    // Inserting above the open row moves the buffer from row 2 to row 3. Later writes to other
    // rows and a ReDim of the columns leave its text alone.
    array.InsertRow(1);  // a model operation above the open row
    EXPECT_EQ(grid->Model().BufferRow(), 3);
    EXPECT_EQ(grid->Model().CellText(3, 0), "KEEP");
    array.Set(1, 0, Variant(QStringLiteral("x")));
    array.ReDim(array.RowCount(), 4);
    EXPECT_EQ(grid->Model().CellText(3, 0), "KEEP");
}

TEST_F(TableGridTest, NewRowOnTheAddNewLineIsAppendedOnCommit) {
    // Bookmark 0 is not an array row; the cursor sits there with the add-new line in state On.
    grid->SetBookmark(0);
    EXPECT_EQ(grid->AddNewState(), TableGrid::AddNew::On);
    EXPECT_EQ(grid->Bookmark(), 0);
    // With three rows, row 4 is the add-new line; typing there starts a new row and sends
    // AddNewRowStarted.
    Type(4, 0, "4");
    EXPECT_EQ(grid->AddNewState(), TableGrid::AddNew::Started);
    EXPECT_TRUE(events.log.contains("AddNew"));
    // After Tab the new row has no editor of its own yet, so the characters go to whatever has the
    // focus.
    Key(Qt::Key_Tab);
    for (QChar ch : QStringLiteral("W4")) {  // as a user types: to whatever has the focus
        QWidget* target = grid->Editor() ? static_cast<QWidget*>(grid->Editor()) : grid.get();
        QTest::keyClick(target, ch.toLatin1());
    }
    // Leaving the row appends it as array row 4 and returns the add-new line to On.
    Key(Qt::Key_Down);
    ASSERT_EQ(array.RowCount(), 4);
    EXPECT_EQ(Cell(4, 0), "4");
    EXPECT_EQ(Cell(4, 1), "W4");
    EXPECT_EQ(grid->AddNewState(), TableGrid::AddNew::On);
}

TEST_F(TableGridTest, KeyRulesFilterTypedPastedAndSetText) {
    // Digits only, letters upper-cased: what a column's key rule does.
    events.keyRule = [](int16_t key) {
        // 'a' (97) minus 32 is 'A' (65), so lower-case letters come out as capitals.
        if (key >= 'a' && key <= 'z') return KeyDecision::Pass(int16_t(key - 32));
        if (key == '-' || key == ' ' || key == '~') return KeyDecision::Refuse(16);
        return KeyDecision::Pass(key);
    };
    // Typed "a-b c~d" loses the refused characters and becomes "ABCD"; a paste and
    // ReplaceSelectedText go through the same rule ("x-y~z" adds "XYZ", "p q" becomes "PQ").
    Type(1, 1, "a-b c~d");
    EXPECT_EQ(grid->Editor()->text(), "ABCD");
    QGuiApplication::clipboard()->setText(QStringLiteral("x-y~z"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->Editor()->text(), "ABCDXYZ");
    grid->Editor()->selectAll();
    grid->ReplaceSelectedText(QStringLiteral("p q"));
    EXPECT_EQ(grid->Editor()->text(), "PQ");
    grid->Editor()->setSelection(0, 1);
    EXPECT_EQ(grid->SelectedText(), "P");
    EXPECT_EQ(grid->SelStart(), 0);
    EXPECT_EQ(grid->SelLength(), 1);
}

TEST_F(TableGridTest, EventsDuringACheckCannotReenterTheGrid) {
    int depth = 0;
    int maxDepth = 0;
    // Inside the cell check it posts a Tab to the editor and a Down to the grid, then runs the
    // event loop. The grid must not start a second check: depth stays 1, the check is logged once,
    // and the cursor ends at (1, 1) from the test's own Tab.
    events.duringCell = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // A dialog or DoEvents in the check lets queued input run.
        QCoreApplication::postEvent(grid->Editor(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        QCoreApplication::postEvent(grid.get(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        DoEvents();
        --depth;
    };
    Type(1, 0, "5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(events.log.count(QStringLiteral("BeforeColUpdate 0 5")), 1);
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(TableGridTest, RowSelectorsKeepTheOrderChosen) {
    // A plain click chooses one row; Ctrl adds rows in the order clicked, and Ctrl on a chosen row
    // removes it. The selection model mirrors this, with bookmark 3 at model row 2.
    grid->SelectorClicked(3, Qt::NoModifier);
    grid->SelectorClicked(1, Qt::ControlModifier);
    grid->SelectorClicked(2, Qt::ControlModifier);
    EXPECT_EQ(grid->SelBookmarks(), QList<int>({3, 1, 2}));
    grid->SelectorClicked(1, Qt::ControlModifier);
    EXPECT_EQ(grid->SelBookmarks(), QList<int>({3, 2}));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    // A click in a cell drops the row choice.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->Model().index(0, 0)).center());
    EXPECT_TRUE(grid->SelBookmarks().isEmpty());
    grid->SelectorClicked(2, Qt::NoModifier);
    // Inserting a row clears the choice, since its row numbers no longer point at the same rows.
    array.InsertRow(1);
    EXPECT_TRUE(grid->SelBookmarks().isEmpty());  // numbers are void after rows moved
}

TEST_F(TableGridTest, RowSelectorClicksChooseRowsAndMoveTheCursor) {
    using Click = std::pair<int, Qt::KeyboardModifiers>;
    struct Case {
        bool rowSelection;
        std::vector<Click> clicks;  // on the header, as a user clicks
        QList<int> chosen;
        int current;  // the cursor's row afterwards
    } cases[] = {
        // Shift adds the rows from the last one chosen, downwards...
        {true, {{1, Qt::NoModifier}, {3, Qt::ShiftModifier}}, {1, 2, 3}, 3},
        // ...and upwards, passing over the rows already chosen.
        {true,
         {{2, Qt::NoModifier}, {3, Qt::ControlModifier}, {1, Qt::ShiftModifier}},
         {2, 3, 1},
         1},
        // Shift with nothing chosen chooses the row alone.
        {true, {{2, Qt::ShiftModifier}}, {2}, 2},
        // A plain click starts the choice again.
        {true, {{1, Qt::NoModifier}, {2, Qt::ControlModifier}, {3, Qt::NoModifier}}, {3}, 3},
        // Without row selection a selector only moves the cursor.
        {false, {{2, Qt::NoModifier}, {3, Qt::ControlModifier}}, {}, 3},
    };
    // Compared as vectors: Qt's list comparison hands memcmp a null pointer when one empty list
    // has storage and the other has none, which the sanitizers report.
    const auto rows = [](const QList<int>& list) {
        return std::vector<int>(list.begin(), list.end());
    };
    for (const Case& c : cases) {
        // Each case sets its mode and clears the previous choice, so the clicks start from
        // nothing.
        grid->SetRowSelection(c.rowSelection);
        grid->ClearSelBookmarks();
        for (const auto& [row, modifiers] : c.clicks)
            GridKeys::ClickSelector(grid.get(), row, modifiers);
        EXPECT_EQ(rows(grid->SelBookmarks()), rows(c.chosen)) << c.clicks.size();
        EXPECT_EQ(rows(grid->SelectedRows()), rows(c.chosen));
        EXPECT_EQ(grid->Bookmark(), c.current);
        // Bookmark `row` is model row `row - 1`.
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(grid->selectionModel()->isRowSelected(row - 1, QModelIndex()),
                      c.chosen.contains(row))
                << row;
        }
    }
    // Turning row selection off clears the choice.
    grid->SetRowSelection(true);
    GridKeys::ClickSelector(grid.get(), 2);
    grid->SetRowSelection(false);
    EXPECT_TRUE(grid->SelBookmarks().isEmpty());
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
}

TEST_F(TableGridTest, SelectRowsKeepsTheTablesRowsOnceInTheOrderGiven) {
    // Rows outside 1..3 (0 and 4) and the second 3 are dropped; the rest keep the order given, {3,
    // 1, 2}.
    grid->SelectRows({3, 0, 1, 3, 4, 2});
    EXPECT_EQ(grid->SelBookmarks(), QList<int>({3, 1, 2}));
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 3);
    grid->SelectRows({});
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
}

TEST_F(TableGridTest, DeleteAsksFirstAndPostedMessagesRunInOrder) {
    // Deny refuses every delete, so DeleteRow returns false and the array keeps its three rows.
    struct Deny : Recorder {
        GridDecision BeforeDelete() override { return GridDecision::Cancel(); }
    } deny;
    grid->SetEvents(&deny);
    EXPECT_FALSE(grid->DeleteRow(2));
    EXPECT_EQ(array.RowCount(), 3);
    grid->SetEvents(&events);
    EXPECT_TRUE(grid->DeleteRow(2));
    // Deleting row 2 moves "W3" up into row 2.
    EXPECT_EQ(Cell(2, 1), "W3");
    grid->PostMsg(2);
    grid->PostMsg(3);
    // Posted messages are not delivered during PostMsg; they wait for the event loop and then
    // arrive in the order posted.
    EXPECT_FALSE(events.log.contains("Post 2"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return events.log.contains("Post 3"); }));
    EXPECT_EQ(events.log.mid(events.log.indexOf("Post 2")), QStringList({"Post 2", "Post 3"}));
}

TEST_F(TableGridTest, GridLeftUnsuppressedShowsItsOwnMessage) {
    PromptScript prompts;
    // Error now answers Proceed, so the grid shows its own message; PromptScript expects that box
    // and answers it with OK.
    events.suppressError = false;
    events.refuseCell = [](int, const QString&) { return true; };
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Update canceled"));
    Type(1, 0, "9");
    Key(Qt::Key_Tab);
}

TEST_F(TableGridTest, ArrayGoingAwayLeavesAnEmptyGrid) {
    auto owned = std::make_unique<RecordArray>(Rows({{"1", "A"}}));
    grid->Bind(owned.get());
    // With the array gone the grid shows no rows at all, not even the add-new line.
    owned.reset();
    EXPECT_EQ(grid->Model().rowCount(), 0);
    EXPECT_EQ(grid->RowCount(), 0);
}

}  // namespace
