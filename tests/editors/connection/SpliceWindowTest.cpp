/*
 * Drives the Splices editor window the way a user would, through keys, button clicks and scripted
 * message boxes, and checks the splice rows it leaves behind. SetUp fills six wires, seeds three
 * splice rows and opens the window. Rows() reads the record array back as "number wire" strings,
 * so each test can compare whole tables after every step. PromptScript objects queue the expected
 * boxes together with their answers. The tests cover cell checks, the F5 and F6 numbering keys,
 * row commands, Esc, focus loss, copy and paste, the row limit and teardown, and a final test
 * checks that grids bound to the fixture and pin arrays follow generated rows.
 */
#include <QMdiSubWindow>

#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/modTableRows.h"

namespace {

// The Splices window of MAIN in a plain MDI area, over wires W1..W6 and splice rows
// (1 W1) (1 W2) (2 W3).
class SpliceWindowTest : public TableWindowFixture {
protected:
    // Registers the connection-table windows with the fixture's form factory, so
    // Open<frmSpliceTable> below has a form to create.
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        // The add-new dialog is played by a script here.
        scriptedDetails_ = {CWireTable::kKind};
        // The base setup runs after scriptedDetails_ is set, so the wire kind's add-new dialog is
        // a headless one that the missing-wire test can cast and drive.
        TableWindowFixture::SetUp();
        CWireTable* wires = main_->WireTable.get();
        // Sizes the wire array to six rows, and AddRecord_v1 then fills them by number, so the
        // array holds exactly six wires; the missing-wire test counts on that 6.
        wires->ReDimGrid(6, wires->gridColumns);
        for (int r = 1; r <= 6; ++r) {
            wires->AddRecord_v1(int16_t(r), QStringLiteral("W%1").arg(r), QStringLiteral("(none)"),
                                0, 0, QStringLiteral("(none)"));
        }
        SetRows({{"1", "W1"}, {"1", "W2"}, {"2", "W3"}});
        window_ = Open<frmSpliceTable>(*Splices());
        ASSERT_NE(window_, nullptr);
    }

    CSpliceTable* Splices() { return main_->SpliceTable.get(); }
    RecordArray& Array() { return Splices()->gridarray; }
    // Rebuilds the splice array from scratch: ReDimGrid to zero rows drops every row, then each
    // pair is appended as Number in column 0 and Wire in column 1. Tests call it mid-run to reset
    // the table under the open window.
    void SetRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
        Splices()->ReDimGrid(0, CSpliceTable::kColumns);
        for (const auto& [number, wire] : rows) {
            const int r = Array().AppendRow();
            Array().Set(r, 0, Variant(QString::fromLatin1(number)));
            Array().Set(r, 1, Variant(QString::fromLatin1(wire)));
        }
    }
    // The array is 1-based, so rows run from 1 to RowCount; a row with both cells empty reads as a
    // single space, as the inserted-row cases expect.
    QStringList Rows() {
        QStringList rows;
        for (int r = 1; r <= Array().RowCount(); ++r) {
            rows << Array().At(r, 0).ToString() + QLatin1Char(' ') + Array().At(r, 1).ToString();
        }
        return rows;
    }
    frmSpliceTable* window_ = nullptr;
};

TEST_F(SpliceWindowTest, ShowsItsColumnsButtonsAndRows) {
    EXPECT_EQ(window_->Caption(), "Splices");
    EXPECT_EQ(window_->TableIndex(), 7);
    ASSERT_EQ(area_->subWindowList().size(), 1);
    EXPECT_EQ(area_->subWindowList().front()->windowTitle(), "Splices");
    const QStringList captions = {"Number", "Wire", "Sequence", "Netlist"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
    }
    EXPECT_FALSE(grid_->isColumnHidden(1));
    EXPECT_TRUE(grid_->isColumnHidden(2));
    EXPECT_TRUE(grid_->isColumnHidden(3));
    ExpectButtons(*window_, {
                                {"cmdAdd", "Add", "Add new row (Ctrl+End)"},
                                {"cmdInsert", "Ins", "Insert new row (Ctrl+Insert)"},
                                {"cmdDelete", "Del", "Delete row (Ctrl+Delete)"},
                                {"cmdNext", "Next\nF5", "Next Splice number (F5)"},
                                {"cmdSame", "Same\nF6", "Same Splice number (F6)"},
                            });
    EXPECT_EQ(grid_->model()->rowCount(), 4);  // three rows and the add-new line
    // View rows are 0-based, so view row 2 is array row 3, the seeded (2 W3).
    EXPECT_EQ(grid_->model()->index(2, 1).data().toString(), "W3");
    EXPECT_TRUE(window_->Has(TableCommand::PasteLines));
}

