// Small but complete netlists compiled end to end. The first: connectors with and without a
// lamp and a grid location, a simple wire, a splice, a group of two unwired cavities, a diode,
// a message and a three-line sequence. The second: an extra netlist moved first by AUTO, a
// macro call with step numbers, per-connector switch commons, a reversible pair, a group with
// a wired start, a double chain and an explicitly unconnected pin. The expected program bytes,
// lists and writer log were worked out by hand from the rules
// (tests/compiler/data/walkthrough_program.py recomputes the bytes and their checksums), not
// taken from our writer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"
#include "compiler/CWVCompCtrl.h"

using namespace wvcomp;
using Lines = std::vector<std::string>;

namespace {

// Fills both the run tables (parameters, sequence, message) and MAIN's netlist tables. The first
// test calls it after both Reset and ResetNetList, so everything it adds goes into the compile
// that follows.
void AddWalkthroughTables(CCompileTables& t) {
    // Run tables.
    t.AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
    // Sixteen identical parameter rows; the expected image has sixteen identical four-byte groups
    // in its parameter area.
    for (int i = 0; i < 16; ++i) t.AddParameter(5.0f, 3.68f, 1.04f, 0.12f);
    t.AddSeqInstruction("TEST", 2, 0, 0, "FULL TEST");
    t.AddSeqInstruction("MESSAGE", 4, 0, 1024, "DISPLAY MESSAGE");
    t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    // The sequence runs MESSAGE 5, then TEST on MAIN, then END. The SEQ dump shows "TEST 0"
    // because MAIN is netlist 0 in the LST dump, and "END " with a trailing space because END has
    // an empty argument.
    t.AddSequence("MESSAGE", "5");
    t.AddSequence("TEST", "MAIN");
    t.AddSequence("END", "");
    // Message 5 is the text that the MESSAGE step names. It reaches the image as the last record
    // before the final word.
    t.AddMessage("5", "HELLO");
    // MAIN's tables, in the host's order.
    const char* fixture[][2] = {{"J1", "1"}, {"J1", "2"}, {"J1", "3"}, {"J1", "4"},
                                {"J2", "1"}, {"J2", "2"}, {"J2", "3"}, {"J2", "4"}};
    // Points are numbered by their place in this list, so J1-1..J1-4 become 0-000..0-003 and
    // J2-1..J2-4 become 0-004..0-007 in every dump.
    for (int i = 0; i < 8; ++i) t.AddAssignment(0, i, fixture[i][0], fixture[i][1]);
    // J1 gets a lamp value of 20 and the location "A1". In EXO its points show "0-020" and symbols
    // such as "A1:J1-1". J2, with -1, -1 and an empty text, shows "-" and a bare "J2-1", and gets
    // no lamp map lines in the writer log.
    t.AddBlock("J1", 4, 0, 0, 20, "A1");
    t.AddBlock("J2", 4, 0, -1, -1, "");
    // Both group members are the fourth pins, which carry no circuit. They become "BRK 7, SPL
    // 0-003, SPL 0-007" and show "-" as their circuit in EXO.
    t.AddGroup("7", "J1", "4", "YEL", "");
    t.AddGroup("7", "J2", "4", "YEL", "");
    // Colours are numbered in order of first use. YEL came first through the groups, so it is 1,
    // and RED, BLU, WHT and GRN follow as 2..5 (see the COL dump).
    t.AddCircuit("W1", "RED", "", 0);
    t.AddCircuit("S1A", "BLU", "WHT", 0);
    t.AddCircuit("S1B", "BLU", "WHT", 0);
    t.AddCircuit("DA", "RED", "", 0);
    t.AddCircuit("DK", "GRN", "", 0);
    // W1 joins J1-1 and J2-1, which gives "NET 0-000 0-004". DA and DK land on the third pins for
    // the diode.
    t.AddEndpoint("J1", "1", "W1");
    t.AddEndpoint("J2", "1", "W1");
    t.AddEndpoint("J1", "2", "S1A");
    t.AddEndpoint("J2", "2", "S1B");
    t.AddEndpoint("J1", "3", "DA");
    t.AddEndpoint("J2", "3", "DK");
    // Splice 5 ties S1A (J1-2, 0-001) to S1B (J2-2, 0-005), which gives "BRK 5, SPL 0-001, SPL
    // 0-005".
    t.AddSplice(5, "S1A");
    t.AddSplice(5, "S1B");
    // A DIOM device from DA to DK. The compiler brackets it in GPB/GPE with a SPL on each end,
    // "DIOM 0-002 0-006 1 2".
    t.AddDevice("DIOM", 1, "DA", "DK", 2);
}

// The lines of one list dump in diagnostic file 1.
Lines Dump(const std::string& dgn, const std::string& label) {
    // Both markers include their CRLF, so only a whole marker line matches. A label that is a
    // prefix of another label, such as "NTO", cannot match "NTO0".
    const std::string begin = "USER - *** DUMPING FILE DATA:  " + label + " ***\r\n";
    const std::string end = "USER - *** END FILE DATA:  " + label + " ***\r\n";
    Lines out;
    size_t pos = dgn.find(begin);
    // A missing dump returns one sentinel line rather than an empty list. That way a missing EXT
    // dump fails the check, while an empty one passes as Lines{}.
    if (pos == std::string::npos) return {"<no dump>"};
    pos += begin.size();
    // Stops at the end marker, or at the end of the text if the marker never comes.
    while (pos < dgn.size() && dgn.compare(pos, end.size(), end) != 0) {
        const size_t eol = dgn.find("\r\n", pos);
        // A final line with no CRLF is dropped rather than returned.
        if (eol == std::string::npos) break;
        std::string line = dgn.substr(pos, eol - pos);
        // Strips the 7-character "USER - " prefix that each dumped line carries. Other lines are
        // kept whole.
        if (line.compare(0, 7, "USER - ") == 0) line = line.substr(7);
        out.push_back(line);
        pos = eol + 2;
    }
    return out;
}

TEST(Walkthrough, SmallNetlistGivesTheWorkedProgram) {
    wvtest::ScratchDir dir;
    // Fixes the clock, so the date and time words in the image header are the same on every run.
    FixedSystemClock clock("2000-03-15 10:07:00");
    CWVCompCtrl ctl;
    // Records the controller's events. The second test filters them by type.
    wvtest::EventLog log(ctl);
    // The program name sets the output file names: T1.bin, T1.dgn and the base of the "Can't open"
    // paths below.
    ctl.Props().ProgramPath = dir.Path();
    ctl.Props().ProgramName = "T1";
    ctl.Reset();
    ctl.ResetNetList();
    AddWalkthroughTables(ctl.Tables());
    // ASSERT rather than EXPECT, because every check after this reads files that a failed compile
    // may not have written.
    ASSERT_EQ(ctl.DoCompile(), 0);
    EXPECT_EQ(ctl.Messages().TotalWarnings, 0);
    EXPECT_EQ(ctl.Messages().TotalErrors, 0);

    // Hex turns the space-separated pairs into bytes. The comments inside mark where each section
    // of the image begins.
    const std::vector<uint8_t> expected = wvtest::Hex(
        // label T1, word 0, points 8, dwell 50, date 3/15/2000, time 10:07, checksum 0924
        "54 B1 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 00 32 79 94 00 EA 09 24"
        " 00 00 00 00 00 00"
        " 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A"
        " 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A 03 64 5C 1A"
        " 03 64 5C 1A 03 64 5C 1A"
        // GPB, SPL 0-002, DIOM 0-002 0-006 1 2, SPL 0-006, GPE, BRK 7, SPL 0-003, SPL 0-007,
        // BRK 5, SPL 0-001, SPL 0-005, NET 0-000 0-004, end mark
        " 10 00 38 02 C0 02 C0 06 C0 12 38 06 18 00 00 07 38 03 38 07 00 05 38 01 38 05"
        " 88 00 88 04 00 00 FF FF"
        // MESSAGE 5, TEST 0, END, end mark
        " 2C 05 3C 00 FC 00 00 00 FF FF"
        // fixture rows: lamp map (J1 only), symbol, circuit ("-" writes none)
        " 60 00 00 14 80 00 00 02 00 41 31 3A 4A 31 2D B1 68 00 00 00 57 B1"
        " 60 01 00 14 80 00 01 03 04 41 31 3A 4A 31 2D B2 68 01 00 00 53 31 C1"
        " 60 02 00 14 80 00 02 02 00 41 31 3A 4A 31 2D B3 68 02 00 00 44 C1"
        " 60 03 00 14 80 00 03 01 00 41 31 3A 4A 31 2D B4"
        " 00 04 02 00 4A 32 2D B1 68 04 00 00 57 B1"
        " 00 05 03 04 4A 32 2D B2 68 05 00 00 53 31 C2"
        " 00 06 05 00 4A 32 2D B3 68 06 00 00 44 CB"
        " 00 07 01 00 4A 32 2D B4"
        // colours YEL RED BLU WHT GRN in order of arrival, message 5 HELLO, final word
        " 70 01 00 00 59 45 CC 70 02 00 00 52 45 C4 70 03 00 00 42 4C D5"
        " 70 04 00 00 57 48 D4 70 05 00 00 47 52 CE 78 05 00 00 48 45 4C 4C CF FF FF");
    wvtest::ExpectProgramFile(dir.File("T1.bin"), expected);

    // T1.dgn is diagnostic file 1, which holds the list dumps that Dump slices out.
    const std::string dgn = wvtest::ReadText(dir.File("T1.dgn"));
    EXPECT_EQ(Dump(dgn, "LST"), Lines{"MAIN"});
    // Group steps come first (GPB..GPE holding the diode), then the BRK groups, then the plain
    // net. Netlist 0's step list is in that order.
    EXPECT_EQ(Dump(dgn, "NTO0"), (Lines{"GPB", "SPL 0-002", "DIOM 0-002 0-006 1 2", "SPL 0-006",
                                        "GPE", "BRK 7", "SPL 0-003", "SPL 0-007", "BRK 5",
                                        "SPL 0-001", "SPL 0-005", "NET 0-000 0-004"}));
    EXPECT_EQ(Dump(dgn, "EXT"), Lines{});
    // The columns are point, lamp ("-" when none), colour numbers, symbol and circuit. Worked
    // example: S1A is BLU/WHT, so it shows "3 4". J2-3's DK is GRN, so it shows 5. The unwired
    // fourth pins take the group colour YEL, 1.
    EXPECT_EQ(Dump(dgn, "EXO"), (Lines{"0-000 0-020 2 0 A1:J1-1 W1", "0-001 0-020 3 4 A1:J1-2 S1A",
                                       "0-002 0-020 2 0 A1:J1-3 DA", "0-003 0-020 1 0 A1:J1-4 -",
                                       "0-004 - 2 0 J2-1 W1", "0-005 - 3 4 J2-2 S1B",
                                       "0-006 - 5 0 J2-3 DK", "0-007 - 1 0 J2-4 -"}));
    // Each step is paired with the circuit it came from. "@n" marks a block's label, "?" marks the
    // device step, "-" marks a group pin with no circuit, and "@9999 END" closes the list.
    EXPECT_EQ(Dump(dgn, "SQB"),
              (Lines{"0 @1 GPB", "0 DA SPL 0-002", "0 ? DIOM 0-002 0-006 1 2", "0 DK SPL 0-006",
                     "0 @2 GPE", "0 @3 BRK 7", "0 - SPL 0-003", "0 - SPL 0-007", "0 @4 BRK 5",
                     "0 S1A SPL 0-001", "0 S1B SPL 0-005", "0 @5 NBK", "0 W1 NET 0-000 0-004",
                     "0 @9999 END"}));
    // Holds the labels and circuits in step order. The diode's two circuits each appear twice.
    EXPECT_EQ(Dump(dgn, "CLF"), (Lines{"@1", "DA", "DA", "DK", "DK", "@2", "@3", "@4", "S1A", "S1B",
                                       "@5", "W1", "@9999 END"}));
    EXPECT_EQ(Dump(dgn, "SEQ"), (Lines{"MESSAGE 5", "TEST 0", "END "}));
    EXPECT_EQ(Dump(dgn, "COL"), (Lines{"YEL 1", "RED 2", "BLU 3", "WHT 4", "GRN 5"}));

    // File 2 holds the writer's log and nothing of the phases.
    const std::string d = "DEBUG - ";
    // Base of the three paths the writer fails to open. The scratch directory holds no .amo, .aso
    // or .opr file.
    const std::string base = dir.Path() + "/T1";
    // The writer echoes each step with bare point numbers ("SPL 2" for 0-002) and logs lamp map
    // lines only for J1's points. Its checksum line reads 924, the header bytes 09 24 without the
    // leading zero.
    Lines bimg = {"",
                  "##################################",
                  "#####  Creating Binary File  #####",
                  "##################################",
                  "",
                  "Reading Parameter Output Information",
                  "GPB",
                  "SPL 2",
                  "DIOM 2 6 1 2",
                  "SPL 6",
                  "GPE",
                  "BRK 7",
                  "SPL 3",
                  "SPL 7",
                  "BRK 5",
                  "SPL 1",
                  "SPL 5",
                  "NET 0 4",
                  "MESSAGE 5",
                  "TEST 0",
                  "END",
                  "No EXT Data Found",
                  "lamp map 0 to 20",
                  "symbol 0 2 0 A1:J1-1",
                  "circuit 0 W1",
                  "lamp map 1 to 20",
                  "symbol 1 3 4 A1:J1-2",
                  "circuit 1 S1A",
                  "lamp map 2 to 20",
                  "symbol 2 2 0 A1:J1-3",
                  "circuit 2 DA",
                  "lamp map 3 to 20",
                  "symbol 3 1 0 A1:J1-4",
                  "symbol 4 2 0 J2-1",
                  "circuit 4 W1",
                  "symbol 5 3 4 J2-2",
                  "circuit 5 S1B",
                  "symbol 6 5 0 J2-3",
                  "circuit 6 DK",
                  "symbol 7 1 0 J2-4",
                  "Can't open " + base + ".amo",
                  "Can't open " + base + ".aso",
                  "Output Color Information",
                  "      1:  YEL",
                  "      2:  RED",
                  "      3:  BLU",
                  "      4:  WHT",
                  "      5:  GRN",
                  "Can't open " + base + ".opr",
                  "  5:  HELLO",
                  "//////////////////////////////////",
                  "         Creating Checksum        ",
                  "",
                  "Checksum = 924",
                  "//////////////////////////////////"};
    std::string expectedBimg;
    // Each line gets the "DEBUG - " prefix and a CRLF. The whole file is compared, so any extra or
    // missing line fails.
    for (const std::string& line : bimg) expectedBimg += d + line + "\r\n";
    EXPECT_EQ(wvtest::ReadText(dir.File("Bimg.dgn")), expectedBimg);
}

// MAIN's tables for the second test: 13 points, one switch, a two-pin group, five circuits, an
// unconnected pin and a reversible pair.
void AddSecondMainTables(CCompileTables& t) {
    const char* fixture[][2] = {{"J1", "COM"}, {"J1", "S1"}, {"J1", "1"}, {"J1", "2"}, {"J1", "3"},
                                {"J1", "4"},   {"J1", "5"},  {"J1", "6"}, {"J2", "1"}, {"J2", "2"},
                                {"J2", "3"},   {"J2", "4"},  {"J3", "1"}};
    // As before, list order numbers the points. J1-COM is 0-000, J1-S1 is 0-001, J1-1..J1-6 are
    // 0-002..0-007, J2-1..J2-4 are 0-008..0-011, and J3-1 is 0-012.
    for (int i = 0; i < 13; ++i) t.AddAssignment(0, i, fixture[i][0], fixture[i][1]);
    t.AddBlock("J1", 6, 1, -1, -1, "");
    t.AddBlock("J2", 4, 0, -1, -1, "");
    t.AddBlock("J3", 0, 0, -1, -1, "");
    // Switch S1 with common COM on J1. NTO1 starts with "BCM 0-000" and "BLK 0-001", the common's
    // and the switch's points.
    t.AddSwitch("J1", "S1", "COM", 1);
    // G1 holds J1-3 and J1-4. J1-3 is wired to J2-3 by W5, so the group's step list "BRK 0, SPL
    // 0-010, SPL 0-004, SPL 0-005" takes in the wired start.
    t.AddGroup("G1", "J1", "3", "YEL", "");
    t.AddGroup("G1", "J1", "4", "YEL", "");
    t.AddCircuit("RA", "RED", "", 0);
    t.AddCircuit("RB", "RED", "", 0);
    // W6 and W7 both land on J1-5, so its circuit is ambiguous. The compiler warns once, marks the
    // symbol "J1-5d" with circuit "?", and chains the nets as "NET 0-006 0-011" and "NET 0-006
    // 0-007".
    t.AddCircuit("W5", "BLU", "", 0);
    t.AddCircuit("W6", "GRN", "", 0);
    t.AddCircuit("W7", "GRN", "", 0);
    const char* pins[][3] = {{"J1", "1", "RA"}, {"J2", "1", "RA"},   {"J1", "2", "RB"},
                             {"J2", "2", "RB"}, {"J1", "3", "W5"},   {"J2", "3", "W5"},
                             {"J1", "5", "W6"}, {"J1", "5", "W7"},   {"J2", "4", "W6"},
                             {"J1", "6", "W7"}, {"J3", "1", "*UNC*"}};
    // The last entry puts J3-1 on "*UNC*", which gives "UNC 0-012" after the END marker in SQB.
    for (const auto& p : pins) t.AddEndpoint(p[0], p[1], p[2]);
    // The pair J1-1/J1-2 with value 3 gives "RPR 0-008 0-009 0-002 0-003 3": the far ends J2-1 and
    // J2-2, then J1-1 and J1-2, then 3.
    t.AddReversible(3, "J1", "1", "J1", "2");
}

TEST(Walkthrough, AutoNetlistMacroSwitchesPairGroupAndChain) {
    wvtest::ScratchDir dir;
    FixedSystemClock clock("2000-03-15 10:07:00");
    CWVCompCtrl ctl;
    wvtest::EventLog log(ctl);
    ctl.Props().ProgramPath = dir.Path();
    ctl.Props().ProgramName = "T2";
    // Switch commons and dwell time are set on the properties before Reset, as the program path
    // and name are.
    ctl.Props().SwitchCommons = 2;
    ctl.Props().DwellTime = 0.7f;
    ctl.Reset();
    CCompileTables& t = ctl.Tables();
    for (int i = 0; i < 16; ++i) t.AddParameter(2.0f, 2.0f, 2.0f, 2.0f);
    t.AddSeqInstruction("TEST", 2, 0, 0, "FULL TEST");
    t.AddSeqInstruction("AUTO", 5, 0, 0, "AUTO RESTART");
    t.AddSeqInstruction("M1", 6, 0, 0, "MACRO");
    t.AddSeqInstruction("GOTO", 3, 1, 1024, "GO TO SEQUENCE");
    t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    // AUTO names the extra netlist. The expected image puts its net first, and LST lists EXTRA
    // before MAIN, so the SEQ dump shows "AUTO 0".
    t.AddSequence("AUTO", "extra");
    t.AddSequence("M1", "");
    t.AddSequence("GOTO", "3");
    t.AddSequence("END", "");
    // M1 expands into TEST and a GOTO 1. The SEQ dump shows "TEST 1, GOTO 2, GOTO 4", which
    // matches the lines TEST and the sequence's own GOTO occupy once M1 takes two lines.
    t.AddMacro("M1", "TEST", "");
    t.AddMacro("M1", "GOTO", "1");
    // Each netlist starts from a cleared net list. Without the reset at 253, the extra netlist's
    // NET code would also be in MAIN's tables.
    ctl.ResetNetList();
    t.AddCode("NET", "0-001 0-002");
    // Compiles only the netlist named "extra", from the code record added just before.
    EXPECT_EQ(ctl.DoCompileNetlist("extra"), 0);
    ctl.ResetNetList();
    AddSecondMainTables(t);
    // Drops the events of the extra compile, so only MAIN's compile is checked for warnings.
    log.events.clear();
    ASSERT_EQ(ctl.DoCompile(), 0);
    EXPECT_EQ(ctl.Messages().TotalErrors, 0);
    const Lines warnings = {
        "WARNING - Circuit information for Blk. J1 Pin 5 omitted due to ambiguity"};
    Lines seen;
    for (const wvtest::Event& e : log.events) {
        // Keeps the events of type 2. The expected list shows that these are the "WARNING - "
        // lines.
        if (e.type == 2) seen.push_back(e.line);
    }
    EXPECT_EQ(seen, warnings);

    const std::vector<uint8_t> expected = wvtest::Hex(
        // label T2, word 0, points 13, dwell 6 (0.7 as a float), date, time, checksum E3FA
        "54 B2 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0D 00 06 79 94 00 EA E3 FA"
        " 00 00 00 00 00 00"
        " 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32"
        " 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32 32 28 32 32"
        " 32 28 32 32 32 28 32 32"
        // EXTRA first (AUTO): NET 0-001 0-002; then MAIN after F801: BCM, BLK, the pair
        // (GPB, SPL 0-008, RPR, SPL 0-009, GPE), the group (BRK 0, SPL 0-010, 0-004, 0-005),
        // the chain (GPB, NET 0-006 0-011, NET 0-006 0-007, GPE), UNC 0-012
        " 88 01 88 02 F8 01 40 00 48 01 10 00 38 08 B0 08 B0 09 B0 02 B0 03 38 09 18 00"
        " 00 00 38 0A 38 04 38 05 10 00 88 06 88 0B 88 06 88 07 18 00 68 0C 00 00 FF FF"
        // AUTO, TEST 1 (MAIN now at 1), GOTO 2, GOTO 4, END
        " FC 0D 3C 01 04 02 04 04 FC 00 00 00 FF FF"
        // symbols (no lamps) and circuits; "?" and "-" write no circuit record
        " 00 00 00 00 4A 31 2D 43 4F CD 00 01 00 00 4A 31 2D 53 B1"
        " 00 02 02 00 4A 31 2D B1 68 02 00 00 52 C1 00 03 02 00 4A 31 2D B2 68 03 00 00 52 C2"
        " 00 04 03 00 4A 31 2D B3 68 04 00 00 57 B5 00 05 01 00 4A 31 2D B4"
        " 00 06 04 00 4A 31 2D 35 E4 00 07 04 00 4A 31 2D B6 68 07 00 00 57 B7"
        " 00 08 02 00 4A 32 2D B1 68 08 00 00 52 C1 00 09 02 00 4A 32 2D B2 68 09 00 00 52 C2"
        " 00 0A 03 00 4A 32 2D B3 68 0A 00 00 57 B5 00 0B 04 00 4A 32 2D B4 68 0B 00 00 57 B6"
        " 00 0C 00 00 4A 33 2D B1"
        " 70 01 00 00 59 45 CC 70 02 00 00 52 45 C4 70 03 00 00 42 4C D5 70 04 00 00 47 52 CE"
        " FF FF");
    wvtest::ExpectProgramFile(dir.File("T2.bin"), expected);

    const std::string dgn = wvtest::ReadText(dir.File("T2.dgn"));
    // EXTRA is listed first, so MAIN has moved to index 1.
    EXPECT_EQ(Dump(dgn, "LST"), (Lines{"EXTRA", "MAIN"}));
    EXPECT_EQ(Dump(dgn, "NTO0"), Lines{"NET 0-001 0-002"});
    // The pair's step line ends with its line feed, which the dump keeps.
    EXPECT_EQ(Dump(dgn, "NTO1"), (Lines{"BCM 0-000", "BLK 0-001", "GPB", "SPL 0-008",
                                        "RPR 0-008 0-009 0-002 0-003 3\n", "SPL 0-009", "GPE",
                                        "BRK 0", "SPL 0-010", "SPL 0-004", "SPL 0-005", "GPB",
                                        "NET 0-006 0-011", "NET 0-006 0-007", "GPE", "UNC 0-012"}));
    // J1-COM, J1-S1 and J3-1 have colour 0 and circuit "-". W6 and W7 are both GRN, colour 4 here
    // because this run's order is YEL, RED, BLU, GRN.
    EXPECT_EQ(Dump(dgn, "EXO"),
              (Lines{"0-000 - 0 0 J1-COM -", "0-001 - 0 0 J1-S1 -", "0-002 - 2 0 J1-1 RA",
                     "0-003 - 2 0 J1-2 RB", "0-004 - 3 0 J1-3 W5", "0-005 - 1 0 J1-4 -",
                     "0-006 - 4 0 J1-5d ?", "0-007 - 4 0 J1-6 W7", "0-008 - 2 0 J2-1 RA",
                     "0-009 - 2 0 J2-2 RB", "0-010 - 3 0 J2-3 W5", "0-011 - 4 0 J2-4 W6",
                     "0-012 - 0 0 J3-1 -"}));
    // The unconnected-pin step comes after "@9999 END" and carries no label.
    EXPECT_EQ(Dump(dgn, "SQB"),
              (Lines{"0 - BCM 0-000", "0 - BLK 0-001", "0 @1 GPB", "0 RA SPL 0-008",
                     "0 ? RPR 0-008 0-009 0-002 0-003 3", "0 RB SPL 0-009", "0 @2 GPE",
                     "0 @3 BRK 0", "0 W5 SPL 0-010", "0 W5 SPL 0-004", "0 - SPL 0-005", "0 @4 GPB",
                     "0 W6 NET 0-006 0-011", "0 W7 NET 0-006 0-007", "0 @5 GPE", "0 @9999 END",
                     "0 - UNC 0-012"}));
    EXPECT_EQ(Dump(dgn, "CLF"),
              (Lines{"@1", "RA", "RB", "@2", "@3", "W5", "@4", "W6", "W7", "@5", "@9999 END"}));
    // The sequence list with AUTO first, the macro expanded, and both GOTO targets renumbered.
    EXPECT_EQ(Dump(dgn, "SEQ"), (Lines{"AUTO 0", "TEST 1", "GOTO 2", "GOTO 4", "END "}));
}

}  // namespace
