#include <gtest/gtest.h>

#include "MainTableTestSupport.h"
#include "model/CConnectorTable.h"
#include "model/CReverseTable.h"
#include "model/modValidation.h"

namespace {

class ReverseTableTest : public MainTableTest {
protected:
    void SetUp() override {
        MainTableTest::SetUp();
        FillColumn(*Main().ConnectorTable, CConnectorTable::colConnector, {"J1", "J2"});
        pairs_ = Main().ReverseTable.get();
        // Row 1: pair 5 joins J1/1 to J2/1.
        Fill(*pairs_, {{int16_t(5), "J1", "1", "J2", "1", "1", int16_t(0)}});
    }

    // The cell check as the window calls it, with the rest of the row as edited.
    int32_t Check(int32_t col, const QStringList& row, const Variant& editedRow = Variant(),
                  int16_t options = 1) {
        const CReverseTable::Context context =
            CReverseTable::RowContext(col, row[1], row[2], row[3], row[4]);
        const int32_t code = pairs_->CheckField(
            col, Variant(row[col]), options, editedRow, Variant(context.ownConnector),
            Variant(context.otherConnector), Variant(context.otherPin));
        pairs_->Refusals().Show();  // as the window that asked shows them
        return code;
    }

    CReverseTable* pairs_ = nullptr;
};

TEST_F(ReverseTableTest, RulesOfEachColumn) {
    struct Case {
        int32_t col;
        QStringList row;
        Variant editedRow;
        int32_t code;
    };
    const Case cases[] = {
        {0, {"5", "J1", "2", "J2", "2"}, Variant(), 11},           // pair 5 exists
        {0, {"5", "J1", "1", "J2", "1"}, Variant(int16_t(1)), 0},  // its own row
        {0, {"5", "J1", "2", "J2", "2"}, Variant::Null(), 11},     // Null leaves no row out
        {0, {"6", "J1", "2", "J2", "2"}, Variant(), 0},
        {0, {"0", "J1", "2", "J2", "2"}, Variant(), 14},
        {0, {"1000", "J1", "2", "J2", "2"}, Variant(), 15},
        {1, {"6", "J1", "2", "J2", "2"}, Variant(), 0},
        {1, {"6", "J3", "2", "J2", "2"}, Variant(), 30},
        {1, {"6", "j1", "2", "J2", "2"}, Variant(), 30},             // exact comparison
        {1, {"6", "", "2", "J2", "2"}, Variant(), 30},               // 30 replaces 12
        {3, {"6", "J1", "2", "ABCDEFGHIJKLM", "2"}, Variant(), 30},  // and replaces 10
        {3, {"6", "J1", "2", "J2", "2"}, Variant(), 0},
        // Pin 1: an end is compared with the first ends of the other rows only.
        {2, {"6", "J1", "1", "J1", "7"}, Variant(), 36},
        {2, {"5", "J1", "1", "J2", "1"}, Variant(int16_t(1)), 0},
        {2, {"6", "J2", "1", "J1", "7"}, Variant(), 0},   // row 1's second end, other side
        {2, {"6", "J1", "5", "J1", "5"}, Variant(), 36},  // joins a pin to itself
        {2, {"6", "J1", "5", "J1", "6"}, Variant(), 0},
        {2, {"6", "J1", "", "J1", "6"}, Variant(), 12},
        // Pin 2: the field rule only.
        {4, {"6", "J1", "7", "J2", "1"}, Variant(), 0},  // row 1's second end
        {4, {"6", "J2", "7", "J1", "1"}, Variant(), 0},
        {4, {"6", "J1", "5", "J1", "5"}, Variant(), 0},
        {4, {"6", "J1", "5", "J1", "", "x"}, Variant(), 12},
        {5, {"6", "J1", "5", "J1", "6", "x"}, Variant(), 0},  // no definition
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.col, c.row, c.editedRow), c.code)
            << c.col << " " << c.row.join('/').toStdString();
    }
}

