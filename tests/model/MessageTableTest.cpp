/*
 * Tests MAIN's message table: AddRecord_v1's limit of 1024 and the box each refusal queues, the
 * kinds of value it stores, and the codes of CheckField and CheckRecord. It also covers
 * GetMessage's search and the two label arrays kept beside the grid. The fixture takes the table
 * from MAIN once the base SetUp has built the document. messages_ therefore points at a table the
 * fixture does not own, and only while a test runs.
 */
#include <gtest/gtest.h>

#include "MainTableTestSupport.h"
#include "model/CMessageTable.h"

namespace {

class MessageTableTest : public MainTableTest {
protected:
    void SetUp() override {
        // Runs first, because Main() reads main_, which the base SetUp makes.
        MainTableTest::SetUp();
        messages_ = Main().MessageTable.get();
    }

    CMessageTable* messages_ = nullptr;
};

TEST_F(MessageTableTest, LimitOf1024WithItsBox) {
    messages_->ReDimGrid(1025, messages_->gridColumns);
    // Row 1024 with number 1024 is accepted, and the text is stored trimmed.
    EXPECT_TRUE(messages_->AddRecord_v1(1024, 1024, QStringLiteral(" Last "), 5, 0));
    EXPECT_EQ(Cell(*messages_, 1024, CMessageTable::colMessage), QStringLiteral("Last"));

    struct Case {
        int16_t row;
        int16_t number;
        const char* text;
    };
    // Row 1025 exists after the resize, so its refusal comes from the row limit, not from a
    // missing row. Row 3 is within the limit, so its refusal names the message number instead.
    const Case refused[] = {
        {1025, 1, "Record:1025 not added.\nMaximum number of messages is 1024."},
        // A number over the limit is said to be the cause, not a count of messages.
        {3, 1025,
         "Record:3 not added.\nMaximum number of messages is 1024.\nIts message number 1025 is "
         "over the limit of 1024. Add the message under a number from 0 to 1023, the numbers "
         "the Messages window takes."},
        {32767, 32767, "Record:32767 not added.\nMaximum number of messages is 1024."},
    };
    for (const Case& c : refused) {
        // A fresh script for each case, so each refusal must bring exactly one box.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("not added."));
        EXPECT_FALSE(messages_->AddRecord_v1(c.row, c.number, QStringLiteral("X"), 0, 0));
        // AddRecord_v1 only queues the box, and Show displays it with title VORN-QEX, an OK button
        // and no icon.
        messages_->Refusals().Show();  // as the caller shows them
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        const auto& box = prompts.Boxes()[0];
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.title, QStringLiteral("VORN-QEX"));
        EXPECT_EQ(box.buttons, MsgButtons::OKOnly);
        EXPECT_EQ(box.icon, MsgIcon::None);
    }
    // Refused rows are left Empty.
    EXPECT_TRUE(messages_->gridarray.At(3, CMessageTable::colMessage).IsEmpty());
    EXPECT_TRUE(messages_->gridarray.At(1025, CMessageTable::colMessage).IsEmpty());
    // A row the caller did not size: false, no box.
    messages_->ReDimGrid(2, messages_->gridColumns);
    EXPECT_FALSE(messages_->AddRecord_v1(5, 5, QStringLiteral("X"), 0, 0));
}

TEST_F(MessageTableTest, AddRecordStoresTheKinds) {
    messages_->ReDimGrid(1, messages_->gridColumns);
    ASSERT_TRUE(messages_->AddRecord_v1(1, 7, QStringLiteral("  Insert ~ harness  "), 70000, 2));
    // The number is kept as a 16-bit value, the text trimmed with its inner spacing kept, 70000 as
    // a 32-bit value and 2 as 16-bit.
    const std::vector<Variant> expected = {Variant(int16_t(7)), Variant("Insert ~ harness"),
                                           Variant(int32_t(70000)), Variant(int16_t(2))};
    EXPECT_EQ(messages_->gridarray.Row(1), expected);
}