TEST_F(SpliceWindowTest, RefusedCellsShowTheirCodeAndKeepTheEditor) {
    // W5 is now taken twice, so typing W5 into a third row must trip the twice-only wire check,
    // code 72.
    Array().Set(1, 1, Variant(QStringLiteral("W5")));  // W5 now used by rows 1 and 4
    Array().AppendRow();
    Array().Set(4, 0, Variant(QStringLiteral("3")));
    Array().Set(4, 1, Variant(QStringLiteral("W5")));
    struct Case {
        int row, col;
        const char* typed;
        int code;
        const char* text;
    } cases[] = {
        {2, 0, "0", 14, "Number must be Greater Than or Equal To 1!"},
        {2, 0, "30001", 15, "30000"},
        {2, 0, "", 13, "Numeric value must be Entered!"},
        {2, 1, "", 12, "Valid value must be entered!"},
        {2, 1, "W5", 72, "Wire Can Not Appear More than Twice!"},
    };
    // Each refused case must keep the editor open with the typed text and leave the array
    // unchanged; Esc then closes the edit so the next case starts clean.
    const QStringList before = Rows();
    for (const auto& c : cases) {
        PromptScript prompts;
        // The box title carries the error code; for example, code 15 gives "VORN Error - 15".
        prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.text), std::nullopt,
                              QStringLiteral("VORN Error - %1").arg(c.code));
        EditCell(c.row, c.col, QString::fromLatin1(c.typed));
        Key(Qt::Key_Tab);
        ASSERT_NE(grid_->Editor(), nullptr) << c.code;
        EXPECT_EQ(grid_->Editor()->text(), c.typed) << c.code;
        EXPECT_EQ(Rows(), before) << c.code;
        Key(Qt::Key_Escape);
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    }
    // "-" never reaches the Number cell.
    PromptScript prompts;
    // The minus sign is dropped with one beep, so the editor holds just "5" and no error box is
    // scripted.
    EditCell(2, 0, "-5");
    EXPECT_EQ(grid_->Editor()->text(), "5");
    EXPECT_EQ(prompts.BeepCount(), 1);
    Key(Qt::Key_Escape);
}

TEST_F(SpliceWindowTest, MissingWireOpensTheWiresAddNewDialog) {
    auto* dialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(main_->WireTable));
    ASSERT_NE(dialog, nullptr);
    QString proposed;
    bool suppressed = false;
    // The dialog proposes the typed wire in its first field, and prompts count as suppressed while
    // it is up; answering CANCEL refuses the cell with no error box and adds no wire.
    dialog->OnShow = [&](HeadlessDetailForm& d) {
        proposed = d.Text(0);
        suppressed = PromptsUp::Any();
        d.ResultText = QStringLiteral("CANCEL");
    };
    EditCell(3, 1, "W9");
    Key(Qt::Key_Tab);  // refused without a message
    EXPECT_EQ(proposed, "W9");
    EXPECT_TRUE(suppressed);
    EXPECT_FALSE(PromptsUp::Any());
    ASSERT_NE(grid_->Editor(), nullptr);
    EXPECT_EQ(main_->WireTable->gridarray.RowCount(), 6);

    // The second attempt answers OK, so W9 is added as the seventh wire and the same cell passes
    // on the next Tab.
    dialog->OnShow = [](HeadlessDetailForm& d) { d.ResultText = QStringLiteral("OK"); };
    Key(Qt::Key_Tab);  // accepted once the wire was added
    EXPECT_EQ(main_->WireTable->gridarray.RowCount(), 7);
    // Leaving the row commits it, so array row 3 now reads "2 W9" and the edit is over.
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(2), "2 W9");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

