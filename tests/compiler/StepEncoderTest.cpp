/*
 * Checks how step and sequence lines are turned into words, and checks the tables behind that.
 * Point text parses to board * 128 + pin, and each step line becomes opcode words with that point
 * or value OR'd in. Alongside the words, one event echoes the line as it was read. A fixture hooks
 * the reporter so each event's line, type and level can be checked. Sequence keywords are run
 * against a data file that lists each keyword with its expected word, and the opcode table's
 * length and row order are pinned on their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "compiler/CMessageReporter.h"
#include "compiler/CStepEncoder.h"
#include "compiler/CompileText.h"
#include "compiler/StepOpcodeTable.h"

using namespace wvcomp;

namespace {

// The reporter's event handler records every event, so a test clears events before a line when
// only that line's messages matter.
class Encoder : public ::testing::Test {
protected:
    // msg is declared before enc, so it is built first and can be handed to enc here; reversing
    // the two declarations would give enc a reporter not yet constructed.
    Encoder() : enc(msg) {
        msg.SetEventHandler([this](int16_t type, int16_t level, const std::string& line) {
            events.push_back({type, level, line});
        });
    }
    // Encodes one line into a fresh vector, so a line that cannot be encoded shows up as an empty
    // result.
    std::vector<uint16_t> Step(const std::string& line) {
        std::vector<uint16_t> w;
        enc.EncodeStepLine(line, w);
        return w;
    }
    std::vector<uint16_t> Seq(const std::string& line) {
        std::vector<uint16_t> w;
        enc.EncodeSequenceLine(line, w);
        return w;
    }
    CMessageReporter msg;
    CStepEncoder enc;
    std::vector<wvtest::Event> events;
};

using Words = std::vector<uint16_t>;

// A point is board * 128 + pin: "1-005" is 128 + 5 = 133 and " 2-3x" is 2 * 128 + 3 = 259, so
// leading spaces and trailing junk are skipped; a lone "7" is a bare point, "-3" reads as 3 and
// the empty string as 0.
TEST(PointText, ParseAndFormat) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"1-005", 133}, {"15-127", 2047}, {"7", 7},         {"-3", 3},
                 {"", 0},        {"0-127", 127},   {"16-000", 2048}, {" 2-3x", 259}};
    for (const Case& c : cases) EXPECT_EQ(ParsePointText(c.text), c.value) << c.text;
    EXPECT_EQ(PointText(133), "1-005");
    EXPECT_EQ(PointText(2047), "15-127");
}

// Each operand word is the opcode OR'd with the point: NET 1-005 gives 0x8800 | 133 = 0x8885, and
// 2-127 = 383 gives 0x897F. Keywords match in any case, and words after GPE are dropped, as is a
// fifth DIO operand. RES with four operands becomes RESM, whose third word packs 3 * 16 + 4 =
// 0x34, just as DIOM packs 5 * 16 + 2 = 0x52.
TEST_F(Encoder, StepLines) {
    struct Case {
        const char* line;
        Words words;
        const char* debug;
    } cases[] = {
        {"NET 1-005 2-127", {0x8885, 0x897F}, "DEBUG - NET 133 383"},
        {"gpb", {0x1000}, "DEBUG - gpb"},
        {"GPE extra words", {0x1800}, "DEBUG - GPE"},
        {"RES 0-001 0-002", {0x9001, 0x9002}, "DEBUG - RES 1 2"},
        {"RES 0-001 0-002 003", {0x9001, 0x9002}, "DEBUG - RES 1 2"},
        {"RES 0-001 0-002 003 04", {0x9801, 0x9802, 0x9834}, "DEBUG - RESM 1 2 003 04"},
        {"DIOM 1-000 1-001 5 2", {0xC080, 0xC081, 0xC052}, "DEBUG - DIOM 128 129 5 2"},
        {"dio 0-001 0-002 1 1 9", {0xC001, 0xC002, 0xC011}, "DEBUG - DIO 1 2 1 1"},
        {"BRK 0", {0x0000}, "DEBUG - BRK 0"},
        {"LBL 2047", {0xFFFF}, "DEBUG - LBL 2047"},
        {"SPL 16-000", {0x3800 | 2048}, "DEBUG - SPL 2048"},
        {"RPR 0-001 0-002 0-003 0-004 7\n",
         {0xB001, 0xB002, 0xB003, 0xB004},
         "DEBUG - RPR 1 2 3 4"},
        {"ST2 0-001 0-002 0-003", {0xA801, 0xA802, 0xA803}, "DEBUG - ST2 1 2 3"},
    };
    for (const Case& c : cases) {
        events.clear();
        EXPECT_EQ(Step(c.line), c.words) << c.line;
        // Each line gives exactly one event: a DEBUG echo with points printed as plain numbers, at
        // type 6 and level 5.
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].line, c.debug);
        EXPECT_EQ(events[0].type, 6);
        EXPECT_EQ(events[0].level, 5);
    }
}

// Lines that cannot be encoded give no words and a DEBUG event instead. A known keyword with no
// operands (BCM) reports insufficient specification at level 3, and none of these counts toward
// TotalWarnings.
TEST_F(Encoder, StepLinesThatCannotBeEncoded) {
    EXPECT_TRUE(Step("BCM").empty());
    EXPECT_EQ(events.back().line, "DEBUG - BCM:  INSUFFICIENT SPECIFICATION");
    EXPECT_EQ(events.back().level, 3);
    EXPECT_TRUE(Step("FOO 1-001").empty());
    EXPECT_EQ(events.back().line, "DEBUG - UNKNOWN SYMBOL:  FOO");
    EXPECT_TRUE(Step("").empty());
    EXPECT_EQ(events.back().line, "DEBUG - UNKNOWN SYMBOL:  ");
    EXPECT_EQ(msg.TotalWarnings, 0);
}

// The value is OR'd into the opcode after being cut to its field: delayt 2000 keeps 2000 & 0x3FF =
// 976, giving 0x27D0, and GOTO 12 gives 0x0400 | 12 = 0x040C.
TEST_F(Encoder, SequenceLines) {
    EXPECT_EQ(Seq("END"), Words{0xFC00});
    EXPECT_EQ(events.back().line, "DEBUG - END");
    EXPECT_EQ(Seq("GOTO 12"), Words{0x040C});
    EXPECT_EQ(events.back().line, "DEBUG - GOTO 12");
    EXPECT_EQ(events.back().level, 3);
    EXPECT_EQ(Seq("FORMSIZE 66"), Words{0x51C2});
    EXPECT_EQ(Seq("delayt 2000"), Words{0x2400 | (2000 & 0x3FF)});
    EXPECT_EQ(events.back().line, "DEBUG - delayt 2000");
    EXPECT_EQ(msg.TotalWarnings, 0);

    // A missing value still yields the bare opcode word, while an unknown keyword yields no word.
    // Both raise WARNING events, which brings TotalWarnings to 2.
    EXPECT_EQ(Seq("MESSAGE"), Words{0x2C00});
    EXPECT_EQ(events.back().line, "WARNING - MESSAGE 0:  Requires Value!");
    EXPECT_EQ(events.back().level, 3);
    EXPECT_EQ(Seq("FOO 3"), Words{});
    EXPECT_EQ(events.back().line, "WARNING - UNKNOWN SYMBOL:  FOO");
    EXPECT_EQ(events.back().level, 5);
    EXPECT_EQ(msg.TotalWarnings, 2);
}

// Each data row is a keyword, a 0/1 flag for whether it takes a value, and the expected hex word.
// Keywords that take a value are sent with 5, and each line is sent again in lower case. The table
// must hold exactly the file's 193 keywords, each within 15 characters and with a description
// within 31.
TEST_F(Encoder, EverySequenceKeyword) {
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/tests/compiler/data/sequence_keywords.txt");
    ASSERT_TRUE(in);
    std::string keyword;
    int takesValue;
    std::string hex;
    int rows = 0;
    std::set<std::string> seen;
    while (in >> keyword >> takesValue >> hex) {
        ++rows;
        const uint16_t expected = static_cast<uint16_t>(std::stoul(hex, nullptr, 16));
        const std::string line = takesValue ? keyword + " 5" : keyword;
        EXPECT_EQ(Seq(line), Words{expected}) << line;
        // The same keyword in lower case is the same row.
        std::string lower = line;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Seq(lower), Words{expected}) << lower;
        seen.insert(keyword);
    }
    EXPECT_EQ(rows, 193);
    int count;
    const SequenceKeyword* table = SequenceKeywords(&count);
    EXPECT_EQ(count, 193);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(seen.count(table[i].keyword)) << table[i].keyword;
        EXPECT_LE(std::string(table[i].keyword).size(), 15u);
        EXPECT_LE(std::string(table[i].description).size(), 31u);
    }
    // FindSequenceKeyword returns an index into the same table and matches either case.
    EXPECT_STREQ(table[FindSequenceKeyword("goto")].description, "GO TO SEQUENCE");
    EXPECT_STREQ(table[FindSequenceKeyword("DELAYT")].description, "DELAY .1 SECONDS");
    EXPECT_EQ(msg.TotalWarnings, 0);
}

// The step table runs from GPB to RPR in 26 rows, with RESM directly after RES and DIOM directly
// after DIO; StepLines shows a four-operand RES coming out as RESM.
TEST(StepOpcodes, TableOrder) {
    int count;
    const StepOpcode* rows = StepOpcodes(&count);
    ASSERT_EQ(count, 26);
    EXPECT_STREQ(rows[0].keyword, "GPB");
    EXPECT_STREQ(rows[25].keyword, "RPR");
    const int res = FindStepOpcode("res");
    EXPECT_STREQ(rows[res + 1].keyword, "RESM");
    EXPECT_EQ(FindStepOpcode("DIOM"), FindStepOpcode("DIO") + 1);
}

}  // namespace
