#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CComponentTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"

namespace {

class SpliceTableTest : public TableTest {
protected:
    void SetUp() override {
        extraNetlists_ = {QStringLiteral("Variant")};
        TableTest::SetUp();
        QString name = QStringLiteral("MAIN");
        (void)SelectNetlist(State(), name);
        // MAIN: wires W1..W5; W1 on a pin and a component side, W2 on a pin only, W4 on a pin.
        FillColumn(*main_->WireTable, CWireTable::colWire,
                   {"W1", "W2", "W3", "W4", "W5", "(none)"});
        FillColumn(*main_->PinTable, CPinTable::colWire, {"W1", "W2 ", "W4", "(none)", "(none)"});
        FillColumn(*main_->ComponentTable, CComponentTable::colWire1, {"W1", "X"});
        main_->ComponentTable->gridarray.Set(1, CComponentTable::colWire2, Variant("W8"));
        main_->ComponentTable->gridarray.Set(2, CComponentTable::colWire2, Variant("W5"));
        splices_ = main_->SpliceTable.get();
        FillColumn(*splices_, CSpliceTable::colWire, {"W4"});
    }

    int32_t Check(int32_t col, const QString& value, int16_t options = 1,
                  const Variant& row = Variant()) {
        const int32_t code = splices_->CheckField(col, Variant(value), options, row);
        splices_->Refusals().Show();  // as the window that asked shows them
        return code;
    }

    CSpliceTable* splices_ = nullptr;
};

TEST_F(SpliceTableTest, WireRules) {
    struct Case {
        const char* wire;
        Variant row;
        int32_t code;
    };
    const Case cases[] = {
        {"W1", Variant(), 72},            // one pin row and one component side
        {"W2", Variant(), 0},             // used once elsewhere and exists
        {"W3", Variant(), 0},             // not used yet
        {"W5", Variant(), 0},             // one component side
        {"W4", Variant(int16_t(1)), 0},   // re-checking its own row: the row is left out
        {"W4", Variant(), 72},            // a second splice row with the same wire counts
        {"W4", Variant(int16_t(0)), 72},  // row 0 is a new row
        {"(none)", Variant(), 0},         // never 72, and a wire of the table here
        {"NOWIRE", Variant(), 70},
        {"w1", Variant(), 70},  // names compare exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(CSpliceTable::colWire, QString::fromLatin1(c.wire), 1, c.row), c.code)
            << c.wire;
    }
}

// The cause line a window shows under a refusal is the last check's: a table never checked, a
// passed check and a refusal whose text says it all leave none.
TEST_F(SpliceTableTest, TheCauseLineIsTheLastChecks) {
    EXPECT_TRUE(splices_->CheckCause().isEmpty());
    EXPECT_EQ(Check(CSpliceTable::colWire, QStringLiteral("W1")), 72);
    EXPECT_FALSE(splices_->CheckCause().isEmpty());
    EXPECT_EQ(Check(CSpliceTable::colWire, QStringLiteral("NOWIRE")), 70);
    EXPECT_TRUE(splices_->CheckCause().isEmpty());
    EXPECT_EQ(Check(CSpliceTable::colWire, QStringLiteral("W1")), 72);
    EXPECT_EQ(Check(CSpliceTable::colWire, QStringLiteral("W3")), 0);
    EXPECT_TRUE(splices_->CheckCause().isEmpty());
}

TEST_F(SpliceTableTest, WireUsedTwiceReplacesAnEarlierCode) {
    // Two pins without a wire name: the empty name is used twice already.
    main_->PinTable->gridarray.Set(4, CPinTable::colWire, Variant(QString()));
    main_->PinTable->gridarray.Set(5, CPinTable::colWire, Variant());
    EXPECT_EQ(Check(CSpliceTable::colWire, QString()), 72);
    main_->PinTable->gridarray.Set(5, CPinTable::colWire, Variant("W9"));
    EXPECT_EQ(Check(CSpliceTable::colWire, QString()), 12);
}

TEST_F(SpliceTableTest, NumberLimits) {
    EXPECT_EQ(Check(CSpliceTable::colNumber, QStringLiteral("0")), 14);
    EXPECT_EQ(Check(CSpliceTable::colNumber, QStringLiteral("30001")), 15);
    EXPECT_EQ(Check(CSpliceTable::colNumber, QStringLiteral("1")), 0);
    EXPECT_EQ(Check(CSpliceTable::colNumber, QStringLiteral("x")), 13);
    PromptScript prompts;
    EXPECT_EQ(splices_->FieldDef(CSpliceTable::colNumber)
                  ->KeyPress(State(), u'9', QStringLiteral("12345"))
                  .code,
              16);  // a sixth digit cannot be typed
}

TEST_F(SpliceTableTest, BoxOnlyWithoutOptionBitZero) {
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Wire Does Not Exist!"), MsgIcon::None,
                              QStringLiteral("VORN Error - 70"));
        EXPECT_EQ(Check(CSpliceTable::colWire, QStringLiteral("NOWIRE"), 0), 70);
    }
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              QStringLiteral("Number must be Less Than or Equal To 30000!"),
                              MsgIcon::None, QStringLiteral("VORN Error - 15"));
        EXPECT_EQ(Check(CSpliceTable::colNumber, QStringLiteral("30001"), 0), 15);
    }
    EXPECT_EQ(Check(CSpliceTable::colWire, QStringLiteral("NOWIRE"), 1), 70);  // no box
}