TEST_F(ReverseTableTest, ConnectorRuleCountsAsBrokenWithoutANetlist) {
    // A table without an owner, with MAIN (which has J1) current.
    CReverseTable orphan;
    EXPECT_EQ(orphan.CheckField(1, Variant("J1"), 1), 30);
}

TEST_F(ReverseTableTest, BoxOnlyWhenAsked) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("No Duplicate Connector/Pin Designations!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 36"));
    EXPECT_EQ(Check(2, {"6", "J1", "1", "J2", "9"}, Variant(), 0), 36);
    EXPECT_EQ(Check(2, {"6", "J1", "1", "J2", "9"}, Variant(), 1), 36);
}

TEST_F(ReverseTableTest, RowCheckHandsEachColumnTheRestOfTheRow) {
    int32_t errCol = -1;
    EditRow({"6", "J1", "5", "J1", "6", "", ""});
    EXPECT_EQ(pairs_->CheckRecord(edited_, errCol, 0), 0);

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("No Duplicate Connector/Pin Designations!"));
    EditRow({"6", "J1", "5", "J1", "5", "", ""});
    EXPECT_EQ(pairs_->CheckRecord(edited_, errCol, 0), 36);
    pairs_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, CReverseTable::colPin1);

    // Pin 2 has no pair test: J2/1, row 1's second end, may be taken again.
    EditRow({"6", "J1", "9", "J2", "1", "", ""});
    EXPECT_EQ(pairs_->CheckRecord(edited_, errCol, 0), 0);
    pairs_->Refusals().Show();  // as the window that asked shows them

    // Row 1 re-checked as stored.
    EditRow({"5", "J1", "1", "J2", "1", "1", "0"});
    EXPECT_EQ(pairs_->CheckRecord(edited_, errCol, 0, Variant(int16_t(1))), 0);
    pairs_->Refusals().Show();  // as the window that asked shows them
}

// A table whose Pin 1 rule warns with 120, as a pin-table lookup would.
class WarningReverseTable : public CReverseTable {
protected:
    void FieldRules(FieldCheck& check) override {
        CReverseTable::FieldRules(check);
        if (check.fld == colPin1 && check.code == 0) check.code = ValidationCode::PinNotInPinTable;
    }
};

TEST_F(ReverseTableTest, WarningIsNeverBoxedAndCountsAsZeroInTheRowCheck) {
    WarningReverseTable table;
    table.setNetlist(&Main());  // its rules consult MAIN's connectors
    PromptScript prompts;       // no box
    EXPECT_EQ(table.CheckField(CReverseTable::colPin1, Variant("3"), 0, Variant(), Variant("J1"),
                               Variant("J2"), Variant("4")),
              120);
    table.Refusals().Show();  // as the window that asked shows them
    EditRow({"6", "J1", "3", "J2", "4", "", ""});
    int32_t errCol = -1;
    EXPECT_EQ(table.CheckRecord(edited_, errCol, 0), 0);
    table.Refusals().Show();  // as the window that asked shows them
}

TEST_F(ReverseTableTest, AddRecordTrimsAndKeepsTheSequenceAsText) {
    pairs_->ReDimGrid(2, pairs_->gridColumns);
    EXPECT_TRUE(pairs_->AddRecord_v1(2, 9, QStringLiteral(" J1 "), QStringLiteral("1 "),
                                     QStringLiteral(" J2"), QStringLiteral(" 2"), 42, 3));
    const std::vector<Variant> expected = {Variant(int16_t(9)), Variant("J1"), Variant("1"),
                                           Variant("J2"),       Variant("2"),  Variant("42"),
                                           Variant(int16_t(3))};
    EXPECT_EQ(pairs_->gridarray.Row(2), expected);
    EXPECT_FALSE(pairs_->AddRecord_v1(3, 9, "J1", "1", "J2", "2", 42, 3));
}

}  // namespace
