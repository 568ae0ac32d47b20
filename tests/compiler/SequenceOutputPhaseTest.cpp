// The sequence output phase on the control's own tables and netlist list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/CompilePhases.h"

using wvcomp::CWVCompCtrl;

namespace {

using Lines = std::vector<std::string>;

// Registers eight sequence instructions, then clears the events so a test sees only what the phase
// logs.
struct Control : wvtest::LoggedControl {
    Control() {
        auto& t = ctrl.Tables();
        t.AddSeqInstruction("TEST", 2, 0, 0, "FULL TEST");
        t.AddSeqInstruction("CALLNET", 2, 0, 0, "");
        t.AddSeqInstruction("GOTO", 3, 1, 1024, "GO TO SEQUENCE");
        t.AddSeqInstruction("AUTO", 5, 0, 0, "AUTO RESTART");
        t.AddSeqInstruction("MAC", 6, 0, 0, "");
        t.AddSeqInstruction("REPORT", 0, 0, 0, "");
        t.AddSeqInstruction("KWAIT", 0, 0, 0, "KEY WAIT");
        t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
        events.clear();
    }

    // The netlist list as the compile run leaves it: MAIN first, then the document's order.
    void Netlists(const Lines& names) {
        // Each name is inserted at the front, so going in reverse leaves the given order. Its one
        // step line shows whether a netlist's steps move with it.
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            ctrl.State().InsertNetlist(*it);
            ctrl.State().CurrentStepList().push_back("STEPS OF " + *it);
        }
    }
    Lines Names() {
        Lines out;
        // Pairs each netlist with its first step; at(0) throws on a netlist with no steps.
        for (const auto& n : ctrl.State().Netlists) out.push_back(n.name + ": " + n.steps.at(0));
        return out;
    }
    int Run() {
        events.clear();
        return wvcomp::WriteSequenceOutput(ctrl.Context());
    }
};

}  // namespace

// Parameters naming a netlist, matched regardless of case, become positions (MAIN 0, net1 1), and
// NOWHERE here becomes 2. Other rows keep their text, so an empty parameter leaves a trailing
// space. Success returns 1.
TEST(SequenceOutputPhase, NetlistNamesBecomePositionsOtherRowsStayText) {
    Control c;
    c.Netlists({"MAIN", "NET1"});
    auto& t = c.ctrl.Tables();
    t.AddSequence("TEST", "MAIN");
    t.AddSequence("report", "");
    t.AddSequence("KWAIT", "x y");
    t.AddSequence("test", "net1");
    t.AddSequence("Test", "NOWHERE");
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.ctrl.State().SEQ, (Lines{"TEST 0", "report ", "KWAIT x y", "test 1", "Test 2"}));
    EXPECT_TRUE(c.events.empty());
}

// MAC is replaced by its two lines at its place. As expected below, GOTO 5 becomes 6, the macro's
// GOTO 1 becomes 2, and CALLNET vorn_def becomes 0.
TEST(SequenceOutputPhase, MacroLinesAreInsertedWithTheirStepNumbers) {
    Control c;
    c.Netlists({"MAIN"});
    auto& t = c.ctrl.Tables();
    t.AddSequence("GOTO", "5");
    t.AddSequence("MAC", "");
    t.AddSequence("END", "");
    t.AddMacro("MAC", "CALLNET", "vorn_def");
    t.AddMacro("MAC", "GOTO", "1");
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.ctrl.State().SEQ, (Lines{"GOTO 6", "CALLNET 0", "GOTO 2", "END "}));
}

// Naming NET2 in AUTO rows, in any case, moves it to position 0 with its steps. MAIN and NET1
// shift to 1 and 2, and the sequence numbers follow.
TEST(SequenceOutputPhase, AutoNetlistMovesFirstWithItsSteps) {
    Control c;
    c.Netlists({"MAIN", "NET1", "NET2"});
    auto& t = c.ctrl.Tables();
    t.AddSequence("AUTO", "net2");
    t.AddSequence("TEST", "MAIN");
    t.AddSequence("AUTO", "NET2");
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.Names(),
              (Lines{"NET2: STEPS OF NET2", "MAIN: STEPS OF MAIN", "NET1: STEPS OF NET1"}));
    EXPECT_EQ(c.ctrl.State().SEQ, (Lines{"AUTO 0", "TEST 1", "AUTO 0"}));
}