TEST_F(SpliceWindowTest, NextKeyFollowsTheNumberingRule) {
    // Pairs of key and expected next key, e.g. "9" gives "10", "P0" gives "P1", "A9" gives "A:"
    // and "12349" gives "1234:", while "Z", "az" and "" come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"9", "10"},    {"12349", "1234:"}, {"P0", "P1"}, {"Z", "Z"}, {"", ""},
        {"2.5", "3.5"}, {"A9", "A:"},       {"az", "az"}, {"0", "1"}, {"9999", "10000"},
    };
    for (const auto& [key, next] : cases) {
        EXPECT_EQ(TableEditorWindow::NextKey(QString::fromLatin1(key)), next) << key;
    }
}

// Enter is the table windows' own key, with or without a main window around them: it moves on
// as Tab does, Shift+Enter as Shift+Tab, also while one of the window's buttons has the focus
// (the button is not pressed).
TEST_F(SpliceWindowTest, EnterMovesLikeTabFromTheGridAndFromAButton) {
    grid_->setFocus();
    // Starts editing row 1 in the Number column; each Return below moves one cell on, wrapping
    // from the Wire column to the next row's Number column.
    grid_->BeginEdit(1, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid_->Bookmark(), 2);
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid_->Bookmark(), 1);
    EXPECT_EQ(grid_->Col(), 1);

    QPushButton* add = window_->Button(QStringLiteral("cmdAdd"));
    ASSERT_NE(add, nullptr);
    add->setFocus();
    // Shift+Return on the focused Add button moves the grid one cell back instead of pressing the
    // button.
    QTest::keyClick(add, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid_->Bookmark(), 1);
    EXPECT_EQ(grid_->Col(), 0);
    QTest::keyClick(add, Qt::Key_Enter);
    EXPECT_EQ(grid_->Bookmark(), 1);
    EXPECT_EQ(grid_->Col(), 1);
    // Unchanged rows and an add-new state that is still Off prove that neither key clicked Add.
    EXPECT_EQ(Rows(), QStringList({"1 W1", "1 W2", "2 W3"}));
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Off);
}

TEST_F(SpliceWindowTest, F5NumbersANewRowFromTheLastOne) {
    struct Case {
        const char* last;  // nullptr: empty table
        const char* filled;
    } cases[] = {{nullptr, "1"}, {"12", "13"}, {"9999", "10000"}};
    for (const auto& c : cases) {
        if (c.last) {
            SetRows({{"1", "W1"}, {c.last, "W2"}});
        } else {
            SetRows({});
        }
        // Row count before F5, so the commit can be checked to add exactly one row.
        const int rows = Array().RowCount();
        grid_->setFocus();
        // F5 starts the add-new row with its Number filled in and the cursor on Wire; Next stays
        // disabled until the row is committed.
        Key(Qt::Key_F5);
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started) << c.filled;
        EXPECT_EQ(grid_->ColumnText(0), c.filled);
        EXPECT_EQ(grid_->Col(), 1);
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        EXPECT_FALSE(window_->Button("cmdNext")->isEnabled());
        Type("W5");
        Key(Qt::Key_Down);
        ASSERT_EQ(Array().RowCount(), rows + 1) << c.filled;
        EXPECT_EQ(Rows().last(), QString::fromLatin1(c.filled) + " W5");
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
        EXPECT_TRUE(window_->Button("cmdNext")->isEnabled());
    }
    // "10009" is no short number: "1000:" is refused as the cursor leaves the Number cell.
    SetRows({{"10009", "W1"}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Numeric value must be Entered!"),
                          std::nullopt, QStringLiteral("VORN Error - 13"));
    Key(Qt::Key_F5);
    ASSERT_NE(grid_->Editor(), nullptr);
    EXPECT_EQ(grid_->Editor()->text(), "1000:");
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows(), QStringList({"10009 W1"}));
}

