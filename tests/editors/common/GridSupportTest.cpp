/*
 * Tests for the grid support behind table windows, on headless forms whose grids record their
 * calls in `Calls`. GridKeyPress and DetailKeyPress filter a typed key against a column's
 * definition. InsertGridRow adds an empty row above the current one and, in the sequence table,
 * renumbers the steps and moves jump targets. SaveDetailToGrid turns a detail dialog's texts into
 * a new row. Both refuse once a table holds 32767 rows. Each test starts from a document with MAIN
 * and Tab2, with MAIN selected.
 */
#include <gtest/gtest.h>

#include "HeadlessDetailForm.h"
#include "HeadlessTableForm.h"
#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modGridSupport.h"
#include "model/CConnectorTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

class GridSupportTest : public ModelTest {
protected:
    // MAIN is made the current netlist after the document is built, before each test.
    void SetUp() override {
        ModelTest::SetUp();
        main_ = NewDocument({QStringLiteral("Tab2")});
        QString name = QStringLiteral("MAIN");
        SelectNetlist(name);
    }
    std::shared_ptr<CNetList> main_;
};

TEST_F(GridSupportTest, GridKeyPressUsesTheColumnAndTheTextWithoutSelection) {
    HeadlessTableForm* form = FormOf(main_->SpliceTable.get());
    // The wire column holds 12 characters.
    PromptScript prompts;
    // A code of 16 refuses the key and returns key 0, while a code of 0 passes the key back.
    // Twelve characters plus the key would be 13, so it is refused; eleven plus the key fits.
    KeyDecision result =
        GridKeyPress(*form, CSpliceTable::colWire, QStringLiteral("ABCDEFGHIJKL"), u'x');
    EXPECT_EQ(result.code, 16);
    EXPECT_EQ(result.key, 0);
    result = GridKeyPress(*form, CSpliceTable::colWire, QStringLiteral("ABCDEFGHIJK"), u'x');
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.key, u'x');

    // Sequence and Netlist columns have no definition: the key is not filtered.
    result = GridKeyPress(*form, CSpliceTable::colSequence, QString(), u'~');
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.key, u'~');
    // Only the refused key of the three beeped.
    EXPECT_EQ(prompts.BeepCount(), 1);
}

// With "12" in field 1, 'a' is refused and '3' accepted. Once "123" fills its length, '4' is
// refused too.
TEST_F(GridSupportTest, DetailKeyPress) {
    CConnectorTable* connectors = main_->ConnectorTable.get();
    auto* dialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(connectors));
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(1, QStringLiteral("12"));
    PromptScript prompts;
    EXPECT_EQ(DetailKeyPress(*dialog, 1, u'a').code, 16);  // pins: digits only
    EXPECT_EQ(DetailKeyPress(*dialog, 1, u'3').code, 0);
    dialog->SetText(1, QStringLiteral("123"));
    EXPECT_EQ(DetailKeyPress(*dialog, 1, u'4').code, 16);   // length 3
    EXPECT_EQ(DetailKeyPress(*dialog, 7, u'z').key, u'z');  // no such definition
}

// Six steps: a message, a netlist, jumps to 5, 3 and 2, and a jump whose target is no number.
void FillSequence(CNetList& main) {
    // Three command definitions are stored, their names padded with blanks to 15 characters. The
    // steps spell their commands in mixed case and one with blanks around it, so matching is shown
    // to ignore both.
    CSystemSequenceTable* list = main.SequenceListTable.get();
    list->ReDimGrid(3, list->gridColumns);
    list->AddRecord_v1(1, QStringLiteral("GOTO           "), "", QStringLiteral("3"), "1", "1024",
                       "", "");
    list->AddRecord_v1(2, QStringLiteral("MESSAGE        "), "", QStringLiteral("4"), "0", "1023",
                       "", "");
    list->AddRecord_v1(3, QStringLiteral("NETLIST        "), "", QStringLiteral("2"), "", "", "",
                       "");
    CSequenceTable* sequence = main.SequenceTable.get();
    sequence->ReDimGrid(6, sequence->gridColumns);
    const char* commands[] = {"MESSAGE", "netlist", "goto", "GOTO", " goto ", "GOTO"};
    const char* parameters[] = {"7", "TAB2", "5", "3", "2", "LOOP"};
    for (int r = 1; r <= 6; ++r) {
        sequence->gridarray.Set(r, CSequenceTable::colStep, Variant(int16_t(r)));
        sequence->gridarray.Set(r, CSequenceTable::colCommand, Variant(commands[r - 1]));
        sequence->gridarray.Set(r, CSequenceTable::colParameter, Variant(parameters[r - 1]));
    }
}