TEST_F(MessageTableTest, NumberAndMessageChecks) {
    Fill(*messages_, {{int16_t(7), "Seven"}, {"12", "Twelve"}});
    // Numbers run from 0 to 1023: 1024 gives 15, -1 gives 14 and an empty number 13. A number held
    // as text ("12") still counts as taken. Row 1 is the row holding 7, so 7 passes there, while
    // row 0 and Null are treated as new rows and give 11.
    const RowFieldCase cases[] = {
        {0, "1023", Variant(), 0},
        {0, "1024", Variant(), 15},
        {0, "-1", Variant(), 14},
        {0, "", Variant(), 13},
        {0, "7", Variant(), 11},
        {0, "12", Variant(), 11},           // a number stored as text
        {0, "7", Variant(int16_t(1)), 0},   // its own row
        {0, "7", Variant(int16_t(0)), 11},  // a new row
        {0, "7", Variant::Null(), 11},
        {1, "", Variant(), 12},
        {1, "  Insert ~ the harness  ", Variant(), 0},
        {2, "x", Variant(), 0},
        {3, "x", Variant(), 0},
    };
    ExpectFieldCodes(*messages_, cases);
    // 81 characters in the message column give 10.
    EXPECT_EQ(messages_->CheckField(1, Variant(QString(81, QLatin1Char('m'))), 1), 10);

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("Value already Exists! Enter a unique value."),
                          MsgIcon::None, QStringLiteral("VORN Error - 11"));
    // Box argument 0 queues the duplicate's box under title "VORN Error - 11".
    EXPECT_EQ(messages_->CheckField(0, Variant("7"), 0), 11);
    messages_->Refusals().Show();                             // as the window that asked shows them
    // Column 3 has no definition, so it gives 0 and queues nothing.
    EXPECT_EQ(messages_->CheckField(3, Variant("x"), 0), 0);  // no definition, no box

    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value already Exists!"));
    // Nothing is queued here, so this shows no box. The box expected just above comes from the
    // record check below.
    messages_->Refusals().Show();  // as the window that asked shows them
    // "12" repeats row 2's number, so the record check gives 11 and errCol points at column 0.
    EditRow({"12", "Again", "", ""});
    int32_t errCol = -1;
    EXPECT_EQ(messages_->CheckRecord(edited_, errCol, 0), 11);
    messages_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, 0);
}

TEST_F(MessageTableTest, GetMessageTakesTheFirstRowAndComparesNumbers) {
    // Rows with a non-number or an Empty number never match, and GetMessage(0) finds nothing, so
    // an Empty cell does not read as 0.
    Fill(*messages_, {{"x", "No number"},
                      {Variant(), "Never written"},
                      {int16_t(12), "First twelve"},
                      {" 12 ", "Second twelve"},
                      {"40", "Forty "}});
    // Row 3 and row 4 both hold 12, and the first row wins.
    EXPECT_EQ(messages_->GetMessage(12), QStringLiteral("First twelve"));
    EXPECT_EQ(messages_->GetMessage(40), QStringLiteral("Forty "));  // as stored
    EXPECT_EQ(messages_->GetMessage(13), QString());
    EXPECT_EQ(messages_->GetMessage(0), QString());
    messages_->gridarray.Set(3, 0, Variant(int16_t(99)));
    // With row 3 changed, the text " 12 " in row 4 now matches, so padded text is read as a
    // number.
    EXPECT_EQ(messages_->GetMessage(12), QStringLiteral("Second twelve"));
}

TEST_F(MessageTableTest, LabelArraysHaveNoLimitAndMustBeSized) {
    // The label arrays start with no rows, so an add into row 1 fails until they are sized.
    EXPECT_FALSE(messages_->AddPLabelRecord_V1(1, 80, QStringLiteral("L"), 0, 0));
    EXPECT_FALSE(messages_->AddPLabel2Record_V1(1, 100, QStringLiteral("L"), 0, 0));
    messages_->plabelarray.ReDim(20, CMessageTable::kColumns);
    messages_->plabel2array.ReDim(20, CMessageTable::kColumns);
    // Number 2000 is accepted here, so the 1024 limit applies only to the messages grid. The label
    // text is trimmed.
    EXPECT_TRUE(messages_->AddPLabelRecord_V1(20, 2000, QStringLiteral(" Label 99 "), 3, 0));
    EXPECT_TRUE(messages_->AddPLabel2Record_V1(1, 100, QStringLiteral("Label 100"), 4, 0));
    EXPECT_EQ(messages_->plabelarray.At(20, 0), Variant(int16_t(2000)));
    EXPECT_EQ(messages_->plabelarray.At(20, 1), Variant("Label 99"));
    EXPECT_EQ(messages_->plabel2array.At(1, 1), Variant("Label 100"));
    EXPECT_EQ(messages_->gridarray.RowCount(), 0);  // the messages are untouched

    // ReDimGrid sizes the messages only; Destroy releases all three arrays.
    messages_->ReDimGrid(3, messages_->gridColumns);
    // ReDimGrid left the 20 label rows as they were.
    EXPECT_EQ(messages_->plabelarray.RowCount(), 20);
    messages_->Destroy();
    EXPECT_EQ(messages_->gridarray.RowCount(), 0);
    EXPECT_EQ(messages_->plabelarray.RowCount(), 0);
    EXPECT_EQ(messages_->plabel2array.RowCount(), 0);
}

}  // namespace