TEST_F(SpliceTableTest, RulesConsultTheOwnNetlistWhicheverIsCurrent) {
    std::shared_ptr<CNetList> variant = GetNetlist(State(), QStringLiteral("Variant"));
    ASSERT_NE(variant, nullptr);
    CSpliceTable* theirs = variant->SpliceTable.get();
    // MAIN is current: the variant's (empty) wire table answers for the variant's splices.
    EXPECT_EQ(theirs->CheckField(CSpliceTable::colWire, Variant("W3"), 1), 70);
    QString name = QStringLiteral("Variant");
    (void)SelectNetlist(State(), name);
    EXPECT_EQ(theirs->CheckField(CSpliceTable::colWire, Variant("W3"), 1), 70);
    // MAIN's splices still find MAIN's wire.
    EXPECT_EQ(splices_->CheckField(CSpliceTable::colWire, Variant("W3"), 1), 0);
}

TEST_F(SpliceTableTest, ARuleWhoseLookupFailsCountsAsBroken) {
    // A table without an owner, with MAIN current.
    CSpliceTable orphan;
    EXPECT_EQ(orphan.CheckField(CSpliceTable::colWire, Variant("W3"), 1), 72);
    EXPECT_EQ(orphan.CheckField(CSpliceTable::colWire, Variant("(none)"), 1), 72);
    EXPECT_EQ(orphan.CheckField(CSpliceTable::colNumber, Variant("5"), 1), 0);  // no rule
}

TEST_F(SpliceTableTest, CheckRecordReadsTheRowAsEdited) {
    int32_t errCol = -1;
    EXPECT_EQ(splices_->CheckRecord({"5", "NOWIRE", "", ""}, errCol, 1, Variant(int16_t(0))), 70);
    EXPECT_EQ(errCol, 1);

    const QStringList row = {"0", "W3", "", ""};
    errCol = -1;
    EXPECT_EQ(splices_->CheckRecord(row, errCol, 1), 14);
    EXPECT_EQ(errCol, 0);

    // The first failing field shows its own box, once.
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Number must be Greater Than"),
                              MsgIcon::None, QStringLiteral("VORN Error - 14"));
        EXPECT_EQ(splices_->CheckRecord(row, errCol, 0), 14);
        splices_->Refusals().Show();  // as the window that asked shows them
    }
    // Option 2 skips the column checks.
    errCol = -1;
    EXPECT_EQ(splices_->CheckRecord(row, errCol, 2), 0);
    splices_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, -1);

    // The row given is checked, with the number of the row it is.
    EXPECT_EQ(splices_->CheckRecord({"", "W3", "", ""}, errCol, 1, Variant(int16_t(1))), 13);
    splices_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(splices_->CheckRecord({"3", "W3", "", ""}, errCol, 1, Variant(int16_t(1))), 0);
    splices_->Refusals().Show();  // as the window that asked shows them
}

}  // namespace
