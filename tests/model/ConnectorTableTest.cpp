/*
 * Tests the current netlist's connector table: its eight-column grid with six field definitions,
 * and how AddRecord_v1 trims texts and keeps integer kinds. It also covers the field and record
 * check codes, the SwitchType parameter that lifts the length limits, the reading of a connector's
 * maximum pin count, and numeric formatting by column definition.
 */
#include "ConnTestSupport.h"
#include "PromptScript.h"
#include "model/CConnectorTable.h"
#include "model/CSwitchesTable.h"

namespace {

class ConnectorTableTest : public ConnTest {
protected:
    CConnectorTable& Connectors() { return *Net().ConnectorTable; }
};

TEST_F(ConnectorTableTest, NewTableHasEightColumnsAndNoRows) {
    EXPECT_EQ(Connectors().gridColumns, 8);
    EXPECT_EQ(Connectors().gridarray.RowCount(), 0);
    EXPECT_EQ(Connectors().FieldDefs.Count(), 6);
}

TEST_F(ConnectorTableTest, AddRecordTrimsTheTextsAndStoresTheNumbers) {
    Connectors().ReDimGrid(1, Connectors().gridColumns);
    // Text arguments are trimmed; column 6 is stored as a Long, so 70000 survives, while columns 1
    // and 7 are stored as Integer.
    EXPECT_TRUE(Connectors().AddRecord_v1(1, "  J1 ", 12, 2, 3, 127, " A1 ", 70000, 4));
    EXPECT_EQ(Cell(Connectors(), 1, 0), "J1");
    EXPECT_EQ(Connectors().gridarray.At(1, 1).type(), Variant::Type::Integer);
    EXPECT_EQ(Cell(Connectors(), 1, 4), "127");
    EXPECT_EQ(Cell(Connectors(), 1, 5), "A1");
    EXPECT_EQ(Connectors().gridarray.At(1, 6).type(), Variant::Type::Long);
    EXPECT_EQ(Cell(Connectors(), 1, 6), "70000");
    EXPECT_EQ(Connectors().gridarray.At(1, 7).type(), Variant::Type::Integer);
    EXPECT_FALSE(Connectors().AddRecord_v1(2, "J2", 1, 0, 0, 0, "", 0, 0))
        << "row 2 does not exist";
}

TEST_F(ConnectorTableTest, FieldCheckCodes) {
    Fill(Connectors(), {{"J1", int16_t(4)}, {"P2", int16_t(8)}});
    // Column 0 is the name: unique by exact case, not blank, and 13 characters are too many.
    // Column 1 must be numeric, with -1 giving 14 and 1000 giving 15. Columns 2, 3 and 4 allow
    // empty but refuse 129, 16 and 128. Seven characters are too many for column 5, and columns 6
    // and 7 are not checked.
    const RowFieldCase cases[] = {
        {0, "J1", {}, 11},   {0, "J1", int16_t(1), 0}, {0, "j1", {}, 0},
        {0, "", {}, 12},     {0, "   ", {}, 12},       {0, "ABCDEFGHIJKLM", {}, 10},
        {1, "", {}, 13},     {1, "x", {}, 13},         {1, "-1", {}, 14},
        {1, "1000", {}, 15}, {1, "999", {}, 0},        {2, "", {}, 0},
        {2, "129", {}, 15},  {2, "128", {}, 0},        {3, "", {}, 0},
        {3, "16", {}, 15},   {4, "", {}, 0},           {4, "128", {}, 15},
        {4, "127", {}, 0},   {5, "", {}, 0},           {5, "ABCDEFG", {}, 10},
        {6, "junk", {}, 0},  {7, "junk", {}, 0},
    };
    ExpectFieldCodes(Connectors(), cases);
}

TEST_F(ConnectorTableTest, LengthIsNotTestedWithCommonPerSwitch) {
    // SwitchType 3 lifts the length checks on both column 0 and column 5.
    SetParam("SwitchType", 3);
    EXPECT_EQ(Connectors().CheckField(0, Variant("ABCDEFGHIJKLM"), 1), 0);
    EXPECT_EQ(Connectors().CheckField(5, Variant("ABCDEFG"), 1), 0);
}

TEST_F(ConnectorTableTest, BoxOnlyWhenAsked) {
    Fill(Connectors(), {{"J1", int16_t(4)}});
    // Options 1 returns the code without queuing a box; options 0 queues one.
    EXPECT_EQ(Connectors().CheckField(0, Variant("J1"), 1), 11);  // no box
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Value already Exists! Enter a unique value.",
                          MsgIcon::None, "VORN Error - 11");
    EXPECT_EQ(Connectors().CheckField(0, Variant("J1"), 0), 11);
    Connectors().Refusals().Show();  // as the window that asked shows them
}

TEST_F(ConnectorTableTest, RecordCheckAnswersTheFirstFailingColumn) {
    Fill(Connectors(), {{"J1", int16_t(4)}});
    int32_t errCol = -1;
    EditRow({"J2", "", "200", "", "", "", "", ""});
    // Column 1 fails first with 13 before column 2's 200 is looked at; once column 1 is valid, the
    // 200 gives 15.
    EXPECT_EQ(Connectors().CheckRecord(edited_, errCol, 1, Variant()), 13);
    EXPECT_EQ(errCol, 1);
    EditRow({"J2", "3", "200", "", "", "", "", ""});
    EXPECT_EQ(Connectors().CheckRecord(edited_, errCol, 1, Variant()), 15);
    EXPECT_EQ(errCol, 2);
    errCol = -1;
    EditRow({"J1", "3", "", "", "", "", "x", "y"});
    // Row 1's own name is no duplicate, and columns 6 and 7 accept any text.
    EXPECT_EQ(Connectors().CheckRecord(edited_, errCol, 1, Variant(int16_t(1))), 0);
    EXPECT_EQ(errCol, -1);
}

TEST_F(ConnectorTableTest, MaxPinsOfTheFirstRowNamedExactly) {
    // Two rows named J1, then rows whose pin count is missing, non-numeric and stored as text.
    Fill(Connectors(),
         {{"J1", int16_t(12)}, {"J1", int16_t(20)}, {"J3"}, {"J4", "lots"}, {"J5", "7"}});
    bool ok = false;
    // The first J1 row wins, giving 12 rather than 20; the match is exact, so j1 and a padded J1
    // find nothing.
    EXPECT_EQ(Connectors().GetMaxPins("J1", &ok), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Connectors().GetMaxPins("j1"), 0);
    EXPECT_EQ(Connectors().GetMaxPins(" J1"), 0);
    EXPECT_EQ(Connectors().GetMaxPins("J3"), 0);
    EXPECT_EQ(Connectors().GetMaxPins("J5"), 7);
    // An unknown name gives 0 with ok still true; only an unreadable count clears ok.
    EXPECT_EQ(Connectors().GetMaxPins("NONE", &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Connectors().GetMaxPins("J4", &ok), 0);
    EXPECT_FALSE(ok) << "a pin cell that is no number cannot be read";
}

TEST_F(ConnectorTableTest, FormatFieldUsesTheColumnsDefinition) {
    // Column 1's definition rounds 12.7 to 13 and reads non-numbers and empty as 0, while column 0
    // returns its text unchanged, spaces included.
    EXPECT_EQ(Connectors().FormatField(1, "12.7"), "13");
    EXPECT_EQ(Connectors().FormatField(1, "abc"), "0");
    EXPECT_EQ(Connectors().FormatField(3, ""), "0");
    EXPECT_EQ(Connectors().FormatField(0, " j1 "), " j1 ");
}

}  // namespace