TEST_F(SpliceWindowTest, F6CopiesTheNumberAboveIntoAnInsertedRow) {
    grid_->SetBookmark(1);
    Key(Qt::Key_F6);  // first row: a blank row above it, Number "1"
    // F6 on row 1 inserts a blank row above it, so the three rows become four and the new row
    // takes the bookmark.
    EXPECT_EQ(Array().RowCount(), 4);
    EXPECT_EQ(grid_->Bookmark(), 1);
    EXPECT_EQ(grid_->ColumnText(0), "1");
    EXPECT_EQ(grid_->Col(), 1);
    Type("W4");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows(), QStringList({"1 W4", "1 W1", "1 W2", "2 W3"}));
    // The commit ends insert mode.
    EXPECT_EQ(window_->InsertMode, 0);

    // Row 4 is now (2 W3), so F6 inserts above it and copies "1" from row 3, (1 W2).
    grid_->SetBookmark(4);
    Key(Qt::Key_F6);  // a later row: the Number of the row above
    EXPECT_EQ(grid_->ColumnText(0), "1");
    Type("W5");
    // Moving up also commits the inserted row.
    Key(Qt::Key_Up);
    EXPECT_EQ(Rows(), QStringList({"1 W4", "1 W1", "1 W2", "1 W5", "2 W3"}));

    SetRows({});
    // With no rows there is nothing to insert above, so F6 falls back to Add with Number "1".
    Key(Qt::Key_F6);  // an empty table: like Add, Number "1"
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started);
    EXPECT_EQ(grid_->ColumnText(0), "1");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(SpliceWindowTest, RowCommandsAskAndNeedAChosenRow) {
    {
        PromptScript prompts;  // activation clears the grid's focus mark
        QMdiSubWindow* sub = window_->SubWindow();
        // Turning the subwindow off and on again while a button holds the focus leaves GridFocused
        // false, so Ins and Del find no chosen row and only warn.
        area_->setActiveSubWindow(nullptr);
        window_->Button("cmdAdd")->setFocus();
        area_->setActiveSubWindow(sub);
        window_->Button("cmdAdd")->setFocus();
        ASSERT_FALSE(window_->GridFocused());
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Select row to insert new row above"),
                              MsgIcon::Exclamation, QStringLiteral("No Row Selected"));
        window_->Button("cmdInsert")->click();
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Select row to delete"),
                              MsgIcon::Exclamation, QStringLiteral("No Row Selected"));
        window_->Button("cmdDelete")->click();
        EXPECT_EQ(Array().RowCount(), 3);
    }
    grid_->setFocus();
    grid_->SetBookmark(2);
    ASSERT_TRUE(window_->GridFocused());
    ASSERT_FALSE(TableWindowState::Current().EditingInProcess);
    ASSERT_EQ(grid_->AddNewState(), TableGrid::AddNew::Off);
    ASSERT_EQ(grid_->Bookmark(), 2);
    ASSERT_EQ(grid_->Editor(), nullptr);
    {
        PromptScript prompts;
        // Cancel keeps all three rows; the OK below deletes the bookmarked row 2, (1 W2), and
        // marks the document modified.
        prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Delete Splice Record?"));
        Key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Array().RowCount(), 3);
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Splice Record?"));
        Key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Rows(), QStringList({"1 W1", "2 W3"}));
        EXPECT_TRUE(IsModified());
    }
    {
        PromptScript prompts;
        // Two rows picked on the row selectors, which turns the question into the plural
        // "Records".
        ClickSelector(1);
        ClickSelector(2, Qt::ControlModifier);
        prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Delete Splice Records?"));
        window_->cmdDelete_Click();
        EXPECT_EQ(Array().RowCount(), 2);
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Splice Records?"));
        window_->cmdDelete_Click();
        EXPECT_TRUE(Rows().isEmpty());
        // Once the last row is gone the grid sits on its add-new line.
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::On);
        window_->cmdDelete_Click();  // add-new line, empty table: nothing, no question
        // Ins on an empty table likewise runs with no box scripted.
        window_->cmdInsert_Click();
    }
    {
        PromptScript prompts;
        SetRows({{"1", "W1"}});
        prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Clear Splices Table?"));
        window_->ClearTable();
        // Cancel leaves the single row; OK below empties the array, and the view still shows one
        // row, the add-new line.
        EXPECT_EQ(Array().RowCount(), 1);
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Clear Splices Table?"));
        window_->ClearTable();
        EXPECT_EQ(Array().RowCount(), 0);
        EXPECT_EQ(grid_->model()->rowCount(), 1);
    }
    grid_->SetBookmark(1);
    // Ctrl+End is Add, which moves to the add-new line in the first column.
    Key(Qt::Key_End, Qt::ControlModifier);  // Add: the add-new line, first column
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::On);
    EXPECT_EQ(grid_->Col(), 0);
}

