/*
 * Exercises the compile tables and their text helpers directly, without running a compile. The
 * fixture builds a CCompileTables on a CMessageReporter and records each event with its type and
 * level, so a test can check a table's rows and the lines its Add calls report. The tests cover
 * how texts are trimmed and cut, how numbers are narrowed to 16 bits, and how colours are
 * numbered. They also cover how the Find lookups treat their range, excluded row and wildcards,
 * and what a table does when it is full or reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "CompilerTestUtil.h"
#include "compiler/CCompileTables.h"
#include "compiler/CMessageReporter.h"
#include "compiler/CNetIndex.h"
#include "compiler/CompileText.h"

using namespace wvcomp;

namespace {

class Tables : public ::testing::Test {
protected:
    // t is built on msg. msg is declared above t and so is constructed first; swapping the two
    // declarations would pass t a reporter that is not yet constructed.
    Tables() : t(msg) {
        msg.SetEventHandler([this](int16_t type, int16_t level, const std::string& line) {
            events.push_back({type, level, line});
        });
    }
    CMessageReporter msg;
    CCompileTables t;
    std::vector<wvtest::Event> events;
};

TEST(CompileText, TrimmedCopyTrimsEveryBlankAndCuts) {
    EXPECT_EQ(TrimmedCopy(" \t\r\n\v\fJ1 \t\n", 12), "J1");
    EXPECT_EQ(TrimmedCopy("ABCDEFGHIJKLMNO", 12), "ABCDEFGHIJKL");
    EXPECT_EQ(TrimmedCopy("   ", 12), "");
    // The cut follows the trim: "A B" cut to 2 keeps its trailing blank and gives "A ".
    EXPECT_EQ(TrimmedCopy("  A B  ", 2), "A ");
}

TEST(CompileText, LeadingIntReadsLikeTheClassicRoutine) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"12A", 12},
                 {"abc", 0},
                 {"  -3x", -3},
                 {"+7", 7},
                 {"", 0},
                 {"-", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    // Leading blanks are skipped, one sign is read, and digits run to the first non-digit. No
    // digits give 0, and values past the 32-bit range clamp to INT32_MAX or INT32_MIN.
    for (const Case& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST_F(Tables, EndpointStoresTrimmedTexts) {
    EXPECT_EQ(t.AddEndpoint("  J1  ", " 2", "W1 "), 0);
    ASSERT_EQ(t.Pins.Count(), 1);
    EXPECT_EQ(t.Pins[0].block, "J1");
    EXPECT_EQ(t.Pins[0].pin, "2");
    EXPECT_EQ(t.Pins[0].cirNum, "W1");
    EXPECT_EQ(t.Pins[0].resolved, 0);
}

TEST_F(Tables, LongCircuitNameIsCutAndNotFoundByItsFullName) {
    t.AddCircuit("ABCDEFGHIJKLMNO", "", "", 0);
    EXPECT_EQ(t.Wires[0].cirNum, "ABCDEFGHIJKL");
    // An excluded row equal to the count rules out no row, and -1 and empty texts match anything.
    // So only the name decides, and the stored 12-character name no longer equals the 15-character
    // query.
    EXPECT_EQ(t.FindWireEntry(0, t.Wires.Count(), t.Wires.Count(), "ABCDEFGHIJKLMNO", -1, "", ""),
              -1);
    EXPECT_EQ(t.FindWireEntry(0, t.Wires.Count(), t.Wires.Count(), "ABCDEFGHIJKL", -1, "", ""), 0);
}

TEST_F(Tables, CircuitColoursAndColourFlag) {
    t.AddCircuit("W1", "", "RED", 0);
    // With an empty base and a colour of RED, the flag is -1 and RED enters the colour table.
    EXPECT_EQ(t.Wires[0].colorFlag, -1);
    ASSERT_EQ(t.Colors.Count(), 1);
    EXPECT_EQ(t.Colors[0].colorText, "RED");
    t.AddCircuit("W2", "RED", "", 70000);
    EXPECT_EQ(t.Wires[1].colorFlag, 1);
    EXPECT_EQ(t.Wires[1].group, 70000 - 65536);
    EXPECT_EQ(t.Colors.Count(), 1);
    // A base colour of blanks is not empty before trimming: the flag says so.
    t.AddCircuit("W3", " ", "", 0);
    EXPECT_EQ(t.Wires[2].colorFlag, 1);
    EXPECT_EQ(t.Wires[2].baseColor, "");
}

TEST_F(Tables, ColoursAreNumberedByArrival) {
    t.AddColor("RED");
    t.AddGroup("G1", "J1", "1", "BLU", "GRN");
    t.AddColor("RED");
    // The second RED adds no row, so the group's BLU and GRN take numbers 2 and 3.
    ASSERT_EQ(t.Colors.Count(), 3);
    EXPECT_EQ(t.Colors[0].number, 1);
    EXPECT_EQ(t.Colors[1].colorText, "BLU");
    EXPECT_EQ(t.Colors[1].number, 2);
    EXPECT_EQ(t.Colors[2].colorText, "GRN");
    EXPECT_EQ(t.Colors[2].number, 3);
    // The de-duplication compares the argument as given, before trimming.
    t.AddColor(" RED");
    ASSERT_EQ(t.Colors.Count(), 4);
    EXPECT_EQ(t.Colors[3].colorText, "RED");
    EXPECT_EQ(t.Colors[3].number, 4);
    // Empty and blank texts add nothing (a blank colour would write a record without text).
    t.AddColor("");
    t.AddColor("   ");
    EXPECT_EQ(t.Colors.Count(), 4);
    // The compile numbers a wire's colours by their place in the table.
    CNetIndex colors(t);
    EXPECT_EQ(colors.ColorNumber("GRN"), 3);
    EXPECT_EQ(colors.ColorNumber("PNK"), 0);
    EXPECT_EQ(colors.ColorNumber(""), 0);
}

TEST_F(Tables, NumbersAreConvertedAsStored) {
    t.AddAssignment(1, 5, "J1", "1");
    // The point is board * 128 + position: 1 * 128 + 5 = 133.
    EXPECT_EQ(t.Fixture[0].point, 133);
    t.AddAssignment(300, 5, "J1", "2");  // board * 128 taken as a signed 16-bit value
    EXPECT_EQ(t.Fixture[1].point, static_cast<int16_t>(300 * 128) + 5);
    t.AddReversible(70000, "J1", "1", "J2", "1");
    // Numbers are held as signed 16-bit values: 70000 wraps to 4464, and 40000 becomes 40000 -
    // 65536 = -25536.
    EXPECT_EQ(t.Reversibles[0].revNum, 4464);
    t.AddReversible(40000, "J1", "1", "J2", "1");
    EXPECT_EQ(t.Reversibles[1].revNum, 40000 - 65536);
    t.AddSwitch("J1", "R", "C", -2);
    EXPECT_EQ(t.Switches[0].iIndex, -2);
    struct Msg {
        const char* id;
        uint16_t number;
    } msgs[] = {{"12A", 12}, {"abc", 0}, {"70000", 4464}, {" -3", 65533}, {"130", 130}};
    for (const Msg& m : msgs) {
        t.AddMessage(m.id, "text");
        EXPECT_EQ(t.Messages[t.Messages.Count() - 1].number, m.number) << m.id;
    }
}

TEST_F(Tables, DeviceTypeTakesNameAndCodeFromTheFirstArgument) {
    t.AddDeviceType("  DIODE-LONG-NAME-123456  ", "ignored", "ANODE", "CATHODE-SIDE-LONGER");
    const DeviceTypeRecord& r = t.DeviceTypes[0];
    // The name is trimmed and cut to 20 characters, and the second side label to 16. The code also
    // comes from the first argument; the second argument shows in none of these fields.
    EXPECT_EQ(r.name, "DIODE-LONG-NAME-1234");
    EXPECT_EQ(r.code, "DIODE");
    EXPECT_EQ(r.side1Desc, "ANODE");
    EXPECT_EQ(r.side2Desc, "CATHODE-SIDE-LON");
}

TEST_F(Tables, SequenceInstructionIsUpperCasedAndFoundIgnoringCase) {
    EXPECT_EQ(t.FindSeqInstruction("GOTO"), -1);
    t.AddSeqInstruction("end", 0, 0, 0, "END SEQUENCE");
    t.AddSeqInstruction("goto", 3, 1, 1024, "GO TO SEQUENCE");
    EXPECT_EQ(t.SeqInstructions[1].instruction, "GOTO");
    EXPECT_EQ(t.FindSeqInstruction("Goto"), 1);
    EXPECT_EQ(t.FindSeqInstruction(""), 0);
    EXPECT_EQ(t.FindSeqInstruction("GOSUB"), -1);
}

TEST_F(Tables, UnconnectedPinIsFoundOnlyByCircuitLookup) {
    t.AddEndpoint("J1", "1", "*UNC*");
    t.AddEndpoint("J1", "1", "W1");
    const int n = t.Pins.Count();
    // A *UNC* row is found by circuit lookup but skipped by FindPinEntry, which answers the W1 row
    // instead.
    EXPECT_EQ(t.FindPinByCircuit(0, n, n, "J1", "1", ""), 0);
    EXPECT_EQ(t.FindPinEntry(0, n, n, "J1", "1", ""), 1);
    // Excluding row 1 leaves only the *UNC* row, so the lookup fails.
    EXPECT_EQ(t.FindPinEntry(0, n, 1, "J1", "1", ""), -1);
    EXPECT_EQ(t.FindPinEntry(0, 1, n, "", "", ""), -1);
}

TEST_F(Tables, LookupsHonourRangeExclusionAndWildcards) {
    t.AddDevice("DIO", 1, "W1", "W2", 0);
    t.AddDevice("DIO", 2, "W2", "W3", 0);
    t.AddDevice("RES", 1, "W3", "W4", 5);
    const int n = t.Devices.Count();
    EXPECT_EQ(t.FindComponentEntry(0, n, n, "DIO", -1, "", "", -1), 0);
    EXPECT_EQ(t.FindComponentEntry(0, n, 0, "DIO", -1, "", "", -1), 1);
    EXPECT_EQ(t.FindComponentEntry(1, n, n, "", -1, "", "", 5), 2);
    // The range end is exclusive: with 2, the RES row at index 2 is never seen.
    EXPECT_EQ(t.FindComponentEntry(0, 2, n, "RES", -1, "", "", -1), -1);
    EXPECT_EQ(t.FindComponentEntry(0, n, n, "dio", -1, "", "", -1), -1);  // case matters
    t.AddBlock("J1", 4, 0, 1, 2, "A1");
    t.AddBlock("J2", 8, 2, 0, 0, "");
    EXPECT_EQ(t.FindConnectorEntry(0, 2, "", 8, -1, "", -1, -1), 1);
    EXPECT_EQ(t.FindConnectorEntry(0, 2, "J1", -1, -1, "A1", 1, 2), 0);
    t.AddSplice(3, "W1");
    t.AddSplice(3, "W2");
    // Row 0 is excluded, so of the two splice 3 rows the second is found.
    EXPECT_EQ(t.FindSpliceEntry(0, 2, 0, 3, ""), 1);
    t.AddGroup("G1", "J1", "1", "", "");
    EXPECT_EQ(t.Groups[0].colorFlag, -1);
    EXPECT_EQ(t.FindGroupEntry(0, 1, 1, "G1", "", "", -1, "", ""), 0);
    EXPECT_EQ(t.FindFixturePoint(0, 0, 0, 5, "", ""), -1);
    t.AddSwitch("J1", "R1", "C1", 3);
    EXPECT_EQ(t.FindSwitchEntry(0, 1, 1, "", 3, "", "C1"), 0);
}

TEST(CompileTables, ParseNumberField) {
    struct Case {
        const char* text;
        int result;
    } cases[] = {{"0", 1},  {"32766", 1}, {"32767", 0}, {"12A", 0},
                 {"-1", 0}, {"", 0},      {"007", 1},   {"99999999999999", 0}};
    // ParseNumberField answers 1 only for a plain run of digits from 0 to 32766, leading zeros
    // allowed. 32767 and up, signs, trailing letters and empty text give 0.
    for (const Case& c : cases) EXPECT_EQ(ParseNumberField(c.text), c.result) << c.text;
}

TEST_F(Tables, FirstRecordReportsTheLoadingLine) {
    t.AddCode("NET", "0-001 0-002");
    t.AddCode("GPB", "");
    // Only the first row added to an empty table reports the loading line, as type 1 at level 2;
    // the second AddCode is silent.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 1);
    EXPECT_EQ(events[0].level, 2);
    EXPECT_EQ(events[0].line, "STATUS - Loading Manual Netlists Table");
    EXPECT_EQ(t.Codes[0].Command, "NET");
    EXPECT_EQ(t.Codes[0].Parameters, "0-001 0-002");
}

TEST_F(Tables, FullTableAnswers999AndCountsAnError) {
    for (int i = 0; i < 32767; ++i) ASSERT_EQ(t.AddSplice(i, "W"), 0);
    events.clear();
    // At 32767 rows the next add stores nothing and answers 999. It reports one type-3 error at
    // level 999 and raises TotalErrors.
    EXPECT_EQ(t.AddSplice(1, "W"), 999);
    EXPECT_EQ(t.Splices.Count(), 32767);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 3);
    EXPECT_EQ(events[0].level, 999);
    EXPECT_EQ(events[0].line, "ERROR - Not enough memory available for Splice Table");
    EXPECT_EQ(msg.TotalErrors, 1);
}

TEST_F(Tables, ResetNetlistTablesKeepsTheRunTables) {
    t.AddColor("RED");
    t.AddParameter(1, 2, 3, 4);
    t.AddCircuit("W1", "", "", 0);
    t.AddEndpoint("J1", "1", "W1");
    t.AddCode("GPB", "");
    t.WireCursor = 1;
    // The reset empties the netlist tables and clears WireCursor, while the colour and parameter
    // tables outlive it.
    t.ResetNetlistTables();
    EXPECT_EQ(t.Wires.Count(), 0);
    EXPECT_EQ(t.Pins.Count(), 0);
    EXPECT_EQ(t.Codes.Count(), 0);
    EXPECT_EQ(t.WireCursor, 0);
    EXPECT_EQ(t.Colors.Count(), 1);
    EXPECT_EQ(t.Parameters.Count(), 1);
    // Emptied tables report their loading line again.
    events.clear();
    t.AddEndpoint("J1", "1", "W1");
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
