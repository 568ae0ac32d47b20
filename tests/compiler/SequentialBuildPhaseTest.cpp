// The sequential build phase on the control: the Wires table, the step list and GetCircuit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/CompilePhases.h"

using wvcomp::CWVCompCtrl;

namespace {

using Lines = std::vector<std::string>;

// Sets up a control whose Wires table holds W1, X and W2 in that order, with groups 7, 0 and 3.
// Its netlist MAIN carries the five steps that kSqb pairs with labels and circuits, so a test can
// compare a reordered table with an untouched one.
struct Control : wvtest::LoggedControl {
    Control() {
        auto& t = ctrl.Tables();
        t.AddCircuit("W1", "RED", "", 7);
        t.AddCircuit("X", "", "BLU", 0);
        t.AddCircuit("W2", "GRN", "YEL", 3);
        ctrl.State().InsertNetlist("MAIN");
        ctrl.State().CurrentStepList() = {"GPB", "SPL 0-001", "DIO 0-001 0-002 1 3", "SPL 0-002",
                                          "GPE"};
    }
    // Stores both lists on the state and empties events first, so events.back() afterwards is a
    // line from this run; the tests expect 1 after a good build and -1 after a sync error.
    int Run(const Lines& sqb, const Lines& clf) {
        ctrl.State().SQB = sqb;
        ctrl.State().CLF = clf;
        events.clear();
        return wvcomp::RunSequentialBuild(ctrl.Context());
    }
    // Prints each record as "circuit base/stripe group", so an empty colour leaves the slash on
    // its own, as in "X /BLU 0".
    Lines Wires() {
        Lines out;
        for (const auto& w : ctrl.Tables().Wires) {
            out.push_back(w.cirNum + " " + w.baseColor + "/" + w.stripeColor + " " +
                          std::to_string(w.group));
        }
        return out;
    }
    Lines Circuits() {
        Lines out;
        // GetCircuit(0) starts at the first wire and a nonzero argument (7 here, 1 elsewhere)
        // moves on to the next one; an empty name ends the list.
        for (std::string c = ctrl.GetCircuit(0); !c.empty(); c = ctrl.GetCircuit(7)) {
            out.push_back(c);
        }
        return out;
    }
};

// Each row is "0", a label or circuit ("?" for the diode step, which has none) and a step. @1 and
// @2 bracket the component group and "@9999 END" closes the list; the CLF list given to Run must
// meet the same labels in the same order.
const Lines kSqb = {"0 @1 GPB",       "0 W2 SPL 0-001", "0 ? DIO 0-001 0-002 1 3",
                    "0 W1 SPL 0-002", "0 @2 GPE",       "0 @9999 END"};

}  // namespace

TEST(SequentialBuildPhase, ReordersTheWiresTableAndGetCircuitFollowsIt) {
    Control c;
    // The CLF names W2 before W1, so both move to the front in that order and X, absent from both
    // lists, goes last while the steps keep their order.
    ASSERT_EQ(c.Run(kSqb, {"@1", "W2", "W1", "@2", "@9999 END"}), 1);
    // Whole records move, colours and all; the group field is the new running group.
    EXPECT_EQ(c.Wires(), (Lines{"W2 GRN/YEL 1", "W1 RED/ 1", "X /BLU 0"}));
    EXPECT_EQ(c.Circuits(), (Lines{"W2", "W1", "X"}));
    EXPECT_EQ(c.ctrl.State().CurrentStepList(),
              (Lines{"GPB", "SPL 0-001", "DIO 0-001 0-002 1 3", "SPL 0-002", "GPE"}));
    EXPECT_EQ(c.ctrl.Messages().TotalErrors, 0);
}

TEST(SequentialBuildPhase, SyncErrorLeavesStepsAndWiresAsTheyWere) {
    Control c;
    const Lines steps = c.ctrl.State().CurrentStepList();
    // The third label differs (@2 in the SQB, @3 in the CLF), which aborts the build; the message
    // gives the SQB label first.
    EXPECT_EQ(c.Run(kSqb, {"@1", "W2", "W1", "@3", "@9999 END"}), -1);
    EXPECT_EQ(c.events.back(), "ERROR - Sync Error while doing sequential build @2 @3- aborted");
    EXPECT_EQ(c.ctrl.Messages().TotalErrors, 1);
    EXPECT_EQ(c.ctrl.State().CurrentStepList(), steps);
    EXPECT_EQ(c.Wires(), (Lines{"W1 RED/ 7", "X /BLU 0", "W2 GRN/YEL 3"}));
}

