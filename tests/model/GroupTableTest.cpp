/*
 * Tests the netlist's group table: its shape when new, and how AddRecord_v1 trims cells and
 * rewrites "---" into "(none)", also in the caller's variables. It also covers the code CheckField
 * returns for each column, the box a missing connector queues, how CheckRecord hands the connector
 * to the pin rule, and which colour GetLastColor picks. Every test works on the group table of the
 * ConnTest fixture's netlist.
 */
#include "ConnTestSupport.h"
#include "PromptScript.h"
#include "model/CConnectorTable.h"
#include "model/CGroupTable.h"

namespace {

class GroupTableTest : public ConnTest {
protected:
    // Dereferenced with no check, so every test here needs Net() to hold a group table.
    CGroupTable& Groups() { return *Net().GroupTable; }
};

TEST_F(GroupTableTest, NewTableHasSevenColumnsAndNoRows) {
    EXPECT_EQ(Groups().gridColumns, 7);
    EXPECT_EQ(Groups().gridarray.RowCount(), 0);
    // The grid holds two more columns than there are field definitions.
    EXPECT_EQ(Groups().FieldDefs.Count(), 5);
}

TEST_F(GroupTableTest, AddRecordMapsDashesAlsoInTheCallersVariables) {
    // Rows 1 and 2 are sized before AddRecord_v1 writes into them.
    Groups().ReDimGrid(2, Groups().gridColumns);
    QString base = "---";
    QString stripe = "";
    // Keys are trimmed (" 1 " becomes "1", "A " becomes "A"), and the "---" base is rewritten to
    // "(none)" in the caller's own variable, while the empty stripe stays empty.
    EXPECT_TRUE(Groups().AddRecord_v1(1, " 1 ", " J1", "A ", base, 70000, 2, stripe));
    EXPECT_EQ(base, "(none)");
    EXPECT_EQ(stripe, "");
    EXPECT_EQ(Column(Groups(), 0).first(), "1");
    EXPECT_EQ(Cell(Groups(), 1, 1), "J1");
    EXPECT_EQ(Cell(Groups(), 1, 2), "A");
    EXPECT_EQ(Cell(Groups(), 1, 3), "(none)");
    EXPECT_EQ(Cell(Groups(), 1, 4), "");
    // 70000 does not fit 16 bits and is stored as Long, while the 2 beside it stays Integer.
    EXPECT_EQ(Groups().gridarray.At(1, 5).type(), Variant::Type::Long);
    EXPECT_EQ(Groups().gridarray.At(1, 6).type(), Variant::Type::Integer);

    EXPECT_TRUE(Groups().AddRecord_v1(2, "2", "J1", "B", QString(" RED "), 1, 2, QString("---")));
    // The base colour keeps its spaces, and a "---" stripe becomes "(none)" as the base did.
    EXPECT_EQ(Cell(Groups(), 2, 3), " RED ");
    EXPECT_EQ(Cell(Groups(), 2, 4), "(none)");
}

TEST_F(GroupTableTest, FieldCheckCodesInTheirOrder) {
    Fill(*Net().ConnectorTable, {{"J1", int16_t(2)}, {"J2", int16_t(5)}, {"J3", "junk"}});
    Fill(Groups(), {{"1", "J1", "1"}, {"1", "J1", "2"}, {"2", "J2", "1"}});
    // Cases are column, value, own row, connector and code. J1 has 2 pins and rows holding both,
    // so any pin on it gives 20 (full), and full is checked before duplicate. J2 has 5 pins, so
    // its taken pin 1 gives 36 and free pin 2 gives 0. Column 3 refuses 13 characters with 10.
    const ConnectorFieldCase cases[] = {
        {0, "", {}, {}, 12},
        {0, "G", {}, {}, 0},
        {1, "J1", {}, {}, 0},
        {1, "J9", {}, {}, 30},
        {1, "", {}, {}, 12},
        {2, "3", {}, "J1", 20},          // two pins, two rows already
        {2, "1", {}, "J1", 20},          // full comes before duplicate
        {2, "2", int16_t(1), "J1", 36},  // own row left out: room, but pin 2 is row 2's
        {2, "1", int16_t(1), "J1", 0},   // re-checking an existing row
        {2, "1", {}, "J2", 36},
        {2, "2", {}, "J2", 0},
        {2, "1", {}, "J9", 20},  // unknown connector: no pins
        {2, "1", {}, "J3", 20},  // unreadable pin count counts as broken
        {2, "1", {}, "", 0},     // empty connector: 999 pins
        {2, "1", {}, {}, 0},
        {2, "", {}, "J2", 12},
        {3, "", {}, {}, 0},
        {3, "ABCDEFGHIJKLM", {}, {}, 10},
        {4, "", {}, {}, 0},
        {5, "x", {}, {}, 0},
    };
    ExpectFieldCodes(Groups(), cases);
}

TEST_F(GroupTableTest, MissingConnectorGetsItsBox) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Connector Name Does Not Exist!", MsgIcon::None,
                          "VORN Error - 30");
    // Box argument 0 makes the refusal queue its box, unlike the no-box cases above.
    EXPECT_EQ(Groups().CheckField(1, Variant("J9"), 0), 30);
    // CheckField only queues the box, so it is shown here, after the check returns.
    Groups().Refusals().Show();  // as the window that asked shows them
}

TEST_F(GroupTableTest, RecordCheckHandsTheConnectorToThePinRule) {
    Fill(*Net().ConnectorTable, {{"J1", int16_t(1)}});
    Fill(Groups(), {{"1", "J1", "1"}});
    int32_t errCol = -1;
    // This adds a second pin row to J1, which has one pin, so the pin rule refuses it with 20 and
    // errCol names the pin column, 2.
    EditRow({"2", "J1", "2", "(none)", "(none)", "", ""});
    EXPECT_EQ(Groups().CheckRecord(edited_, errCol, 1, Variant(), Variant("J1")), 20);
    EXPECT_EQ(errCol, 2);
    errCol = -1;
    EditRow({"1", "J1", "1", "", "", "", ""});
    // With row 1 given as its own row, the existing row passes and errCol keeps its -1.
    EXPECT_EQ(Groups().CheckRecord(edited_, errCol, 1, Variant(int16_t(1)), Variant("J1")), 0);
    EXPECT_EQ(errCol, -1);
}

TEST_F(GroupTableTest, LastColorIsTheBaseColourOfTheGroupsLastRow) {
    // Group 1's last row is row 3, so BLUE wins over RED. Group 5 ends in a Null base, so its
    // earlier WHT does not count.
    Fill(Groups(), {{"1", "J1", "1", "RED"},
                    {"2", "J1", "2", "GRN"},
                    {"1", "J1", "3", "BLUE"},
                    {"3", "J1", "4", ""},
                    {"4", "J1", "5", int16_t(0)},
                    {"5", "J1", "6", "WHT"},
                    {"5", "J1", "7", Variant::Null()}});
    struct Case {
        QString group, color;
    };
    const Case cases[] = {
        {"1", "BLUE"},   {"2", "GRN"},    {"3", "(none)"},  {"4", "(none)"},
        {"5", "(none)"}, {"9", "(none)"}, {" 1", "(none)"},
    };
    // An empty string, a 0 and a Null all give "(none)", as does an absent group. " 1" matches no
    // group, so group names are compared without trimming.
    for (const Case& c : cases) {
        EXPECT_EQ(Groups().GetLastColor(c.group, Variant(int16_t(-1))), c.color)
            << c.group.toStdString();
    }
}

}  // namespace
