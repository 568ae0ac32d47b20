/*
 * Tests the instruction list table, and the sequence table whose step descriptions come from that
 * list and from the message table. The fixture fills the list with eleven rows of fixed-width
 * texts, padded the way the loader stores them. These rows include a damaged type, a fractional
 * type and a second MESSAGE row. The fixture also fills the message table with messages 12 and 13.
 * Each test sizes the sequence table with ReDimGrid before adding steps through Add, because
 * AddRecord_v1 refuses a row past the grid.
 */
#include <gtest/gtest.h>

#include "DocumentTestAccess.h"
#include "MainTableTestSupport.h"
#include "model/CMessageTable.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"

namespace {

// A text filled out with blanks to the width of its fixed field, as the loader stores it.
QString Padded(const char* text, int width) {
    // leftJustified only pads on the right and does not cut a longer text, so Padded("MESSAGE",
    // 15) is "MESSAGE" followed by eight blanks.
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

class SequenceTest : public MainTableTest {
protected:
    void SetUp() override {
        MainTableTest::SetUp();
        // The three pointers come from Main()'s tables through get(), so they stay usable only
        // while that document lives.
        list_ = Main().SequenceListTable.get();
        sequence_ = Main().SequenceTable.get();
        messages_ = Main().MessageTable.get();
        struct Row {
            const char* command;
            const char* type2;
            const char* description;
        };
        // DELAY's type " 1" keeps a leading blank, "x" and "4.5" test type parsing, and the second
        // MESSAGE row tests that lookups take the first match.
        const Row rows[] = {
            {"MESSAGE", "4", "Show a message"},     {"TEST", "2", "Test a netlist"},
            {"BRANCH", "3", "Branch to a step"},    {"LOAD", "5", "Load a netlist"},
            {"DELAY", " 1", "Wait (ms)"},           {"CALLM", "6", "Macro without parameter"},
            {"CALLP", "7", "Macro with parameter"}, {"PAUSE", "0", "Pause"},
            {"DAMAGED", "x", "Damaged type"},       {"HALF", "4.5", "Fraction type"},
            {"MESSAGE", "0", "Second message row"},
        };
        const int16_t count = int16_t(std::size(rows));
        // AddRecord_v1 writes into rows that already exist, numbered from 1, so the grid is sized
        // to all 11 rows first.
        list_->ReDimGrid(count, list_->gridColumns);
        for (int16_t r = 1; r <= count; ++r) {
            const Row& row = rows[r - 1];
            // The widths 15, 2, 2, 6, 6, 50 and 8 repeat the fixed fields the loader fills; a
            // refused row stops SetUp here.
            ASSERT_TRUE(list_->AddRecord_v1(r, Padded(row.command, 15), Padded("0", 2),
                                            Padded(row.type2, 2), Padded("0", 6), Padded("9999", 6),
                                            Padded(row.description, 50), Padded("1.0", 8)));
        }
        // These two numbers are the ones MESSAGE steps name in their parameter below.
        Fill(*messages_, {{int16_t(12), "Insert the harness"}, {int16_t(13), "Remove it"}});
    }

    // The row is handed as both the row and the step's number, and row * 10 is the fifth value, so
    // row 2 stores 20; " V1 " shows the trimming of that text.
    bool Add(int16_t row, const char* command, const char* parameter,
             const char* description = "caller's text") {
        return sequence_->AddRecord_v1(
            row, int16_t(row), QString::fromLatin1(command), QString::fromLatin1(parameter),
            QString::fromLatin1(description), QStringLiteral(" V1 "), row * 10, 0);
    }
    QString Description(int row) { return Cell(*sequence_, row, CSequenceTable::colDescription); }
    QString Parameter(int row) { return Cell(*sequence_, row, CSequenceTable::colParameter); }

    CSystemSequenceTable* list_ = nullptr;
    CSequenceTable* sequence_ = nullptr;
    CMessageTable* messages_ = nullptr;
};

TEST_F(SequenceTest, InstructionListStoresTheTextsAsGiven) {
    EXPECT_EQ(Cell(*list_, 1, CSystemSequenceTable::colCommand), QStringLiteral("MESSAGE        "));
    EXPECT_EQ(Cell(*list_, 5, CSystemSequenceTable::colType2), QStringLiteral(" 1"));
    // Row 12 lies past the 11-row grid, so the record is refused.
    EXPECT_FALSE(list_->AddRecord_v1(12, "A", "", "", "", "", "", ""));
    // The instruction list carries record index 0, which matches the family table in the protocol
    // test.
    EXPECT_EQ(list_->RecordIndex, 0);
    EXPECT_FALSE(list_->HasChecks());
}

TEST_F(SequenceTest, CommandTypeLookups) {
    struct Case {
        const char* command;
        int16_t type;
    };
    // DAMAGED and HALF exist in the list, yet a type text that fails to parse as a whole number
    // makes the lookup answer -1, the same as an unknown command.
    const Case cases[] = {
        {"MESSAGE", 4},  {"  message ", 4},  // the first of two rows, blanks and case ignored
        {"delay", 1},    {"TEST", 2},       {"Load", 5}, {"CALLP", 7},
        {"PAUSE", 0},    {"NOSUCH", -1},    {"", -1},    {"MESS", -1},
        {"DAMAGED", -1}, {"HALF", -1},  // a type that is no whole number counts as unknown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list_->GetCommandType(QString::fromLatin1(c.command)), c.type) << c.command;
    }
    // Unlike FillValueItems, the description comes back with its 50-character padding.
    EXPECT_EQ(list_->GetCommandDescription(QStringLiteral(" message")),
              Padded("Show a message", 50));
    // An unknown command gives a null QString, not an empty padded text.
    EXPECT_EQ(list_->GetCommandDescription(QStringLiteral("NOSUCH")), QString());

    // Only the two CALL rows count as macros; lookup ignores blanks and case as in GetCommandType,
    // and an unknown command is not a macro.
    EXPECT_TRUE(list_->IsMacro(QStringLiteral("callp")));
    EXPECT_TRUE(list_->IsMacro(QStringLiteral("CALLM ")));
    EXPECT_FALSE(list_->IsMacro(QStringLiteral("LOAD")));
    EXPECT_FALSE(list_->IsMacro(QStringLiteral("NOSUCH")));

    // A row with an empty command answers the empty text.
    list_->ReDimGrid(12, list_->gridColumns);
    // The command is 15 blanks and the type " 3", so both an empty text and an all-blank text trim
    // down to this row's command.
    list_->AddRecord_v1(12, Padded("", 15), "", " 3", "", "", "Blank", "");
    EXPECT_EQ(list_->GetCommandType(QString()), 3);
    EXPECT_EQ(list_->GetCommandType(QStringLiteral("   ")), 3);
}

TEST_F(SequenceTest, FillValueItemsTrimsCommandAndDescription) {
    list_->ReDimGrid(3, list_->gridColumns);
    // The 5 by 7 shape is thrown away; FillValueItems reshapes the array to the table's rows and
    // two columns.
    RecordArray items(5, 7);
    list_->FillValueItems(items);
    ASSERT_EQ(items.RowCount(), 3);
    ASSERT_EQ(items.ColumnCount(), 2);
    EXPECT_EQ(items.At(1, 0), Variant("MESSAGE"));
    EXPECT_EQ(items.At(1, 1), Variant("Show a message"));
    EXPECT_EQ(items.At(3, 0), Variant("BRANCH"));

    // With no rows, the items also end up with no rows.
    list_->ReDimGrid(0, list_->gridColumns);
    list_->FillValueItems(items);
    EXPECT_EQ(items.RowCount(), 0);
}

TEST_F(SequenceTest, AddRecordDerivesTheDescription) {
    // Twelve rows hold the ten cases plus row 11, which is used further down.
    sequence_->ReDimGrid(12, sequence_->gridColumns);
    struct Case {
        const char* command;
        const char* parameter;
        const char* description;
    };
    // A MESSAGE description is looked up by the trimmed parameter as a message number; "70000" is
    // beyond the 16-bit range, so like text or a fraction it finds nothing.
    const Case cases[] = {
        {"MESSAGE", "12", "Insert the harness"},  // the caller's description is not used
        {" message ", " 13 ", "Remove it"},
        {"MESSAGE", "99", ""},  // no such message
        {"MESSAGE", "", ""},    // names no message
        {"MESSAGE", "abc", ""},
        {"MESSAGE", "12.5", ""},  // not a whole number
        {"MESSAGE", "70000", ""},
        {"delay", "100", "Wait (ms)"},  // the list's description, trimmed
        {"TEST", "TAB1", "Test a netlist"},
        {"NOSUCH", "1", ""},
    };
    int16_t row = 0;
    for (const Case& c : cases) {
        ++row;
        ASSERT_TRUE(Add(row, c.command, c.parameter));
        EXPECT_EQ(Description(row), QString::fromLatin1(c.description))
            << c.command << " " << c.parameter;
    }
    // Row 2 as stored: the step number as int16, the command trimmed but still lower case, the
    // parameter trimmed, the derived text, " V1 " trimmed to "V1", and 2 * 10 = 20.
    const std::vector<Variant> expected = {
        Variant(int16_t(2)), Variant("message"),   Variant("13"),      Variant("Remove it"),
        Variant("V1"),       Variant(int32_t(20)), Variant(int16_t(0))};
    EXPECT_EQ(sequence_->gridarray.Row(2), expected);

    // Steps added before their messages keep an empty description until UpdateMessages.
    messages_->ReDimGrid(0, messages_->gridColumns);
    ASSERT_TRUE(Add(11, "MESSAGE", "12"));
    EXPECT_EQ(Description(11), QString());
    Fill(*messages_, {{int16_t(12), "Late text"}});
    sequence_->UpdateMessages();
    EXPECT_EQ(Description(11), QStringLiteral("Late text"));

    // Row 13 lies past the 12-row grid.
    EXPECT_FALSE(sequence_->AddRecord_v1(13, 13, "PAUSE", "", "", "", 0, 0));  // not sized
}

TEST_F(SequenceTest, LimitOf1024WithItsBox) {
    // 1025 rows exist, so row 1025 is refused by the 1024-command limit and not by the grid size.
    sequence_->ReDimGrid(1025, sequence_->gridColumns);
    EXPECT_TRUE(Add(1024, "PAUSE", ""));
    EXPECT_EQ(Description(1024), QStringLiteral("Pause"));

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("not added."));
    EXPECT_FALSE(Add(1025, "PAUSE", ""));
    // A refusal is only gathered while adding; the box appears when Refusals().Show() runs.
    sequence_->Refusals().Show();  // as the caller shows them
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text,
              QStringLiteral("Record:1025 not added.\nMaximum number of commands is 1024."));
    EXPECT_EQ(prompts.Boxes()[0].title, QStringLiteral("VORN-QEX"));
    EXPECT_EQ(prompts.Boxes()[0].icon, MsgIcon::None);
    // The refused row is left untouched and empty.
    EXPECT_TRUE(sequence_->gridarray.At(1025, CSequenceTable::colCommand).IsEmpty());
}

