/*
 * Tests the compiler control end to end against a scratch folder and a fixed clock. Each test sets
 * the program path and name, calls Reset, fills the control's tables, runs DoCompileNetlist or
 * DoCompile, and then checks the program file, the diagnostic files and the events the log caught.
 * The order the runs keep is Reset, the run tables, ResetNetList, the netlist rows,
 * DoCompileNetlist for each extra netlist, and DoCompile for MAIN last. Further tests cover the
 * label's code page, reading circuits back, sequential build, the error limit, destruction and the
 * built-in sample compile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"
#include "compiler/CWVCompCtrl.h"

using namespace wvcomp;
using wvtest::Hex;
using wvtest::HexText;

namespace {

class Run : public ::testing::Test {
protected:
    // Members are built in declaration order, so ctl exists before log(ctl) attaches to it. The
    // fixed clock puts the same time into every START and END COMPILE line.
    Run() : clock("2000-03-15 10:07:00"), log(ctl) {
        ctl.Props().ProgramPath = dir.Path();
        ctl.Props().ProgramName = "JOB";
    }

    // MAIN's run tables: END as the whole sequence, sixteen parameter sets, one colour.
    void RunTables() {
        CCompileTables& t = ctl.Tables();
        t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
        t.AddSequence("END", "");
        for (int i = 0; i < 16; ++i) t.AddParameter(5.0f, 3.68f, 1.04f, 0.12f);
        t.AddColor("RED");
    }

    // These three rows come back in the dump and in the step listing as @1, @2 and @3.
    void CodeRows() {
        ctl.Tables().AddCode("GPB", "");
        ctl.Tables().AddCode("NET", "0-000 0-001");
        ctl.Tables().AddCode("GPE", "");
    }

    wvtest::ScratchDir dir;
    FixedSystemClock clock;
    CWVCompCtrl ctl;
    wvtest::EventLog log;
};

// ProgramLabel is set before Reset, and Reset leaves a set label in place. DoCompile returning 0
// means no errors were counted, and the whole JOB.bin file is then compared byte for byte.
TEST_F(Run, SmallMainFromCodeRowsToAnExactProgram) {
    ctl.Props().ProgramLabel = "T1";
    ctl.Reset();
    RunTables();
    ctl.ResetNetList();
    CodeRows();
    EXPECT_EQ(ctl.DoCompile(), 0);
    std::string sets;
    for (int i = 0; i < 16; ++i) sets += "03 64 5C 1A ";
    const std::vector<uint8_t> expected =
        Hex("54 B1 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
            "00 00 00 00 00 32 79 94 00 EA D6 51 00 00 00 00 00 00" +
            sets +
            "10 00 88 00 88 01 18 00 00 00 FF FF"
            "FC 00 00 00 FF FF"
            "70 01 00 00 52 45 C4 FF FF");
    wvtest::ExpectProgramFile(dir.File("JOB.bin"), expected);
    EXPECT_EQ(ctl.Messages().TotalErrors, 0);
    // The step lines of the code table, and the labels of SQB and CLF, in the dump.
    const std::string dgn = wvtest::ReadText(dir.File("JOB.dgn"));
    EXPECT_NE(dgn.find("USER - *** DUMPING FILE DATA:  NTO0 ***\r\nUSER - GPB \r\n"
                       "USER - NET 0-000 0-001\r\nUSER - GPE \r\n"),
              std::string::npos);
    // The frame closes SQB and CLF after the net phases, before the code table phase runs.
    EXPECT_NE(dgn.find("USER - 0 @9999 END\r\nUSER - 0 @1 GPB \r\nUSER - 0 @2 NET 0-000 0-001\r\n"
                       "USER - 0 @3 GPE \r\n"),
              std::string::npos);
    // The second listing of the same steps shows only their numbers.
    EXPECT_NE(dgn.find("USER - @9999 END\r\nUSER - @1\r\nUSER - @2\r\nUSER - @3\r\n"),
              std::string::npos);
    EXPECT_NE(dgn.find("DEBUG - ***** END COMPILE (03/15/2000  10:07:00) *****\r\n"),
              std::string::npos);
    EXPECT_TRUE(log.Has("STATUS - Compiler checks and initial setup"));
    EXPECT_TRUE(log.Has("STATUS - Data is being processed for Manual Netlist Table"));
    EXPECT_TRUE(log.Has("DEBUG - Net 2 of 3"));
    EXPECT_TRUE(log.Has("DEBUG - NET 0-000 0-001"));
    EXPECT_TRUE(log.Has("STATUS - Data is being processed for Bimg"));
    // Everything of the run is released; the diagnostic files are closed: what is reported now
    // goes to neither.
    ctl.Messages().ReportWarning(1, "after the run");
    EXPECT_EQ(wvtest::ReadText(dir.File("JOB.dgn")), dgn);
    EXPECT_EQ(ctl.Tables().Colors.Count(), 0);
    EXPECT_TRUE(ctl.State().Netlists.empty());
}

// The names from creation do not depend on the path. Reset builds both names from ProgramPath,
// uses ProgramName for the first, overwrites the "ignored" name, gives the second mask its value
// again and switches sequential build off.
TEST_F(Run, ResetNamesTheDiagnosticFilesAndClearsSequentialBuild) {
    EXPECT_EQ(ctl.Messages().DiagFile1Name, "Prog.dgn");  // from creation, before the path
    EXPECT_EQ(ctl.Messages().DiagFile2Name, "Bimg.dgn");
    ctl.Messages().DiagFile1Name = "ignored";
    ctl.Messages().DiagFile2Mask = 0;
    ctl.SetSequentialBuild(7);
    EXPECT_TRUE(ctl.GetSequentialBuild());
    ctl.Reset();
    EXPECT_EQ(ctl.Messages().DiagFile1Name, dir.File("JOB.dgn"));
    EXPECT_EQ(ctl.Messages().DiagFile2Name, dir.File("Bimg.dgn"));
    EXPECT_EQ(ctl.Messages().DiagFile2Mask, 0x28021084);
    EXPECT_FALSE(ctl.GetSequentialBuild());
    // Open from Reset on, the files take their names only when the compile's diagnostics end,
    // so that no file cut short stands under them; what is reported meanwhile is in them.
    ctl.Messages().ReportWarning(1, "while open");
    // While the diagnostics are open, nothing exists under the final name yet.
    EXPECT_FALSE(wvtest::FileExists(dir.File("JOB.dgn")));
    ctl.Messages().EndDiagnostics();
    EXPECT_TRUE(wvtest::FileExists(dir.File("JOB.dgn")));
    EXPECT_NE(wvtest::ReadText(dir.File("JOB.dgn")).find("WARNING - while open"),
              std::string::npos);
    EXPECT_TRUE(wvtest::FileExists(dir.File("Bimg.dgn")));
}

// Reset leaves the label empty. DoCompileNetlist then fills an empty label from ProgramName
// ("JOB").
TEST_F(Run, ProgramLabelDefaultsToTheProgramName) {
    ctl.Reset();
    EXPECT_EQ(ctl.Props().ProgramLabel, "");
    ctl.DoCompileNetlist("x");
    EXPECT_EQ(ctl.Props().ProgramLabel, "JOB");
}

// The name is the file system's (UTF-8); the label the analyzer shows is in its code page.
TEST_F(Run, ALabelFromANameInOtherLettersIsInTheCodePage) {
    // From the cases: ü has a place in the code page and becomes the byte 0xFC. Each Cyrillic or
    // CJK letter becomes one '?', € becomes 0x80, and text that is not valid UTF-8 passes through
    // unchanged.
    const struct {
        const char* name;
        std::string label;
    } cases[] = {
        {"ok \xC3\xBC", "ok \xFC"},                          // ok ü
        {"\xD0\x96\xD0\xB3 1", "?? 1"},                      // Жг 1
        {"\xE8\xA9\xA6\xE9\xA8\x93\xE2\x82\xAC", "??\x80"},  // 試験€
        {"old \xFC", "old \xFC"},                            // no UTF-8: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctl.Props().ProgramName = c.name;
        // The label is cleared on each pass, so DoCompileNetlist derives it again rather than
        // keeping the one from the previous case.
        ctl.Props().ProgramLabel.clear();
        ctl.DoCompileNetlist("x");
        EXPECT_EQ(ctl.Props().ProgramLabel, c.label);
    }
}

// The two extra netlists are compiled as "net 2" and then "net 1", but the LST dump shows them
// upper-cased and with NET 1 before NET 2.
TEST_F(Run, NetlistsTakeTheirPositionsAndNames) {
    ctl.Reset();
    RunTables();
    ctl.ResetNetList();
    ctl.Tables().AddCode("GPB", "");
    EXPECT_EQ(ctl.DoCompileNetlist("net 2"), 0);
    ctl.ResetNetList();
    ctl.Tables().AddCode("GPE", "");
    EXPECT_EQ(ctl.DoCompileNetlist("net 1"), 0);
    ctl.ResetNetList();
    CodeRows();
    EXPECT_EQ(ctl.DoCompile(), 0);
    const std::vector<uint8_t> image = wvtest::ReadBytes(dir.File("JOB.bin"));
    EXPECT_EQ(wvtest::BinCheck(dir.File("JOB.bin")).status, 0);
    // This guards the 20-byte slice starting at offset 98 against reading past the end of a short
    // file.
    ASSERT_GE(image.size(), 98u + 20);
    EXPECT_EQ(HexText({image.begin() + 98, image.begin() + 98 + 20}),
              "10 00 88 00 88 01 18 00 F8 01 18 00 F8 02 10 00 00 00 FF FF");
    const std::string dgn = wvtest::ReadText(dir.File("JOB.dgn"));
    EXPECT_NE(dgn.find("USER - *** DUMPING FILE DATA:  LST ***\r\nUSER - MAIN\r\nUSER - NET 1\r\n"
                       "USER - NET 2\r\n"),
              std::string::npos);
}

// An error reported during the extra netlist is still counted even though DoCompileNetlist returns
// 0. DoCompile then returns 2, writes no program and skips the binary step, yet it still closes
// the diagnostics with the END line.
TEST_F(Run, AnErrorInAnExtraNetlistStopsTheProgram) {
    ctl.Reset();
    RunTables();
    ctl.ResetNetList();
    ctl.Messages().ReportError(1, "trouble in a netlist");
    EXPECT_EQ(ctl.DoCompileNetlist("A"), 0);
    ctl.ResetNetList();
    CodeRows();
    EXPECT_EQ(ctl.DoCompile(), 2);
    EXPECT_FALSE(wvtest::FileExists(dir.File("JOB.bin")));
    EXPECT_FALSE(log.Has("DEBUG - #####  Creating Binary File  #####"));
    const std::string dgn = wvtest::ReadText(dir.File("JOB.dgn"));
    EXPECT_NE(dgn.find("DEBUG - ***** END COMPILE"), std::string::npos);
}

// The path changes after Reset, so the program file takes its folder from ProgramPath as it stands
// at DoCompile. The file is created neither in "gone" nor in the scratch folder.
TEST_F(Run, ProgramFileThatCannotBeCreated) {
    ctl.Reset();
    RunTables();
    ctl.Props().ProgramPath = dir.File("gone");
    CodeRows();
    EXPECT_EQ(ctl.DoCompile(), 2);
    EXPECT_TRUE(log.Has("UNDEFINED TYPE - Can't open output file:  " + dir.File("gone/JOB.bin")));
    EXPECT_FALSE(wvtest::FileExists(dir.File("gone/JOB.bin")));
    EXPECT_FALSE(wvtest::FileExists(dir.File("JOB.bin")));
}

// GetCircuit(0) starts over at the first wire, and any other argument (1 or 7 here) moves to the
// next one. Past the last wire it answers "", and 0 starts over again.
TEST_F(Run, GetCircuitReadsTheWiresInOrder) {
    ctl.Reset();
    RunTables();
    ctl.ResetNetList();
    ctl.Tables().AddCircuit("W1", "", "", 0);
    ctl.Tables().AddCircuit("W2", "", "", 0);
    ctl.Tables().AddCircuit("W3", "", "", 0);
    ctl.DoCompileNetlist("A");
    EXPECT_EQ(ctl.GetCircuit(0), "W1");
    EXPECT_EQ(ctl.GetCircuit(7), "W2");
    EXPECT_EQ(ctl.GetCircuit(1), "W3");
    EXPECT_EQ(ctl.GetCircuit(1), "");
    EXPECT_EQ(ctl.GetCircuit(0), "W1");
    ctl.ResetNetList();
    EXPECT_EQ(ctl.GetCircuit(0), "");
    // Without sequential build the end of DoCompile releases the wires.
    ctl.Tables().AddCircuit("W9", "", "", 0);
    CodeRows();
    ctl.DoCompile();
    EXPECT_EQ(ctl.GetCircuit(0), "");
}

// Both 7 and -1 switch sequential build on. With it on, the wires outlive DoCompile until the next
// ResetNetList.
TEST_F(Run, SequentialBuildKeepsTheWiresAfterDoCompile) {
    ctl.Reset();
    ctl.SetSequentialBuild(-1);
    RunTables();
    ctl.ResetNetList();
    ctl.Tables().AddCircuit("W1", "", "", 0);
    ctl.DoCompile();
    EXPECT_EQ(ctl.Tables().Wires.Count(), 1);
    EXPECT_EQ(ctl.Tables().Pins.Count(), 0);
    ctl.ResetNetList();
    EXPECT_EQ(ctl.Tables().Wires.Count(), 0);
}

// Pins[1] is the second endpoint, so only CONNECTOR12 is marked resolved. Each column is
// right-aligned in twelve characters, and the unresolved line has to arrive at level 2.
TEST_F(Run, PinListingFormat) {
    ctl.Reset();
    ctl.ResetNetList();
    ctl.Tables().AddEndpoint("J1", "12", "W1");
    ctl.Tables().AddEndpoint("CONNECTOR12", "1", "*UNC*");
    ctl.Tables().Pins[1].resolved = 1;
    ctl.DoCompileNetlist("A");
    bool found1 = false, found2 = false;
    for (const wvtest::Event& e : log.events) {
        if (e.line == "DEBUG -          J1          12          W1 *** Unresolved ***") {
            found1 = e.level == 2;
        }
        if (e.line == "DEBUG - CONNECTOR12           1       *UNC* OK") found2 = true;
    }
    EXPECT_TRUE(found1);
    EXPECT_TRUE(found2);
}

// Two runs differ only in AssignmentPoints (2048 against -5) and UnusedPins. The shared label SAME
// keeps the different program names R0 and R1 out of the comparison, so the images must match
// exactly.
TEST_F(Run, AssignmentPointsAndUnusedPinsChangeNothing) {
    std::vector<uint8_t> first;
    for (int round = 0; round < 2; ++round) {
        CWVCompCtrl c;
        c.Props().ProgramPath = dir.Path();
        c.Props().ProgramName = "R" + std::to_string(round);
        c.Props().ProgramLabel = "SAME";
        c.Props().AssignmentPoints = round ? -5 : 2048;
        c.Props().UnusedPins = round == 0;
        c.Reset();
        c.Tables().AddSeqInstruction("END", 0, 0, 0, "");
        c.Tables().AddSequence("END", "");
        c.Tables().AddCode("GPB", "");
        EXPECT_EQ(c.DoCompile(), 0);
        const std::string bin = dir.File(c.Props().ProgramName + ".bin");
        EXPECT_EQ(wvtest::BinCheck(bin).status, 0);
        std::vector<uint8_t> bytes = wvtest::ReadBytes(bin);
        if (round == 0) {
            first = bytes;
        } else {
            EXPECT_EQ(bytes, first);
        }
    }
}

// With MaxErrors 3, the first three counted errors return false and the fourth returns true,
// logged at level 2. Reset starts the count again at zero.
TEST_F(Run, CountedErrorsAbortPastMaxErrors) {
    ctl.Reset();
    ctl.Props().MaxErrors = 3;
    CCompileContext& ctx = ctl.Context();
    EXPECT_FALSE(ctx.CountedError("e1"));
    EXPECT_FALSE(ctx.CountedError("e2"));
    EXPECT_FALSE(ctx.CountedError("e3"));
    EXPECT_TRUE(ctx.CountedError("e4"));
    EXPECT_TRUE(log.Has("ERROR - e4"));
    EXPECT_EQ(log.events.back().level, 2);
    ctl.Reset();
    EXPECT_FALSE(ctx.CountedError("again"));
}

// Destroying a control after Reset, with no compile run, still ends its diagnostics. The file then
// holds only the START and END lines, both at the fixed time.
TEST_F(Run, DestructionWritesTheEndLine) {
    {
        CWVCompCtrl c;
        c.Props().ProgramPath = dir.Path();
        c.Props().ProgramName = "GONE";
        c.Reset();
    }
    EXPECT_EQ(wvtest::ReadText(dir.File("GONE.dgn")),
              "DEBUG - ***** START COMPILE (03/15/2000  10:07:00) *****\r\n"
              "DEBUG - ***** END COMPILE (03/15/2000  10:07:00) *****\r\n");
}

// The handler records each box text and answers 1. CompileTest compiles a built-in sample that
// loads its own tables and ends with a single "DONE" box.
TEST_F(Run, CompileTestShowsDone) {
    std::vector<std::string> boxes;
    ctl.SetMessageBoxHandler([&](const std::string& text, const std::string&, uint32_t) {
        boxes.push_back(text);
        return 1;
    });
    ctl.CompileTest();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "DONE");
    EXPECT_TRUE(log.Has("STATUS - Loading Component Types Table"));
    EXPECT_TRUE(log.Has("STATUS - Loading Connectors Table"));
    EXPECT_TRUE(wvtest::FileExists(dir.File("JOB.dgn")));
    // The sample compiles without errors into a valid program.
    EXPECT_EQ(ctl.Messages().TotalErrors, 0);
    EXPECT_EQ(wvtest::BinCheck(dir.File("JOB.bin")).status, 0);
}

}  // namespace
