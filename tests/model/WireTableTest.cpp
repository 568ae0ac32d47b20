/*
 * Tests the wire table: its shape when new, and how a loaded record is stored, with the name
 * trimmed, colours kept as given and dash or zero colours shown as "(none)". The tests also cover
 * the codes its field checks return, and the box and column a refused record yields. The tests
 * fill the table through the shared connector fixture helpers.
 */
#include "ConnTestSupport.h"
#include "PromptScript.h"
#include "model/CWireTable.h"

namespace {

class WireTableTest : public ConnTest {
protected:
    CWireTable& Wires() { return *Net().WireTable; }
};

TEST_F(WireTableTest, NewTableHasFiveColumnsAndNoRows) {
    EXPECT_EQ(Wires().gridColumns, 5);
    EXPECT_EQ(Wires().gridarray.RowCount(), 0);
    // The grid has five columns, but only three of them have field definitions; columns 3 and 4
    // accept anything.
    EXPECT_EQ(Wires().FieldDefs.Count(), 3);
}

TEST_F(WireTableTest, AddRecordKeepsColoursUntrimmedAndMapsDashes) {
    Wires().ReDimGrid(3, Wires().gridColumns);
    // Only a colour of exactly "---" maps to "(none)"; " ---" in the third record is kept as
    // written, as are blanks around RED and BLK.
    EXPECT_TRUE(Wires().AddRecord_v1(1, " W1 ", "---", 100000, 3, "---"));
    EXPECT_TRUE(Wires().AddRecord_v1(2, "W2", " RED ", 2, 3, "BLK  "));
    EXPECT_TRUE(Wires().AddRecord_v1(3, "W3", "0", 3, 3, " ---"));
    EXPECT_EQ(Column(Wires(), 0), (QStringList{"W1", "W2", "W3"}));
    // A 0 (a saved document's no colour) is no colour as well.
    EXPECT_EQ(Column(Wires(), 1), (QStringList{"(none)", " RED ", "(none)"}));
    EXPECT_EQ(Column(Wires(), 2), (QStringList{"(none)", "BLK  ", " ---"}));
    // 100000 does not fit 16 bits and is stored as Long, while 3 is stored as Integer.
    EXPECT_EQ(Wires().gridarray.At(1, 3).type(), Variant::Type::Long);
    EXPECT_EQ(Wires().gridarray.At(1, 4).type(), Variant::Type::Integer);
    // Row 4 lies beyond the three rows made above, so the record is refused.
    EXPECT_FALSE(Wires().AddRecord_v1(4, "W4", "", 0, 0, ""));
}

TEST_F(WireTableTest, FieldCheckCodes) {
    Fill(Wires(), {{"W1", "RED", "BLK"}, {" W2 ", "(none)", "(none)"}});
    // Names are duplicates after trimming (" W2 " matches W2) but not across case; the fourth
    // value 1 lets row 1 keep its own name.
    const RowFieldCase cases[] = {
        {0, "W1", {}, 11},
        {0, "W1", int16_t(1), 0},
        {0, "W2", {}, 11},
        {0, "w1", {}, 0},
        {0, "", {}, 12},
        {0, "ABCDEFGHIJKLM", {}, 10},
        {1, "", {}, 0},
        {1, "NOTACOLOUR", {}, 0},
        {1, "ABCDEFGHIJKLM", {}, 10},
        {2, "", {}, 0},
        {2, "ABCDEFGHIJKLM", {}, 10},
        {3, "x", {}, 0},
        {4, "x", {}, 0},
    };
    ExpectFieldCodes(Wires(), cases);
    // SwitchType 3 lifts the 12-character limit on the name.
    SetParam("SwitchType", 3);
    EXPECT_EQ(Wires().CheckField(0, Variant("ABCDEFGHIJKLM"), 1), 0);
}

TEST_F(WireTableTest, FieldCheckBoxAndRecordCheck) {
    Fill(Wires(), {{"W1", "RED", "BLK"}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Valid value must be entered!", MsgIcon::None,
                          "VORN Error - 12");
    EXPECT_EQ(Wires().CheckField(0, Variant(""), 0), 12);
    Wires().Refusals().Show();  // as the window that asked shows them

    int32_t errCol = -1;
    EditRow({"W2", "RED", "ABCDEFGHIJKLMN", "", ""});
    // The second colour has 14 characters against its length of 12, so the row gives 10 and errCol
    // names column 2.
    EXPECT_EQ(Wires().CheckRecord(edited_, errCol, 1, Variant()), 10);
    EXPECT_EQ(errCol, 2);
}

}  // namespace