TEST_F(SequenceTest, UpdateMessagesRefreshesMessageStepsOnly) {
    sequence_->ReDimGrid(4, sequence_->gridColumns);
    Add(1, "MESSAGE", "12");
    Add(2, "PAUSE", "");
    Add(3, "message", "13");
    Add(4, "MESSAGE", "x");
    // Row 2 is a PAUSE step with a text of its own, and row 4 names no message but carries an old
    // text.
    sequence_->gridarray.Set(2, CSequenceTable::colDescription, Variant("My own note"));
    sequence_->gridarray.Set(4, CSequenceTable::colDescription, Variant("Stale"));
    // Message 12 gets a new text, and the row that held 13 is renumbered to 14, so 13 no longer
    // exists.
    messages_->gridarray.Set(1, CMessageTable::colMessage, Variant("Edited text"));
    messages_->gridarray.Set(2, CMessageTable::colNumber, Variant(int16_t(14)));

    sequence_->UpdateMessages();
    EXPECT_EQ(Description(1), QStringLiteral("Edited text"));
    EXPECT_EQ(Description(2), QStringLiteral("My own note"));
    EXPECT_EQ(Description(3), QString());  // message 13 is gone
    EXPECT_EQ(Description(4), QString());  // a parameter that names no message
}

TEST_F(SequenceTest, RenameNetlistTouchesNetlistParametersOnly) {
    sequence_->ReDimGrid(9, sequence_->gridColumns);
    // Names compare without regard to case or outer blanks, because "tab1", " TAB1 " and " Tab1"
    // all match. The new name "TAB9 " is stored exactly as given. Only TEST and LOAD steps change,
    // and TAB10 shows that a prefix does not match.
    Add(1, "TEST", "tab1");
    Add(2, "TEST", "TAB1");
    Add(3, "LOAD", "TAB1");
    Add(4, "TEST", "TAB10");
    Add(5, "MESSAGE", "TAB1");  // other command types keep a text that equals the name
    Add(6, "BRANCH", "TAB1");
    Add(7, "CALLP", "TAB1");
    Add(8, "NOSUCH", "TAB1");
    Add(9, "TEST", "MAIN");
    sequence_->gridarray.Set(2, CSequenceTable::colParameter, Variant(" TAB1 "));

    sequence_->RenameNetlist(QStringLiteral(" Tab1"), QStringLiteral("TAB9 "));
    const QStringList expected = {"TAB9 ", "TAB9 ", "TAB9 ", "TAB10", "TAB1",
                                  "TAB1",  "TAB1",  "TAB1",  "MAIN"};
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(Parameter(row), expected[row - 1]) << row;
}

// A table of no netlist has no MAIN to read its descriptions from, though the session's open
// document has one with its instruction list.
TEST_F(SequenceTest, WithoutMainTheDescriptionsAreEmpty) {
    // This table belongs to no netlist.
    CSequenceTable orphan;
    orphan.ReDimGrid(1, orphan.gridColumns);
    // The session's open document does have a MAIN, so the empty description shows that the table
    // reads only from its own netlist.
    ASSERT_NE(State().MainNetlist(), nullptr);
    EXPECT_TRUE(orphan.AddRecord_v1(1, 1, "PAUSE", "", "x", "", 0, 0));
    EXPECT_EQ(Cell(orphan, 1, CSequenceTable::colDescription), QString());
}

}  // namespace