TEST_F(SpliceWindowTest, EscapeDropsEditsAndRemovesTheInsertedRow) {
    // An edit that was only typed and never committed; Esc must leave both the rows and the
    // modified flag as they were.
    EditCell(2, 1, "W6");
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_EQ(Rows(), QStringList({"1 W1", "1 W2", "2 W3"}));
    EXPECT_FALSE(IsModified());

    // Ins, a move away without typing, then Esc: exactly the rows it had before.
    grid_->SetBookmark(2);
    grid_->setFocus();
    // Ctrl+Insert puts a blank row above row 2, so there are four rows and insert mode is 1.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Array().RowCount(), 4);
    EXPECT_EQ(window_->InsertMode, 1);
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    // Moving away without typing leaves the blank row pending; Esc then removes it.
    grid_->SetBookmark(4);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows(), QStringList({"1 W1", "1 W2", "2 W3"}));
    EXPECT_EQ(window_->InsertMode, 0);
    EXPECT_FALSE(window_->InsertPending());
    // The rows match the old ones, yet the insert and its removal still leave the document marked
    // modified.
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

TEST_F(SpliceWindowTest, FocusLossAndCloseAskBeforeEditsAreLost) {
    // A separate focus target inside the MDI area, owned by the area through its parent.
    auto* other = new QLineEdit(area_.get());
    other->move(0, 560);
    other->show();
    struct Case {
        bool insert;
        bool close;
        MsgResult answer;
        QStringList rows;  // afterwards
        bool editing;
    } cases[] = {
        {false, false, MsgResult::Cancel, {"1 W1", "1 W2", "2 W3"}, true},
        {false, false, MsgResult::OK, {"1 W1", "1 W2", "2 W3"}, false},
        {true, false, MsgResult::OK, {"1 W1", "1 W2", "2 W3"}, false},
        {false, true, MsgResult::Cancel, {"1 W1", "1 W2", "2 W3"}, true},
        {true, true, MsgResult::OK, {"1 W1", " ", "1 W2", "2 W3"}, false},
    };
    // Cancel keeps the edit open; OK drops it, removing an inserted row on focus loss but leaving
    // the blank row in the array when the window is closed.
    for (const auto& c : cases) {
        // Reopens the window after a case whose confirmed close unloaded it.
        window_->Show();
        grid_->setFocus();
        grid_->SetBookmark(2);
        if (c.insert) {
            window_->cmdInsert_Click();
        } else {
            EditCell(2, 1, "W6");
        }
        ASSERT_TRUE(TableWindowState::Current().EditingInProcess);
        {
            PromptScript prompts;
            prompts.ExpectMessage(c.answer, QStringLiteral("New data will be lost."), std::nullopt,
                                  QStringLiteral("Editing in Process"));
            if (c.close) {
                window_->SubWindow()->close();
            } else {
                other->setFocus();
            }
        }
        EXPECT_EQ(Rows(), c.rows) << c.insert << c.close;
        EXPECT_EQ(TableWindowState::Current().EditingInProcess, c.editing) << c.insert << c.close;
        // Only a confirmed close unloads the window.
        EXPECT_EQ(window_->IsLoaded(), !(c.close && c.answer == MsgResult::OK));
        if (c.editing) {
            Key(Qt::Key_Escape);
        }
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
        // Restores the seeded rows so every case starts from the same table.
        SetRows({{"1", "W1"}, {"1", "W2"}, {"2", "W3"}});
    }
}

// A scripted box that takes the focus while it is up, as a real one does.
class FocusTakingPrompts : public PromptScript {
public:
    explicit FocusTakingPrompts(QWidget& taker) : taker_(taker) {}
    // Moves the focus to the taker before giving the scripted answer, and records whether the
    // taker really got it, so a test can rule out a box that never took the focus.
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        taker_.setFocus();
        tookFocus_ = taker_.hasFocus();
        return PromptScript::ShowMessage(request);
    }
    bool TookFocus() const { return tookFocus_; }

private:
    QWidget& taker_;
    bool tookFocus_ = false;
};

