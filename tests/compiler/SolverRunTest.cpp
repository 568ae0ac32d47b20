// Whole compile runs through the net phases: very long chains, netlists that must not depend
// on what was compiled before them, and programs that the checker accepts.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FixedSystemClock.h"
#include "SolverTestUtil.h"
#include "compiler/CStepEncoder.h"

using solvertest::Lines;
using solvertest::Net;

namespace {

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

std::string Num(int i) { return std::to_string(i); }

TEST(LongChains, DaisyChainOf15000PinRecords) {
    Net n;
    // Cavity k holds wire k-1 and wire k: every cavity but the ends starts a double chain
    // that runs to the far end of the harness.
    const int cavities = 7501;
    for (int k = 0; k < cavities; ++k) {
        if (k > 0) n.Pin("C" + Num(k), "1", "W" + Num(k - 1));
        if (k + 1 < cavities) n.Pin("C" + Num(k), "1", "W" + Num(k));
        n.Fix(k, "C" + Num(k), "1");
    }
    ASSERT_EQ(n.T().Pins.Count(), 15000);
    n.Compile();
    EXPECT_EQ(n.Steps().size(), 7502u);  // GPB, 7500 NET steps, GPE
    EXPECT_EQ(n.Steps().front(), "GPB");
    EXPECT_EQ(n.Steps()[1], "NET 0-001 0-000");
    EXPECT_EQ(n.Steps()[2], "NET 0-001 0-002");
    EXPECT_EQ(n.Steps().back(), "GPE");
    EXPECT_TRUE(n.Errors().empty());
}

TEST(LongChains, SpliceChainOf15000Records) {
    Net n;
    for (int k = 0; k < 7500; ++k) {
        n.T().AddSplice(k, "W" + Num(k));
        n.T().AddSplice(k, "W" + Num(k + 1));
    }
    n.FixedPin(1, "A", "1", "W0");
    n.FixedPin(2, "B", "1", "W7500");
    n.Compile();
    EXPECT_EQ(n.Steps(), (Lines{"BRK 0", "SPL 0-001", "SPL 0-002"}));
    EXPECT_TRUE(n.Errors().empty());
}

TEST(LongChains, GroupChainOf10000Records) {
    Net n;
    // Group k bridges X<k> and Y<k>; a wire runs from Y<k> to X<k+1>.
    const int groups = 5000;
    for (int k = 0; k < groups; ++k) {
        n.T().AddGroup("G" + Num(k), "X" + Num(k), "1", "RED", "");
        n.T().AddGroup("G" + Num(k), "Y" + Num(k), "1", "RED", "");
        n.Fix(2 * k, "X" + Num(k), "1");
        n.Fix(2 * k + 1, "Y" + Num(k), "1");
        if (k + 1 < groups) {
            n.Pin("Y" + Num(k), "1", "L" + Num(k));
            n.Pin("X" + Num(k + 1), "1", "L" + Num(k));
        }
    }
    n.Compile();
    EXPECT_EQ(n.StepsOf({"BRK"}).size(), 1u);
    EXPECT_EQ(n.StepsOf({"SPL"}).size(), 2u * groups);
    EXPECT_TRUE(n.Errors().empty());
}

// A netlist that leaves marks, a device break and the device type behind: its last device
// step's net holds only pins the reversible pair consumed, so no point follows the step.
void AddOtherNetlist(Net& n) {
    n.T().AddReversible(1, "R", "1", "R", "2");
    n.FixedPin(1, "R", "1", "W1");
    n.FixedPin(2, "K", "1", "W1");
    n.Pin("K", "1", "K");
    n.FixedPin(3, "R", "2", "W2");
    n.FixedPin(4, "B", "1", "W2");
    n.FixedPin(5, "A", "1", "A");
    n.T().AddDevice("DIOM", 1, "A", "K", 0);
}

// A netlist whose first device step comes straight from a reversible pair's wire.
void AddNetlist(Net& n) {
    n.T().AddReversible(1, "R", "1", "R", "2");
    n.T().AddGroup("7", "G", "1", "RED", "");
    n.Fix(9, "G", "1");
    n.FixedPin(1, "R", "1", "W1");
    n.FixedPin(2, "R", "2", "W2");
    n.FixedPin(3, "B", "1", "W2");
    n.FixedPin(4, "K", "1", "K");
    n.T().AddDevice("DIOM", 1, "W1", "K", 0);
}

TEST(NetlistState, SameNetlistAfterAnotherGivesTheSameLines) {
    Net fresh;
    fresh.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
    AddNetlist(fresh);
    fresh.Compile("N");

    Net after;
    after.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
    AddOtherNetlist(after);
    after.Compile("D");
    after.NewNetlist();
    AddNetlist(after);
    after.Compile("N");

    EXPECT_EQ(after.Steps(), fresh.Steps());
    EXPECT_EQ(after.Sqb(), fresh.Sqb());
    EXPECT_EQ(after.Clf(), fresh.Clf());
    EXPECT_EQ(after.StepsOf({"BRK"}), Lines{"BRK 7"});
}

// MAIN of a small harness with a group, a splice, a diode, a double chain and a connector
// with an unconnected pin, compiled to a program file.
void AddMain(Net& n) {
    n.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
    for (int i = 0; i < 16; ++i) n.T().AddParameter(5.0f, 3.68f, 1.04f, 0.12f);
    n.T().AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    n.T().AddSequence("END", "");
    n.T().AddBlock("J1", 6, 0, 1, 5, "A1");
    n.T().AddGroup("12", "J1", "1", "RED", "");
    n.T().AddGroup("12", "J1", "2", "RED", "");
    n.FixedPin(1, "J1", "1", "W1");
    n.FixedPin(2, "J2", "1", "W1");
    n.Fix(3, "J1", "2");
    n.T().AddSplice(4, "S1");
    n.T().AddSplice(4, "S2");
    n.FixedPin(4, "J1", "3", "S1");
    n.FixedPin(5, "J2", "2", "S2");
    n.T().AddDevice("DIOM", 1, "DA", "DK", 2);
    n.FixedPin(6, "J1", "4", "DA");
    n.FixedPin(7, "J2", "3", "DK");
    n.FixedPin(8, "J1", "5", "X1");
    n.Pin("J1", "5", "X2");
    n.FixedPin(9, "J2", "4", "X1");
    n.FixedPin(10, "J2", "5", "X2");
    n.Fix(11, "J1", "6");
}

// The words of MAIN's step list in a program file: from the end of the header up to the
// first netlist label word (0xF801) or the section's end mark.
std::vector<char> MainSteps(const std::vector<char>& program) {
    std::vector<char> out;
    for (size_t i = 98; i + 1 < program.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(program[i]);
        const auto lo = static_cast<unsigned char>(program[i + 1]);
        if ((hi == 0xF8 && lo == 0x01) || (hi == 0 && lo == 0 && i + 3 < program.size() &&
                                           static_cast<unsigned char>(program[i + 2]) == 0xFF)) {
            break;
        }
        out.push_back(program[i]);
        out.push_back(program[i + 1]);
    }
    return out;
}

TEST(NetlistState, MainAfterAnotherNetlistGivesTheSameProgramWords) {
    FixedSystemClock clock("2000-03-15 10:07:00");
    std::vector<char> programs[2];
    for (int run = 0; run < 2; ++run) {
        wvtest::ScratchDir dir;
        Net n;
        n.ctrl.Props().ProgramPath = dir.Path();
        n.ctrl.Reset();
        n.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
        if (run == 1) {
            n.NewNetlist();
            AddOtherNetlist(n);
            n.ctrl.DoCompileNetlist("D");
        }
        n.NewNetlist();
        AddMain(n);
        ASSERT_EQ(n.ctrl.DoCompile(), 0) << testing::PrintToString(n.Errors());
        const std::string path = dir.Path() + "/Prog.bin";
        programs[run] = ReadAll(path);
        EXPECT_TRUE(solvertest::BinCheckAccepts(path)) << run;
    }
    ASSERT_GT(programs[0].size(), 98u);
    // Header (label, points, dwell, date, time) and MAIN's words alike.
    EXPECT_EQ(std::vector<char>(programs[0].begin(), programs[0].begin() + 26),
              std::vector<char>(programs[1].begin(), programs[1].begin() + 26));
    EXPECT_FALSE(MainSteps(programs[0]).empty());
    EXPECT_EQ(MainSteps(programs[0]), MainSteps(programs[1]));
    EXPECT_NE(programs[0].size(), programs[1].size());
}

TEST(NetlistState, SequentialBuildReadsTheLinesOfTheNetPhases) {
    wvtest::ScratchDir dir;
    Net n;
    n.ctrl.Props().ProgramPath = dir.Path();
    n.ctrl.Reset();
    n.ctrl.SetSequentialBuild(1);
    n.NewNetlist();
    AddMain(n);
    ASSERT_EQ(n.ctrl.DoCompile(), 0) << testing::PrintToString(n.Errors());
    EXPECT_TRUE(solvertest::BinCheckAccepts(dir.Path() + "/Prog.bin"));
    EXPECT_FALSE(n.ctrl.GetCircuit(0).empty());
}

TEST(NetlistState, SmallHarnessSteps) {
    Net n;
    AddMain(n);
    n.Compile("MAIN");
    EXPECT_EQ(n.Steps(),
              (Lines{"GPB", "SPL 0-006", "DIOM 0-006 0-007 1 2", "SPL 0-007", "GPE", "BRK 12",
                     "SPL 0-002", "SPL 0-001", "SPL 0-003", "BRK 4", "SPL 0-004", "SPL 0-005",
                     "GPB", "NET 0-008 0-009", "NET 0-008 0-010", "GPE", "UNC 0-011"}));
    EXPECT_TRUE(n.Errors().empty());
}

// Step words of small netlists, from the analyzer's opcodes: GPB 1000, GPE 1800, BRK 0000,
// SPL 3800, NET 8800, UNC 6800, RPR B000 (four points), DIOM C000 with number * 16 + parameter.
struct WordCase {
    const char* name;
    std::function<void(Net&)> build;
    std::vector<uint16_t> words;
};

TEST(StepWords, NetlistsCompiledToAnalyzerWords) {
    const std::vector<WordCase> cases = {
        {"diode",
         [](Net& n) {
             n.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
             n.T().AddDevice("DIOM", 1, "A", "K", 3);
             n.FixedPin(1, "P", "1", "A");
             n.FixedPin(2, "P", "2", "K");
         },
         {0x1000, 0x3801, 0xC001, 0xC002, 0xC013, 0x3802, 0x1800}},
        {"reversible pair",
         [](Net& n) {
             n.T().AddReversible(9, "R", "1", "R", "2");
             n.FixedPin(1, "R", "1", "W1");
             n.FixedPin(2, "R", "2", "W2");
             n.FixedPin(10, "A", "1", "W1");
             n.FixedPin(11, "B", "1", "W2");
         },
         {0x1000, 0x380A, 0xB00A, 0xB00B, 0xB001, 0xB002, 0x380B, 0x1800}},
        {"three-way splice",
         [](Net& n) {
             for (int i = 1; i <= 3; ++i) {
                 n.T().AddSplice(7, "S" + Num(i));
                 n.FixedPin(i, "J", Num(i), "S" + Num(i));
             }
         },
         {0x0007, 0x3801, 0x3802, 0x3803}},
        {"group on board 1",
         [](Net& n) {
             n.T().AddGroup("12", "J", "1", "RED", "");
             n.T().AddGroup("12", "J", "2", "RED", "");
             n.Fix(128 + 5, "J", "1");
             n.Fix(128 + 6, "J", "2");
         },
         {0x000C, 0x3885, 0x3886}},
        {"double chain",
         [](Net& n) {
             n.Pin("X", "1", "W1");
             n.Pin("X", "1", "W2");
             n.FixedPin(2, "Y", "1", "W1");
             n.FixedPin(3, "Z", "1", "W2");
             n.Fix(1, "X", "1");
         },
         {0x1000, 0x8801, 0x8802, 0x8801, 0x8803, 0x1800}},
        {"unconnected pins",
         [](Net& n) {
             n.T().AddBlock("J1", 2, 0, 0, -1, "");
             n.Fix(1, "J1", "1");
             n.Fix(2, "J1", "2");
         },
         {0x6801, 0x6802}},
    };
    for (const WordCase& c : cases) {
        Net n;
        c.build(n);
        n.Compile();
        std::vector<uint16_t> words;
        wvcomp::CStepEncoder encoder(n.ctrl.Messages());
        for (const std::string& line : n.Steps()) encoder.EncodeStepLine(line, words);
        EXPECT_EQ(words, c.words) << c.name;
        EXPECT_TRUE(n.Errors().empty()) << c.name;
    }
}

}  // namespace
