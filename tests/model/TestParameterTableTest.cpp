/*
 * Tests the test parameter table reached through MAIN: the rules on its decimal limit columns, the
 * read-only index column, the missing definition for the sequence column, the error box a refused
 * limit raises, and how a loaded record is stored under its row. SetUp runs the main table fixture
 * first and then borrows the table from MAIN, so every test works on the document that fixture
 * opened.
 */
#include <gtest/gtest.h>

#include "MainTableTestSupport.h"
#include "model/CTestParameterTable.h"

namespace {

class TestParameterTableTest : public MainTableTest {
protected:
    void SetUp() override {
        MainTableTest::SetUp();
        // Main() exists only after the base SetUp has run; the pointer is borrowed, and MAIN keeps
        // ownership of the table.
        parameters_ = Main().TestParameterTable.get();
    }

    CTestParameterTable* parameters_ = nullptr;
};

TEST_F(TestParameterTableTest, DecimalLimits) {
    // Read as column, entered text, expected code: column 1 takes 2 to 12 (1.9 gives 14, 12.5
    // gives 15), column 2 takes 0.04 to 6, column 3 takes 0 to 10, column 4 refuses 11, and blanks
    // around a number are accepted.
    const FieldCase cases[] = {
        {0, "", 0},       {0, "anything", 0},  // read-only, no rules
        {1, "1.9", 14},   {1, "2", 0},        {1, "12", 0},   {1, "12.5", 15}, {1, "", 13},
        {1, "1.2.3", 13}, {1, " 5.5 ", 0},    {2, "0.04", 0}, {2, "0.03", 14}, {2, "6", 0},
        {2, "6.01", 15},  {3, "0", 0},        {3, "10", 0},   {3, "10.5", 15}, {3, "-0.1", 14},
        {4, "0", 0},      {4, "9.99", 0},     {4, "11", 15},  {4, "x", 13},    {5, "x", 0},
        {6, "x", 0},
    };
    ExpectFieldCodes(*parameters_, cases);
    // The thresholds are not compared with each other.
    EditRow({"1", "5", "0.5", "8", "2"});
    int32_t errCol = -1;
    // Column 3 holds 8 and column 4 holds 2, yet the whole row still checks as 0.
    EXPECT_EQ(parameters_->CheckRecord(edited_, errCol, 0), 0);
}

TEST_F(TestParameterTableTest, ReadOnlyIndexAndTheBoxOfALimit) {
    const CFieldDef* index = parameters_->FieldDef(CTestParameterTable::colIndex);
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->ReadOnly());
    // The sequence column has no field definition at all, so its lookup yields nullptr.
    EXPECT_EQ(parameters_->FieldDef(CTestParameterTable::colSequence), nullptr);

    PromptScript prompts;
    // The box text carries column 2's own minimum, 0.04, and the title carries code 14.
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("Number must be Greater Than or Equal To 0.04!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 14"));
    EditRow({"1", "5", "0.01", "1", "2"});
    int32_t errCol = -1;
    // 0.01 lies below the 0.04 minimum of the test current column, so the row check returns 14 and
    // points errCol at that column.
    EXPECT_EQ(
        parameters_->CheckRecord(edited_, errCol, 0, Variant(int16_t(0)), Variant(int16_t(0))), 14);
    parameters_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, CTestParameterTable::colTestCurrent);
}

// The set is numbered by its row, whatever number the file held.
TEST_F(TestParameterTableTest, AddRecordKeepsTheDoublesUnderTheRowsNumber) {
    // The grid must already reach row 16 before a record can be put there.
    parameters_->ReDimGrid(16, parameters_->gridColumns);
    EXPECT_TRUE(parameters_->AddRecord_v1(16, 0, 12.0, 0.04, 0.5, 9.75, 100, 0));
    const std::vector<Variant> expected = {
        Variant(int16_t(16)), Variant(12.0),         Variant(0.04),      Variant(0.5),
        Variant(9.75),        Variant(int32_t(100)), Variant(int16_t(0))};
    EXPECT_EQ(parameters_->gridarray.Row(16), expected);
    // Row 17 lies beyond the 16 rows made above, so the record is refused.
    EXPECT_FALSE(parameters_->AddRecord_v1(17, 16, 1, 1, 1, 1, 0, 0));
}

}  // namespace
