// Compiles at the 16-bit limits: each run finishes, or refuses with its messages, and never
// crashes or hangs (the per-test time limit catches a hang). How long they take is measured by
// bench/compiler/CompileLimitsBench.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompileLimits.h"
#include "CompilerTestUtil.h"
#include "compiler/CWVCompCtrl.h"

using wvcomp::CWVCompCtrl;

namespace {

using Lines = std::vector<std::string>;

using wvlimits::Block;
using wvlimits::Pin;
using wvlimits::Text;

struct Limits {
    // Tests run side by side: each run writes its program into a folder of its own.
    wvtest::ScratchDir scratch;
    CWVCompCtrl ctrl;
    Lines errors;

    Limits() {
        ctrl.SetStatusHandler([this](int16_t type, int16_t, const std::string& line) {
            if (type == 3 || type == 4) errors.push_back(line);
        });
        wvlimits::Prepare(ctrl, scratch.Path());
    }
    void Cavities(int count) { wvlimits::Cavities(ctrl, count); }
    // Wires from cavity 2k to cavity 2k + 1.
    void SimpleNets(int count) {
        Cavities(2 * count);
        for (int k = 0; k < count; ++k) {
            const std::string wire = Text("W", k);
            ctrl.Tables().AddEndpoint(Block(2 * k), Pin(2 * k), wire);
            ctrl.Tables().AddEndpoint(Block(2 * k + 1), Pin(2 * k + 1), wire);
            ctrl.Tables().AddCircuit(wire, "", "", 0);
        }
    }
};

}  // namespace

TEST(CompileStress, PinsTableAtItsLimitRefusesTheNextRow) {
    Limits run;
    auto& t = run.ctrl.Tables();
    run.Cavities(2048);
    for (int k = 0; k < 32767; ++k) {
        ASSERT_EQ(t.AddEndpoint(Block(k % 2048), Pin(k % 2048), Text("P", k / 2)), 0);
    }
    EXPECT_EQ(t.AddEndpoint("J1", "1", "ONE MORE"), 999);
    EXPECT_EQ(t.Pins.Count(), 32767);
    run.ctrl.SetSequentialBuild(1);
    EXPECT_EQ(run.ctrl.DoCompile(), 2);  // the refused row counts as an error
    EXPECT_FALSE(run.errors.empty());
}

TEST(CompileStress, DaisyChainOf16000Cavities) {
    for (const bool sequential : {false, true}) {
        Limits run;
        run.ctrl.SetSequentialBuild(sequential ? 1 : 0);
        wvlimits::DaisyChain(run.ctrl, 16000);
        const int32_t result = run.ctrl.DoCompile();
        if (sequential) {
            // Far more step lines than a sequential build takes: refused with its messages.
            EXPECT_EQ(result, 2);
            EXPECT_EQ(run.errors,
                      (Lines{"ERROR - Maximum of 4096 lines exceeded loading sequential build file",
                             "ERROR - Reading SQB File Data"}));
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(run.errors.empty());
        }
    }
}

TEST(CompileStress, SequentialBuildTakes4096LinesAndRefuses4097) {
    for (const int nets : {2047, 2048}) {
        Limits run;
        run.ctrl.SetSequentialBuild(1);
        // Each simple net gives two SQB lines (NBK, NET), the frame one more (END): with one
        // switch line, 2047 nets make 4096 lines; 2048 nets make 4097.
        run.SimpleNets(nets);
        if (nets == 2047) {
            run.ctrl.Tables().AddBlock("S1", 0, 1, 0, 0, "");
            run.ctrl.Tables().AddAssignment(0, 0, "S1", "DS1");
            run.ctrl.Tables().AddSwitch("S1", "DS1", "DS1-", 1);
        }
        const int32_t result = run.ctrl.DoCompile();
        if (nets == 2047) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(run.errors.empty()) << run.errors.front();
            EXPECT_EQ(run.ctrl.GetCircuit(0), "W0");
        } else {
            EXPECT_EQ(result, 2);
            EXPECT_EQ(run.errors,
                      (Lines{"ERROR - Maximum of 4096 lines exceeded loading sequential build file",
                             "ERROR - Reading SQB File Data"}));
        }
    }
}

TEST(CompileStress, ExpandedSequenceOf2048RowsAndOneMore) {
    for (const int more : {0, 1}) {
        Limits run;
        auto& t = run.ctrl.Tables();
        t.AddSeqInstruction("GOTO", 3, 1, 2048, "GO TO SEQUENCE");
        t.AddSeqInstruction("M", 6, 0, 0, "");
        for (int k = 0; k < 16; ++k) t.AddMacro("M", k % 2 ? "GOTO" : "TEST", k % 2 ? "1" : "");
        // 70 calls of a 16-line macro add 1050 rows to the table's 998: 2048 in all.
        for (int call = 0; call < 70; ++call) t.AddSequence("M", "");
        for (int row = 0; row < 926 + more; ++row) t.AddSequence("GOTO", std::to_string(row + 1));
        ASSERT_EQ(t.Sequence.Count(), 998 + more);
        const int32_t result = run.ctrl.DoCompile();
        if (more == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        } else {
            EXPECT_EQ(result, 2);
            EXPECT_EQ(run.errors,
                      (Lines{"ERROR - Maximum of 2048 Temporary Sequence table entries exceeded",
                             "ERROR - Sequence Output"}));
        }
    }
}