// The current row is 3, so the new empty row becomes row 3 and the steps read 1 to 7 again. Jumps
// to 5 and 3 become 6 and 4. The jump to 2 stays, and "LOOP", being no number, is untouched.
TEST_F(GridSupportTest, InsertIntoTheSequenceRenumbersAndMovesTargets) {
    FillSequence(*main_);
    CSequenceTable* sequence = main_->SequenceTable.get();
    HeadlessTableForm* form = FormOf(sequence);
    form->HeadGrid().Current = 3;
    ASSERT_TRUE(InsertGridRow(*form));

    const RecordArray& rows = sequence->gridarray;
    ASSERT_EQ(rows.RowCount(), 7);
    const int steps[] = {1, 2, 3, 4, 5, 6, 7};
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(rows.At(r, CSequenceTable::colStep), Variant(int16_t(steps[r - 1]))) << r;
    }
    EXPECT_TRUE(rows.At(3, CSequenceTable::colCommand).IsEmpty());  // the new empty row
    VariantError e;
    // Jumps to 3 or later move on by one; a jump to 2 stays; other commands keep theirs.
    EXPECT_EQ(rows.At(1, CSequenceTable::colParameter).ToString(&e), "7");  // message
    EXPECT_EQ(rows.At(2, CSequenceTable::colParameter).ToString(&e), "TAB2");
    EXPECT_EQ(rows.At(4, CSequenceTable::colParameter).ToString(&e), "6");     // goto 5
    EXPECT_EQ(rows.At(5, CSequenceTable::colParameter).ToString(&e), "4");     // GOTO 3
    EXPECT_EQ(rows.At(6, CSequenceTable::colParameter).ToString(&e), "2");     // goto 2
    EXPECT_EQ(rows.At(7, CSequenceTable::colParameter).ToString(&e), "LOOP");  // not a number

    // After the insert the form is in insert mode, the document is modified, and editing begins at
    // row 3, column 0.
    EXPECT_EQ(form->InsertMode, 1);
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(form->HeadGrid().CurrentRow(), 3);
    EXPECT_EQ(form->HeadGrid().Column, 0);
    EXPECT_TRUE(form->HeadGrid().Editing);
    EXPECT_TRUE(form->HeadGrid().Calls.contains(QStringLiteral("BeginEdit:3,0")));
}

// The splices are inserted above row 1, so the old rows move down unchanged to rows 2 and 3 and
// the new row's four columns are empty.
TEST_F(GridSupportTest, InsertIntoAnotherTableMovesNoValues) {
    CSpliceTable* splices = main_->SpliceTable.get();
    splices->ReDimGrid(2, splices->gridColumns);
    splices->AddRecord_v1(1, 1, QStringLiteral("W1"), 10, 0);
    splices->AddRecord_v1(2, 2, QStringLiteral("W2"), 20, 0);
    HeadlessTableForm* form = FormOf(splices);
    form->HeadGrid().ShowRow(1);
    ASSERT_TRUE(InsertGridRow(*form));
    EXPECT_EQ(splices->gridarray.RowCount(), 3);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(splices->gridarray.At(1, c).IsEmpty());
    EXPECT_EQ(splices->gridarray.At(2, 0), Variant(int16_t(1)));
    EXPECT_EQ(splices->gridarray.At(3, 1), Variant(QStringLiteral("W2")));

    form->HeadGrid().ShowRow(0);  // the add-new line: nothing to insert above
    EXPECT_FALSE(InsertGridRow(*form));
    EXPECT_EQ(splices->gridarray.RowCount(), 3);
}

// KeepRowInView is called only while an insert is pending, and with the inserted row (4) rather
// than the current one (6). With InsertMode back at 0 nothing is called.
TEST_F(GridSupportTest, KeepInsertRowInView) {
    CSpliceTable* splices = main_->SpliceTable.get();
    splices->ReDimGrid(5, splices->gridColumns);
    HeadlessTableForm* form = FormOf(splices);
    HeadlessGrid& grid = form->HeadGrid();
    KeepInsertRowInView(*form);  // no insert: nothing, no failure
    EXPECT_TRUE(grid.Calls.isEmpty());
    grid.Current = 4;
    ASSERT_TRUE(InsertGridRow(*form));
    grid.Current = 6;
    grid.Calls.clear();
    KeepInsertRowInView(*form);
    EXPECT_EQ(grid.Calls, QStringList{"KeepRowInView:4"});
    form->InsertMode = 0;
    grid.Calls.clear();
    KeepInsertRowInView(*form);
    EXPECT_TRUE(grid.Calls.isEmpty());
}