// Each failure returns -1, logs at most one error, leaves SEQ empty and keeps the netlist order.
// An empty sequence logs no event from the phase.
TEST(SequenceOutputPhase, FailuresAreReportedOnceAndWriteNothing) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> rows;
        Lines events;
    };
    const std::vector<Case> cases = {
        {{}, {}},  // no sequence at all: the frame reports "Sequence Output" alone
        {{{"AUTO", "NET1"}, {"AUTO", "MAIN"}},
         {"ERROR - More than one filename exists for AUTO type instructions in Sequence File"}},
        {{{"JUMP", "1"}}, {"ERROR - the sequence instruction \"JUMP\" does not currently exist"}},
        {{{"MAC", ""}}, {"ERROR - The sequence macro \"MAC\" does not exist"}},
    };
    for (const Case& k : cases) {
        Control c;
        c.Netlists({"MAIN", "NET1"});
        for (const auto& [instruction, parameter] : k.rows) {
            c.ctrl.Tables().AddSequence(instruction, parameter);
        }
        EXPECT_EQ(c.Run(), -1);
        EXPECT_EQ(c.events, k.events);
        EXPECT_TRUE(c.ctrl.State().SEQ.empty());
        EXPECT_EQ(c.Names(), (Lines{"MAIN: STEPS OF MAIN", "NET1: STEPS OF NET1"}));
    }
}

// A full run: net 2 and net 1 are compiled before MAIN. Moving the AUTO netlist first gives the
// order NET 2, MAIN, NET 1, and the sequence numbers match those final positions.
TEST(SequenceOutputPhase, CompileRunNumbersNetlistsByTheirFinalPositions) {
    wvtest::LoggedControl logged;
    CWVCompCtrl& ctrl = logged.ctrl;
    const Lines& events = logged.events;
    wvtest::ScratchDir scratch;
    wvtest::ProgramOnly(ctrl, scratch.Path(), "seqout-run");
    // Reset runs after ProgramOnly and before the tables are filled for this run.
    ctrl.Reset();
    auto& t = ctrl.Tables();
    t.AddSeqInstruction("TEST", 2, 0, 0, "FULL TEST");
    t.AddSeqInstruction("AUTO", 5, 0, 0, "AUTO RESTART");
    t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    t.AddSequence("AUTO", "net 2");
    t.AddSequence("TEST", "MAIN");
    t.AddSequence("TEST", "NET 1");
    t.AddSequence("END", "");
    // The host compiles the document's last netlist first and MAIN last.
    ctrl.ResetNetList();
    ctrl.DoCompileNetlist("net 2");
    ctrl.ResetNetList();
    ctrl.DoCompileNetlist("net 1");
    ctrl.ResetNetList();
    EXPECT_EQ(ctrl.DoCompile(), 0);

    // Collects the lines between one label's dump banners, dropping the 7-character "USER - "
    // prefix of each.
    auto dumped = [&events](const std::string& label) {
        Lines out;
        bool in = false;
        for (const std::string& line : events) {
            if (line == "USER - *** DUMPING FILE DATA:  " + label + " ***") {
                in = true;
            } else if (line == "USER - *** END FILE DATA:  " + label + " ***") {
                break;
            } else if (in) {
                out.push_back(line.substr(7));
            }
        }
        return out;
    };
    EXPECT_EQ(dumped("LST"), (Lines{"NET 2", "MAIN", "NET 1"}));
    EXPECT_EQ(dumped("SEQ"), (Lines{"AUTO 0", "TEST 1", "TEST 2", "END "}));
}