// The focus the grid loses to a box is no leaving of the window: the open edit asks nothing,
// and stays open. So for a cell check's box, and for any other box of the program.
TEST_F(SpliceWindowTest, ABoxTakingTheFocusAsksNothing) {
    auto* other = new QLineEdit(area_.get());
    other->move(0, 560);
    other->show();
    {
        FocusTakingPrompts prompts(*other);
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Valid value must be entered!"),
                              std::nullopt, QStringLiteral("VORN Error - 12"));
        // An empty Wire fails with code 12, and its box takes the focus away from the grid.
        EditCell(2, 1, "");
        Key(Qt::Key_Tab);
        EXPECT_TRUE(prompts.TookFocus());
        ASSERT_EQ(prompts.Boxes().size(), 1u);  // no "New data will be lost."
    }
    // With both boxes gone, the edit is still open: losing the focus to a box did not count as
    // leaving the window.
    EXPECT_FALSE(PromptsUp::Any());
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    {
        FocusTakingPrompts prompts(*other);
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Another window's box"));
        // A box raised from elsewhere in the program, not by a cell check.
        MsgBox(QStringLiteral("Another window's box"));
        EXPECT_TRUE(prompts.TookFocus());
        ASSERT_EQ(prompts.Boxes().size(), 1u);  // no "New data will be lost."
    }
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    // Hands the focus back first so that Esc reaches the grid.
    grid_->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_EQ(Rows(), QStringList({"1 W1", "1 W2", "2 W3"}));
}

TEST_F(SpliceWindowTest, CopyPasteKeepsTheSelectionOrder) {
    // Row 5's wire is padded with spaces, and the copy must trim them.
    SetRows({{"1", "W1"}, {"2", "W2"}, {"3", "W3"}, {"4", "W4"}, {"5", " W5 "}});
    // Rows are picked as 5 and then 2, and the buffer keeps that click order.
    ClickSelector(5);
    ClickSelector(2, Qt::ControlModifier);
    window_->CopyLines();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'), "$CopyData~7~4~5~W5~2~W2~~");

    // On the add-new line the rows are appended; elsewhere they go above the current row.
    window_->cmdAdd_Click();
    window_->PasteLines();
    EXPECT_EQ(Rows().mid(5), QStringList({"5 W5", "2 W2"}));
    SetRows({{"1", "W1"}, {"3", "W3"}});
    // A hand-written buffer pasted with the bookmark on row 2, so both rows go above (3 W3).
    TableWindowState::Current().CopyBuffer = QString("$CopyData~7~4~2~W2~2~W4~~").split('~');
    grid_->SetBookmark(2);
    window_->PasteLines();
    EXPECT_EQ(Rows(), QStringList({"1 W1", "2 W2", "2 W4", "3 W3"}));
    EXPECT_TRUE(IsModified());
}

TEST_F(SpliceWindowTest, PasteStopsAtTheFirstRefusedRow) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Number must be"), std::nullopt,
                          QStringLiteral("VORN Error - 14"));
    // The second buffered row has Number 0, which fails the minimum-of-1 check with code 14, so (6
    // W6) is never pasted.
    TableWindowState::Current().CopyBuffer = QString("$CopyData~7~6~4~W4~0~W5~6~W6~~").split('~');
    window_->cmdAdd_Click();
    window_->PasteLines();
    // The refused row stays for the user to mend, as the row being typed (the table holds it
    // blank until it passes); the row after it is not pasted.
    EXPECT_EQ(ShownRows(2), QStringList({"1 W1", "1 W2", "2 W3", "4 W4", "0 W5"}));
    // In the array the refused row is still blank, while the view shows the text waiting to be
    // mended.
    EXPECT_EQ(Rows().last(), " ");
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    EXPECT_EQ(grid_->Bookmark(), 5);
    EXPECT_EQ(grid_->Col(), 0);
}

TEST_F(SpliceWindowTest, DeleteLinesTakesEverySelectedRow) {
    // 5001 rows numbered 1 to 5001 in the Number column, so the selectors can reach rows past
    // 4096.
    Splices()->ReDimGrid(5001, CSpliceTable::kColumns);
    for (int r = 1; r <= 5001; ++r) Array().Set(r, 0, Variant(QString::number(r)));
    grid_->SelectorClicked(5000, Qt::NoModifier);
    grid_->SelectorClicked(4999, Qt::ControlModifier);
    grid_->SelectorClicked(3, Qt::ControlModifier);
    window_->DeleteLines();
    // Rows 3, 4999 and 5000 go, leaving 4998; row 3 now holds Number 4, and the last row holds
    // 5001.
    ASSERT_EQ(Array().RowCount(), 4998);
    EXPECT_EQ(Array().At(3, 0).ToString(), "4");
    EXPECT_EQ(Array().At(4998, 0).ToString(), "5001");
}