TEST(SequentialBuildPhase, WiresStayReadableAfterDoCompileOnlyWithSequentialBuild) {
    for (const bool sequential : {false, true}) {
        CWVCompCtrl ctrl;
        wvtest::ScratchDir scratch;
        wvtest::ProgramOnly(ctrl, scratch.Path(), "seqbuild-getcircuit");
        ctrl.Reset();
        ctrl.SetSequentialBuild(sequential ? 1 : 0);
        ctrl.Tables().AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
        ctrl.Tables().AddSequence("END", "");
        ctrl.ResetNetList();
        ctrl.Tables().AddCircuit("A1", "", "", 0);
        ctrl.Tables().AddCircuit("A2", "", "", 0);
        ctrl.DoCompile();
        // Without the sequential build GetCircuit yields nothing even though A1 and A2 are in the
        // table.
        EXPECT_EQ(ctrl.GetCircuit(0), sequential ? "A1" : "");
        EXPECT_EQ(ctrl.GetCircuit(1), sequential ? "A2" : "");
        EXPECT_EQ(ctrl.GetCircuit(1), "");
    }
}

TEST(SequentialBuildPhase, ResetStartsTheCountedErrorsAgain) {
    CWVCompCtrl ctrl;
    // With MaxErrors at 2 the third counted error is the first one to return true.
    ctrl.Props().MaxErrors = 2;
    ctrl.Messages().DiagFile1Enabled = false;
    ctrl.Messages().DiagFile2Enabled = false;
    auto& ctx = ctrl.Context();
    EXPECT_FALSE(ctx.CountedError("one"));
    EXPECT_FALSE(ctx.CountedError("two"));
    EXPECT_TRUE(ctx.CountedError("three"));
    wvtest::ScratchDir scratch;
    ctrl.Props().ProgramPath = scratch.Path();
    ctrl.Reset();
    EXPECT_EQ(ctx.phases.solverErrorCount, 0);
    EXPECT_FALSE(ctx.CountedError("again"));
}

namespace {

// A netlist compiled by the real phases with the sequential build on.
struct Compiled {
    // Diagnostic files off, switch commons 0 and the sequential build on; the netlist is reset
    // before a test adds its tables.
    CWVCompCtrl ctrl;
    Compiled() {
        ctrl.Messages().DiagFile1Enabled = false;
        ctrl.Messages().DiagFile2Enabled = false;
        ctrl.Props().SwitchCommons = 0;
        ctrl.SetSequentialBuild(1);
        ctrl.ResetNetList();
    }
    void Point(int point, const std::string& block, const std::string& pin) {
        ctrl.Tables().AddAssignment(0, point, block, pin);
    }
    Lines Compile() {
        // Returns the steps of the first netlist in the state, which is the one NET1 compiled
        // into.
        ctrl.DoCompileNetlist("NET1");
        return ctrl.State().Netlists.front().steps;
    }
    Lines Circuits() {
        Lines out;
        for (std::string c = ctrl.GetCircuit(0); !c.empty(); c = ctrl.GetCircuit(1)) {
            out.push_back(c);
        }
        return out;
    }
};

}  // namespace

TEST(SequentialBuildPhase, SwitchStepsStayInFrontOfTheNets) {
    Compiled c;
    auto& t = c.ctrl.Tables();
    t.AddBlock("J1", 3, 1, 0, 0, "");
    c.Point(1, "J1", "1");
    c.Point(2, "J1", "2");
    c.Point(3, "J1", "DS1");
    c.Point(4, "J1", "3");
    t.AddSwitch("J1", "DS1", "DS1-", 1);
    t.AddEndpoint("J1", "1", "W1");
    t.AddEndpoint("J1", "2", "W1");
    t.AddCircuit("W1", "RED", "", 0);
    // Point 3 is J1's switch pin, so its BLK step stays first; W1 joins points 1 and 2, and pin 3
    // at point 4 has no wire and ends the list with UNC.
    EXPECT_EQ(c.Compile(), (Lines{"BLK 0-003", "NET 0-001 0-002", "UNC 0-004"}));
    EXPECT_EQ(c.Circuits(), (Lines{"W1"}));
    EXPECT_EQ(c.ctrl.Messages().TotalErrors, 0);
}

TEST(SequentialBuildPhase, WiresOfAComponentComeBackInTraceOrder) {
    Compiled c;
    auto& t = c.ctrl.Tables();
    t.AddDeviceType("DIO", "", "Anode Circuit", "Cathode Circuit");
    t.AddBlock("J1", 2, 0, 0, 0, "");
    c.Point(1, "J1", "1");
    c.Point(2, "J1", "2");
    t.AddEndpoint("J1", "1", "W2");
    t.AddEndpoint("J1", "2", "W1");
    t.AddCircuit("W1", "", "", 0);
    t.AddCircuit("W2", "", "", 0);
    t.AddDevice("DIO", 1, "W2", "W1", 3);
    EXPECT_EQ(c.Compile(), (Lines{"GPB", "SPL 0-001", "DIO 0-001 0-002 1 3", "SPL 0-002", "GPE"}));
    // W2, at point 1, comes out before W1 although W1 was added to the table first.
    EXPECT_EQ(c.Circuits(), (Lines{"W2", "W1"}));
    EXPECT_EQ(c.ctrl.Messages().TotalErrors, 0);
}