// The wire table held one row, so the dialog's texts become row 2. Only the first three texts are
// used; column 3 stays empty and the last column gets int16 1.
TEST_F(GridSupportTest, SaveDetailToGrid) {
    std::shared_ptr<CNetList> tab2 = GetNetlist(QStringLiteral("Tab2"));
    CWireTable* wires = tab2->WireTable.get();
    wires->ReDimGrid(1, wires->gridColumns);
    auto* wireDialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(wires));
    wireDialog->Texts = {QStringLiteral("W9"), QStringLiteral("RED"), QStringLiteral("(none)"),
                         QStringLiteral("x"),  QStringLiteral("y"),   QStringLiteral("z")};
    SaveDetailToGrid(*wireDialog);
    ASSERT_EQ(wires->gridarray.RowCount(), 2);
    EXPECT_EQ(wires->gridarray.At(2, 0), Variant(QStringLiteral("W9")));
    EXPECT_EQ(wires->gridarray.At(2, 1), Variant(QStringLiteral("RED")));
    EXPECT_EQ(wires->gridarray.At(2, 2), Variant(QStringLiteral("(none)")));
    EXPECT_TRUE(wires->gridarray.At(2, 3).IsEmpty());  // Sequence stays empty
    EXPECT_EQ(wires->gridarray.At(2, 4), Variant(int16_t(1)));

    // The connector table starts with no rows, so the texts become row 1 in columns 0-5, column 6
    // stays empty and column 7 gets int16 1.
    CConnectorTable* connectors = tab2->ConnectorTable.get();
    auto* connectorDialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(connectors));
    connectorDialog->Texts = {"J1", "12", "0", "1", "5", "A1"};
    SaveDetailToGrid(*connectorDialog);
    ASSERT_EQ(connectors->gridarray.RowCount(), 1);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(connectors->gridarray.At(1, c), Variant(connectorDialog->Texts[c])) << c;
    }
    EXPECT_TRUE(connectors->gridarray.At(1, 6).IsEmpty());
    EXPECT_EQ(connectors->gridarray.At(1, 7), Variant(int16_t(1)));
}

TEST_F(GridSupportTest, AFullTableTakesNoFurtherRow) {
    // Row numbers are 16-bit: a 32768th row would wrap the step numbers of the sequence and
    // make every save of the document fail.
    const QString full = QStringLiteral("already holds 32767 rows");
    CSequenceTable* sequence = main_->SequenceTable.get();
    {
        // The table is filled inside NotAnEdit so the document is not modified. IsModified then
        // stays false only if the refused insert changed nothing.
        const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());  // the full table as read
        sequence->ReDimGrid(32767, sequence->gridColumns);
        sequence->gridarray.Set(32767, CSequenceTable::colStep, Variant(int16_t(32767)));
    }
    HeadlessTableForm* form = FormOf(sequence);
    form->HeadGrid().ShowRow(32767);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, full, MsgIcon::Exclamation);
    EXPECT_FALSE(InsertGridRow(*form));
    EXPECT_EQ(sequence->gridarray.RowCount(), 32767);
    EXPECT_EQ(sequence->gridarray.At(32767, CSequenceTable::colStep), Variant(int16_t(32767)));
    EXPECT_EQ(form->InsertMode, 0);
    EXPECT_FALSE(IsModified());

    // The add-new dialog of a full table adds nothing and answers "not added".
    CWireTable* wires = main_->WireTable.get();
    wires->ReDimGrid(32767, wires->gridColumns);
    auto* dialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(wires));
    ASSERT_NE(dialog, nullptr);
    // OnShow answers the dialog with "OK", as if confirmed. At 32767 rows, both SaveDetailToGrid
    // and ShowDetail still show the box and add no row.
    dialog->OnShow = [](HeadlessDetailForm& d) { d.ResultText = QStringLiteral("OK"); };
    prompts.ExpectMessage(MsgResult::OK, full, MsgIcon::Exclamation);
    EXPECT_FALSE(SaveDetailToGrid(*dialog));
    prompts.ExpectMessage(MsgResult::OK, full, MsgIcon::Exclamation);
    EXPECT_EQ(ShowDetail(*wires, QStringLiteral("W9")), DetailResult::Cancelled);
    EXPECT_EQ(wires->gridarray.RowCount(), 32767);

    // One row below the limit both still work.
    wires->ReDimGrid(32766, wires->gridColumns);
    // At 32766 rows, ShowDetail adds the row and the sequence insert gives the new last row step
    // 32767.
    EXPECT_EQ(ShowDetail(*wires, QStringLiteral("W9")), DetailResult::Added);
    EXPECT_EQ(wires->gridarray.RowCount(), 32767);
    sequence->ReDimGrid(32766, sequence->gridColumns);
    form->HeadGrid().ShowRow(32766);
    EXPECT_TRUE(InsertGridRow(*form));
    EXPECT_EQ(sequence->gridarray.At(32767, CSequenceTable::colStep), Variant(int16_t(32767)));
}

// OK means not cancelled and Cancel means cancelled, and the box offers exactly OK and Cancel.
// IsNotGreater(a, b) is true when a is at most b, including equal values.
TEST_F(GridSupportTest, ConfirmDeleteAndIsNotGreater) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Splice Record?"));
    EXPECT_FALSE(ConfirmDelete(QStringLiteral("Delete Splice Record?")).Cancelled());
    prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Delete Splice Record?"));
    EXPECT_TRUE(ConfirmDelete(QStringLiteral("Delete Splice Record?")).Cancelled());
    EXPECT_EQ(prompts.Boxes().back().buttons, MsgButtons::OKCancel);

    EXPECT_TRUE(IsNotGreater(3, 3));
    EXPECT_FALSE(IsNotGreater(4, 3));
}

}  // namespace