TEST_F(SpliceWindowTest, AFullTableTakesNoRowFromAddOrPaste) {
    // The array is already at the limit, so both Add and Paste must stop at the full-table box.
    Splices()->ReDimGrid(int16_t(kMaxTableRows), CSpliceTable::kColumns);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("the most it can hold"));
    window_->cmdAdd_Click();
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("the most it can hold"));
    TableWindowState::Current().CopyBuffer = QString("$CopyData~7~2~4~W4~~").split('~');
    grid_->SetBookmark(1);
    window_->PasteLines();
    // Neither command added a row.
    EXPECT_EQ(Array().RowCount(), kMaxTableRows);
}

TEST_F(SpliceWindowTest, AnotherWindowsEditBlocksRowCommandKeys) {
    EditCell(2, 1, "W6");  // an edit open in the Splices window
    // Marks the shared editing state, which every table window reads.
    SetEditingInProcess(true);
    frmSpliceTable second;  // another window over a table of its own
    CSpliceTable table;
    table.ReDimGrid(2, CSpliceTable::kColumns);
    second.SetParentTable(&table);
    second.Show();
    second.Grid()->setFocus();
    second.Grid()->SetBookmark(1);
    // With another window's edit open, Ctrl+End in this window does nothing: the bookmark stays on
    // row 1 and no add-new row is started.
    QTest::keyClick(second.Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(second.Grid()->Bookmark(), 1);
    EXPECT_EQ(second.Grid()->AddNewState(), TableGrid::AddNew::Off);
    // The second window is unloaded before Esc ends the first window's edit.
    second.Unload();
    Key(Qt::Key_Escape);
}

TEST_F(SpliceWindowTest, TeardownUnloadsWithoutAsking) {
    EXPECT_FALSE(HeadlessMainWindow::Installed().Announced.isEmpty());
    QPointer<QMdiSubWindow> sub = window_->SubWindow();
    // No PromptScript is active, so destroying the table must close the window without asking
    // anything.
    main_->SpliceTable->Destroy();  // the model's teardown: no question, no window left
    // Runs the pending deferred deletes so the QPointer can see that the subwindow is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}

}  // namespace

#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/DocumentAnnouncer.h"
#include "platform/MessageReport.h"

namespace {

// Views are never stale: grids over the Fixture and Pins tables show what the fixture
// generation writes at once, with no re-bind by hand.
TEST_F(SpliceWindowTest, GridsShowGeneratedFixtureRowsAtOnce) {
    // One connector, J1, for the pins and the fixture generation to refer to.
    CConnectorTable& connectors = *main_->ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 2, 0, 0, 0, "", 0, 0);
    CPinTable& pins = *main_->PinTable;
    CFixtureTable& fixture = *main_->FixtureTable;
    TableGrid fixtureGrid;
    fixtureGrid.SetColumns({{"Test Point", 0}, {"Connector", 1}, {"Pin", 2}});
    // Both grids are bound before any rows exist, so every row that appears later reaches them
    // through the arrays alone.
    fixtureGrid.Bind(&fixture.gridarray);
    TableGrid pinGrid;
    pinGrid.SetColumns({{"Connector", 0}, {"Pin", 1}});
    pinGrid.Bind(&pins.gridarray);
    pins.ReDimGrid(2, pins.gridColumns);
    pins.AddRecord_v1(1, "J1", "1", "(none)", 0, 0);
    pins.AddRecord_v1(2, "J1", "2", "(none)", 0, 0);
    // Two pins plus the add-new line, shown with no re-bind.
    EXPECT_EQ(pinGrid.model()->rowCount(), 3);
    EXPECT_EQ(pinGrid.model()->index(1, 1).data().toString(), "2");

    // The generation reads its starting test point from this parameter.
    State().ParamList().SetVal(QStringLiteral("AutoStartTestPoint"), Variant("0-000"));
    MessageReport report;
    fixture.AutoGen(report);
    report.Show();
    ASSERT_GT(fixture.gridarray.RowCount(), 0);
    // One view row per generated array row, plus the add-new line.
    EXPECT_EQ(fixtureGrid.model()->rowCount(), fixture.gridarray.RowCount() + 1);
    // Array row r is view row r-1, and the Connector column must match in each row.
    for (int r = 1; r <= fixture.gridarray.RowCount(); ++r) {
        EXPECT_EQ(fixtureGrid.model()->index(r - 1, 1).data().toString(),
                  fixture.gridarray.At(r, 1).ToString());
    }
}

}  // namespace
