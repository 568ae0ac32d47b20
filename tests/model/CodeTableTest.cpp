/*
 * Checks a manual netlist's code table: single-field and whole-record checks, trimming when rows
 * are added, and the IsManualCode look-ups. SetUp adds two extra netlists, marks the one called
 * MANUAL NETLISTS as Manual, and fills its code table with four rows that every test reads.
 * IsManualCode decides by netlist type, never by tab name, and compares codes without case but
 * with blanks kept.
 */
#include <gtest/gtest.h>

#include "MainTableTestSupport.h"
#include "model/CCodeTable.h"
#include "model/CParamList.h"
#include "model/NetlistCollection.h"
#include "model/modNetlists.h"

namespace {

class CodeTableTest : public MainTableTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs; the assertion below then checks that the manual netlist
        // exists.
        extraNetlists_ = {QStringLiteral("MANUAL NETLISTS"), QStringLiteral("Tab2")};
        MainTableTest::SetUp();
        manual_ = GetNetlist(State(), QStringLiteral("MANUAL NETLISTS"));
        ASSERT_NE(manual_, nullptr);
        manual_->netlistType = NetlistType::Manual;
        code_ = manual_->CodeTable.get();
        // The leading blank in " Spaced" is kept, so only " SPACED" matches it later, not
        // "Spaced".
        Fill(*code_, {{"BLOCKA", "NET"}, {"BLOCKA", "UNC"}, {"BLOCKB", "NET"}, {" Spaced", "NET"}});
    }

    std::shared_ptr<CNetList> manual_;
    CCodeTable* code_ = nullptr;
};

TEST_F(CodeTableTest, FieldChecksOnly) {
    const FieldCase cases[] = {
        {0, "", 12},
        {0, "BLOCKA", 0},
        {0, "ABCDEFGHIJKLM", 10},
        {1, "", 12},
        {1, "NET", 0},
        {1, "ANY TEXT", 0},  // the command is not restricted to the codes
        {2, "", 0},
        {2, "123456789012345678901234", 0},
        {2, "1234567890123456789012345", 10},
        {3, "", 0},
        {4, "x", 0},
        {5, "x", 0},
    };
    ExpectFieldCodes(*code_, cases);
    // With SwitchType 3 the 13-letter name that gave 10 above is accepted.
    State().ParamList().SetVal(QStringLiteral("SwitchType"), Variant(int16_t(3)));
    EXPECT_EQ(code_->CheckField(0, Variant("ABCDEFGHIJKLM"), 1), 0);

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Valid value must be entered!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 12"));
    EditRow({"BLOCKC", "", "", "", "", ""});
    int32_t errCol = -1;
    // An empty command gives 12 and points errCol at the command column; its box only appears once
    // Refusals().Show() runs, which the script expects.
    EXPECT_EQ(code_->CheckRecord(edited_, errCol, 0), 12);
    code_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, CCodeTable::colCommand);
    // The refusal is already shown, so this check must raise no further box.
    EXPECT_EQ(code_->CheckField(5, Variant("x"), 0), 0);  // no box
}

TEST_F(CodeTableTest, AddRecordTrims) {
    code_->ReDimGrid(1, code_->gridColumns);
    code_->Refusals().Show();  // as the window that asked shows them
    // Blanks are dropped from all four texts; 70000 is stored as int32 and the flag as int16.
    EXPECT_TRUE(code_->AddRecord_v1(1, QStringLiteral(" BLOCKA "), QStringLiteral(" NET"),
                                    QStringLiteral(" J1 1 "), QStringLiteral(" note "), 70000, 1));
    const std::vector<Variant> expected = {Variant("BLOCKA"),       Variant("NET"),
                                           Variant("J1 1"),         Variant("note"),
                                           Variant(int32_t(70000)), Variant(int16_t(1))};
    EXPECT_EQ(code_->gridarray.Row(1), expected);
    // The grid was sized to one row, and adding at row 2 returns false.
    EXPECT_FALSE(code_->AddRecord_v1(2, "B", "NET", "", "", 0, 1));
}

TEST_F(CodeTableTest, IsManualCodeFindsTheManualNetlistByItsType) {
    struct Case {
        const char* name;
        bool manual;
    };
    const Case cases[] = {
        {"BLOCKA", true},  {"blocka", true},
        {"BlockB", true},  {"BLOCKA ", false},  // neither side is trimmed
        {"Spaced", false}, {" SPACED", true},
        {"BLOCKC", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsManualCode(QString::fromLatin1(c.name)), c.manual) << c.name;
    }

    // A tab whose name merely contains "MANUAL" is no manual netlist.
    manual_->netlistType = NetlistType::Wiring;
    QString other = QStringLiteral("Manual tests");
    ASSERT_TRUE(AddNetlist(State(), other));
    std::shared_ptr<CNetList> impostor = GetNetlist(State(), QStringLiteral("MANUAL TESTS"));
    Fill(*impostor->CodeTable, {{"FAKE", "NET"}});
    EXPECT_FALSE(IsManualCode(QStringLiteral("BLOCKA")));
    EXPECT_FALSE(IsManualCode(QStringLiteral("FAKE")));
    impostor->netlistType = NetlistType::Manual;  // the first netlist of type 1 counts
    EXPECT_TRUE(IsManualCode(QStringLiteral("FAKE")));
}

TEST_F(CodeTableTest, IsManualCodeLooksInTheGivenNetlists) {
    // A test compile looks in the set it put aside: the manual netlist it left out still counts.
    NetlistCollection saved;
    // An empty collection finds nothing, even though the state still holds the manual netlist.
    EXPECT_FALSE(IsManualCode(QStringLiteral("BLOCKA"), saved));
    saved.Add(manual_, manual_->NetlistName());
    EXPECT_TRUE(IsManualCode(QStringLiteral("BLOCKA"), saved));
    EXPECT_TRUE(IsManualCode(QStringLiteral("BLOCKA")));
}

}  // namespace
