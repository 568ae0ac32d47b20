// The net solver and the net phases: rings, splices, groups, double chains, simple nets,
// unconnected pins and fixture lines, each compiled from Add* calls to step lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SolverTestUtil.h"
#include "compiler/CNetPhases.h"
#include "compiler/CNetSolver.h"

using solvertest::Lines;
using solvertest::Net;
using wvcomp::CNetSolver;

namespace {

// Three two-wire cavities in a ring: A holds WAB and WCA, B holds WAB and WBC, C holds WBC
// and WCA; A first in the table.
void AddRing(Net& n, bool withFixture = true) {
    // Each pair of rows gives one cavity two circuits, so every wire leads to the next cavity and
    // the walk comes back to A.
    n.Pin("A", "1", "WAB");
    n.Pin("A", "1", "WCA");
    n.Pin("B", "1", "WAB");
    n.Pin("B", "1", "WBC");
    n.Pin("C", "1", "WBC");
    n.Pin("C", "1", "WCA");
    if (withFixture) {
        n.Fix(1, "A", "1");
        n.Fix(2, "B", "1");
        n.Fix(3, "C", "1");
    }
}

TEST(NetSolver, RingIsWalkedOnceAndEndsWithOneLoopback) {
    Net n;
    AddRing(n);
    n.S().InsertNetlist("N1");
    CNetSolver::StartNetlist(n.ctrl.Context());
    CNetSolver s(n.ctrl.Context());
    // From WAB at A the walk reaches B (point 2), then goes by WBC to C (3) and by WCA to A (1),
    // and meets WAB again. That gives one loopback warning at B and WAB twice in the CLF.
    EXPECT_EQ(s.SolveWire("WAB", 0, -1, -1), 1);
    EXPECT_EQ(n.Steps(), (Lines{"SPL 0-002", "SPL 0-003", "SPL 0-001"}));
    EXPECT_EQ(n.Warnings(), (Lines{"Loopback occured while solving wire WAB at conn. B pin 1"}));
    EXPECT_EQ(n.Clf(), (Lines{"WAB", "WBC", "WCA", "WAB"}));
    EXPECT_EQ(n.Sqb(), (Lines{"0 WAB SPL 0-002", "0 WBC SPL 0-003", "0 WCA SPL 0-001"}));
}

TEST(NetSolver, RingWithoutTestPointsEnds) {
    // Side collection counts nothing: the second turn changes no mark, and the walk meeting
    // that turn's start again ends there.
    {
        Net n;
        AddRing(n, false);
        n.S().InsertNetlist("N1");
        CNetSolver::StartNetlist(n.ctrl.Context());
        CNetSolver s(n.ctrl.Context());
        // With mode 1 the walk goes round the ring twice, giving seven CLF entries, and reports
        // nothing.
        s.State().mode = 1;
        EXPECT_EQ(s.SolveWire("WAB", 0, -1, -1), 1);
        EXPECT_EQ(n.Clf(), (Lines{"WAB", "WBC", "WCA", "WAB", "WBC", "WCA", "WAB"}));
        EXPECT_TRUE(n.Errors().empty());
    }
    // Normal mode reports the missing test point at every turn until the error limit.
    {
        Net n;
        AddRing(n, false);
        n.S().InsertNetlist("N1");
        CNetSolver::StartNetlist(n.ctrl.Context());
        CNetSolver s(n.ctrl.Context());
        // Each missing test point is a counted error. The walk returns -1 once the count passes
        // the limit, at the 101st error, and writes no step.
        EXPECT_EQ(s.SolveWire("WAB", 0, -1, -1), -1);
        EXPECT_EQ(n.Errors().size(), 101u);
        EXPECT_EQ(n.Errors().front(), "Conn. B Pin 1 not found in Fix. table to output  0");
        EXPECT_TRUE(n.Steps().empty());
    }
}

TEST(NetSolver, RingWithoutTestPointsAndNoErrorLimitStillEnds) {
    wvcomp::CWVCompCtrl ctrl;
    std::string last;
    ctrl.SetStatusHandler([&](int16_t, int16_t, const std::string& line) { last = line; });
    // With the error limit out of reach, the cap on open steps is what ends the walk; the status
    // handler keeps only the last line, the abort message.
    ctrl.Props().MaxErrors = 0x7FFFFFFF;
    ctrl.Tables().AddEndpoint("A", "1", "WAB");
    ctrl.Tables().AddEndpoint("A", "1", "WBA");
    ctrl.Tables().AddEndpoint("B", "1", "WAB");
    ctrl.Tables().AddEndpoint("B", "1", "WBA");
    ctrl.State().InsertNetlist("N1");
    CNetSolver::StartNetlist(ctrl.Context());
    CNetSolver s(ctrl.Context());
    EXPECT_EQ(s.SolveWire("WAB", 0, -1, -1), -1);
    EXPECT_EQ(last, "ERROR - Wire walk aborted - more than 1048576 open steps");
}

TEST(NetSolver, CircuitWithoutFurtherEndIsReportedOnceAndNotCounted) {
    Net n;
    n.S().InsertNetlist("N1");
    CNetSolver::StartNetlist(n.ctrl.Context());
    CNetSolver s(n.ctrl.Context());
    s.Lib().currentKind = "Group";
    // W9 has no endpoint row. The error names the current kind and is reported, but the result is
    // 0, not -1, and solverErrorCount stays 0.
    EXPECT_EQ(s.SolveWire("W9", -1, -1, -1), 0);
    EXPECT_EQ(n.Errors(), (Lines{"Wire. W9 match not found to solve Group 0"}));
    EXPECT_EQ(n.ctrl.Context().phases.solverErrorCount, 0);
}

// The phases' state belongs to its control: a control made later starts its own run and leaves
// the count and the marks of one already at work.
TEST(NetSolver, AnotherControlLeavesTheCountAndMarksOfOneAtWork) {
    Net first;
    first.ctrl.Props().MaxErrors = 100;
    first.ctrl.Context().CountedError("first");
    first.ctrl.Context().CountedError("second");
    first.ctrl.Context().phases.net.deviceBreak = true;
    // Building the second Net after the first has counted must reset nothing in the first.
    Net second;
    EXPECT_EQ(first.ctrl.Context().phases.solverErrorCount, 2);
    EXPECT_TRUE(first.ctrl.Context().phases.net.deviceBreak);
    EXPECT_EQ(second.ctrl.Context().phases.solverErrorCount, 0);
    EXPECT_FALSE(second.ctrl.Context().phases.net.deviceBreak);
}

TEST(NetSolver, CountedErrorsAbortAboveTheLimit) {
    Net n;
    n.ctrl.Props().MaxErrors = 2;
    for (int i = 0; i < 5; ++i) n.Pin("J", std::to_string(i), "W" + std::to_string(i));
    n.S().InsertNetlist("N1");
    CNetSolver::StartNetlist(n.ctrl.Context());
    CNetSolver s(n.ctrl.Context());
    // No pin has a fixture row, so each call adds a counted error; with MaxErrors 2 the third call
    // passes the limit and returns -1.
    EXPECT_EQ(s.WriteSpliceCluster(0), 0);
    EXPECT_EQ(s.WriteSpliceCluster(1), 0);
    EXPECT_EQ(s.WriteSpliceCluster(2), -1);
    EXPECT_EQ(n.Errors().front(), "Conn. J Pin 0 not found in Fix. table to output  0");
}

// ---- Splice nets ----------------------------------------------------------------------

TEST(SpliceNets, ThreeWaySpliceIsOneBreakNetInTableOrder) {
    Net n;
    n.T().AddSplice(7, "S1");
    n.T().AddSplice(7, "S2");
    n.T().AddSplice(7, "S3");
    // The pins are fixtured out of order, yet the SPL lines follow the splice table's row order
    // S1, S2, S3.
    n.FixedPin(3, "C", "1", "S3");
    n.FixedPin(1, "A", "1", "S1");
    n.FixedPin(2, "B", "1", "S2");
    n.Compile();
    EXPECT_EQ(n.Steps(), (Lines{"BRK 7", "SPL 0-001", "SPL 0-002", "SPL 0-003"}));
    // The net opens with label @1 on its BRK line, and the run ends with @9999 END in both SQB and
    // CLF.
    EXPECT_EQ(n.Sqb(), (Lines{"0 @1 BRK 7", "0 S1 SPL 0-001", "0 S2 SPL 0-002", "0 S3 SPL 0-003",
                              "0 @9999 END"}));
    EXPECT_EQ(n.Clf(), (Lines{"@1", "S1", "S2", "S3", "@9999 END"}));
    EXPECT_TRUE(n.Warnings().empty());
    EXPECT_TRUE(n.Errors().empty());
}

TEST(SpliceNets, OnePinSpliceWarnsAndJoinedSplicesMakeOneNet) {
    Net n;
    n.T().AddSplice(5, "X");
    // Splice 5 has only one pin, so it warns but still gets its break and its step.
    n.FixedPin(9, "J", "9", "X");
    n.T().AddSplice(7, "A");
    // Splices 7 and 8 share circuit J78, so they form one net under the first number, 7; J78 has
    // no fixture row and adds no step.
    n.T().AddSplice(7, "J78");
    n.T().AddSplice(8, "J78");
    n.T().AddSplice(8, "B");
    n.FixedPin(1, "PA", "1", "A");
    n.FixedPin(2, "PB", "1", "B");
    n.Compile();
    EXPECT_EQ(n.Steps(), (Lines{"BRK 5", "SPL 0-009", "BRK 7", "SPL 0-001", "SPL 0-002"}));
    EXPECT_EQ(n.Warnings(), (Lines{"Splice 5 has only one pin connected"}));
}

TEST(SpliceNets, BreakNumberIsTheSigned16BitSpliceNumber) {
    Net n;
    n.T().AddSplice(70000, "X");  // 70000 - 65536
    n.T().AddSplice(70000, "Y");
    n.FixedPin(1, "J", "1", "X");
    n.FixedPin(2, "J", "2", "Y");
    // This splice has a single unfixtured row, yet it still yields a BRK line of its own with no
    // SPL step.
    n.T().AddSplice(40000, "Z");  // 40000 - 65536
    n.Compile();
    EXPECT_EQ(n.StepsOf({"BRK"}), (Lines{"BRK 4464", "BRK -25536"}));
}

// ---- Connector groups -----------------------------------------------------------------

TEST(ConnectorGroups, BreakNumberRuleAndUnwiredMembersInTableOrder) {
    struct Case {
        const char* group;
        const char* brk;
    };
    // A group name that reads as a small number becomes the break number; the non-numeric name A1
    // and the name 40000 both give BRK 0, whereas splice numbers wrap.
    for (const Case& c : {Case{"12", "BRK 12"}, Case{"A1", "BRK 0"}, Case{"40000", "BRK 0"}}) {
        Net n;
        for (int i = 1; i <= 3; ++i) {
            n.T().AddGroup(c.group, "J1", std::to_string(i), "", "");
            n.Fix(i, "J1", std::to_string(i));
        }
        n.Compile();
        EXPECT_EQ(n.Steps(), (Lines{c.brk, "SPL 0-001", "SPL 0-002", "SPL 0-003"})) << c.group;
        EXPECT_EQ(n.Sqb().front(), std::string("0 @1 ") + c.brk);
        EXPECT_EQ(n.Clf().front(), "@1");
    }
}

TEST(ConnectorGroups, FourMembersWhereTheSecondLeadsIntoTheThird) {
    Net n;
    for (int i = 1; i <= 4; ++i) {
        // All four members are fixtured, and only the second and third are joined, by W.
        n.T().AddGroup("G", "J1", std::to_string(i), "RED", "");
        n.Fix(i, "J1", std::to_string(i));
    }
    n.Pin("J1", "2", "W");
    n.Pin("J1", "3", "W");
    n.Compile();
    // The third member's own walk meets the first consumed; the outer walk then meets the
    // third consumed and stops before the fourth, which opens a net of its own.
    EXPECT_EQ(n.Steps(),
              (Lines{"BRK 0", "SPL 0-001", "SPL 0-003", "SPL 0-002", "BRK 0", "SPL 0-004"}));
    EXPECT_EQ(n.Warnings(), (Lines{"Loopback occured while solving Group G at Conn. J1 Pin 3",
                                   "Loopback occured while solving Group G at Conn. J1 Pin 1",
                                   "Loopback occured while solving Group G at Conn. J1 Pin 4"}));
}

TEST(ConnectorGroups, LabelsGoOnAndGroupsConsumedByDevicesGiveNoLines) {
    Net n;
    n.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
    // The diode's anode and cathode circuits are A and K, on P-1 and P-2.
    n.T().AddDevice("DIOM", 1, "A", "K", 0);
    n.FixedPin(1, "P", "1", "A");
    n.FixedPin(2, "P", "2", "K");
    n.T().AddGroup("5", "P", "1", "RED", "");  // consumed by the diode's anode net
    n.T().AddGroup("5", "P", "3", "RED", "");
    n.Fix(3, "P", "3");
    n.T().AddGroup("6", "Q", "1", "RED", "");
    n.T().AddGroup("7", "Q", "2", "RED", "");
    n.Fix(4, "Q", "1");
    n.Fix(5, "Q", "2");
    n.Compile();
    // The group's second member is on the anode's net: a pairing step tests it too.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "SPL 0-003", "DIOM 0-001 0-002 1 0",
                                "DIOM 0-003 0-002 1 0", "SPL 0-002", "GPE", "BRK 6", "SPL 0-004",
                                "BRK 7", "SPL 0-005"}));
    const Lines sqb = n.Sqb();
    // Rows 7 and 9 are the break lines; their labels @3 and @4 continue after the labels used by
    // the device block's GPB and GPE lines.
    EXPECT_EQ(sqb[7], "0 @3 BRK 6");
    EXPECT_EQ(sqb[9], "0 @4 BRK 7");
}

TEST(ConnectorGroups, WiredStartOutputsTheFarEndFirst) {
    Net n;
    n.T().AddGroup("3", "J1", "1", "", "");
    n.T().AddGroup("3", "J1", "2", "", "");
    n.FixedPin(1, "J1", "1", "W1");
    n.FixedPin(5, "K", "1", "W1");
    n.Fix(2, "J1", "2");
    n.Compile();
    // J1-1 is wired by W1 to K-1, so the far end at point 5 comes out before the start. The
    // unwired J1-2 comes last, with '-' as its circuit in the SQB.
    EXPECT_EQ(n.Steps(), (Lines{"BRK 3", "SPL 0-005", "SPL 0-001", "SPL 0-002"}));
    EXPECT_EQ(n.Sqb(), (Lines{"0 @1 BRK 3", "0 W1 SPL 0-005", "0 W1 SPL 0-001", "0 - SPL 0-002",
                              "0 @9999 END"}));
}

TEST(ConnectorGroups, StartWithoutTestPointGivesAnEmptyNetAndACountedError) {
    Net n;
    n.T().AddGroup("1", "J1", "1", "", "");
    n.Compile();
    // With no fixture row the start gets its BRK line but no SPL; the counted error is followed by
    // the phase's Connector Output error.
    EXPECT_EQ(n.Steps(), (Lines{"BRK 1"}));
    EXPECT_EQ(n.Errors(),
              (Lines{"Conn. J1 Pin 1 not found in Fix. table to output a Conn./Grp. pin",
                     "Connector Output"}));
}

// ---- Double chains and simple nets ----------------------------------------------------

TEST(DoubleChains, ShapesFromTheCavityWithTwoWires) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> pins;  // block, pin, circuit
        Lines steps;
        size_t warnings;
    };
    const std::vector<Case> cases = {
        {"two single ends",
         {{"X", "1", "W1"}, {"X", "1", "W2"}, {"Y", "1", "W1"}, {"Z", "1", "W2"}},
         {"GPB", "NET 0-001 0-002", "NET 0-001 0-003", "GPE"},
         0},
        {"chain continues from the far cavity first",
         {{"X", "1", "W1"},
          {"X", "1", "W2"},
          {"Y", "1", "W1"},
          {"Y", "1", "W3"},
          {"V", "1", "W3"},
          {"Z", "1", "W2"}},
         {"GPB", "NET 0-001 0-002", "NET 0-002 0-004", "NET 0-001 0-003", "GPE"},
         0},
        {"two wires between the same cavities",
         {{"X", "1", "W1"}, {"X", "1", "W2"}, {"Y", "1", "W1"}, {"Y", "1", "W2"}},
         {"GPB", "NET 0-001 0-002", "NET 0-002 0-001", "GPE"},
         2},
    };
    // These are point numbers per block. A block gets a fixture row at pin 1 only when the case
    // uses it, so X, Y, Z and V map to points 1 to 4.
    const std::vector<std::pair<std::string, int>> points = {
        {"X", 1}, {"Y", 2}, {"Z", 3}, {"V", 4}};
    for (const Case& c : cases) {
        Net n;
        for (const auto& p : c.pins) n.Pin(p[0], p[1], p[2]);
        for (const auto& [block, point] : points) {
            for (const auto& p : c.pins) {
                if (p[0] == block) {
                    n.Fix(point, block, "1");
                    break;
                }
            }
        }
        n.Compile();
        EXPECT_EQ(n.Steps(), c.steps) << c.name;
        size_t loopbacks = 0;
        // Only warnings that begin with Loopback are counted here.
        for (const std::string& w : n.Warnings()) loopbacks += w.rfind("Loopback", 0) == 0;
        EXPECT_EQ(loopbacks, c.warnings) << c.name;
        EXPECT_TRUE(n.Errors().empty()) << c.name;
    }
}

TEST(DoubleChains, ChainThroughPinsWithoutTestPointsEndsAtTheErrorLimit) {
    Net n;
    n.Pin("X", "1", "W1");
    n.Pin("X", "1", "W2");
    n.Pin("Y", "1", "W1");
    n.Pin("Y", "1", "W2");
    n.Compile();
    // Nothing is ever resolved, so the chain goes round until the error limit ends the phase.
    EXPECT_EQ(n.Steps(), (Lines{"GPB"}));
    EXPECT_EQ(n.Errors().size(), 102u);  // 101 missing test points, then "Double Chains"
    EXPECT_EQ(n.Errors().back(), "Double Chains");
}

TEST(DoubleChains, LabelsAndLinesOfOneChain) {
    Net n;
    n.Pin("X", "1", "W1");
    n.Pin("X", "1", "W2");
    n.FixedPin(2, "Y", "1", "W1");
    n.FixedPin(3, "Z", "1", "W2");
    n.Fix(1, "X", "1");
    n.Compile();
    // GPB and GPE take labels @1 and @2, and each NET line carries its wire's name.
    EXPECT_EQ(n.Sqb(), (Lines{"0 @1 GPB", "0 W1 NET 0-001 0-002", "0 W2 NET 0-001 0-003",
                              "0 @2 GPE", "0 @9999 END"}));
    EXPECT_EQ(n.Clf(), (Lines{"@1", "W1", "W2", "@2", "@9999 END"}));
}

TEST(SimpleNets, OneNetStepPerWireAndTheSkips) {
    Net n;
    n.FixedPin(1, "A", "1", "W1");
    n.FixedPin(2, "B", "1", "W1");
    // Three ends: A-B only, C is left to no phase.
    n.FixedPin(3, "C", "1", "W2");
    n.FixedPin(4, "D", "1", "W2");
    n.FixedPin(5, "E", "1", "W2");
    // A wire with a diode on it is left to the device phases.
    n.FixedPin(6, "F", "1", "W3");
    n.T().AddDeviceType("DIO", "", "ANODE", "CATHODE");
    n.T().AddDevice("DIO", 1, "W3", "W4", 0);
    n.FixedPin(7, "G", "1", "W4");
    // A wire without other end.
    n.FixedPin(8, "H", "1", "W5");
    n.Compile();
    // W3 and W4 touch the diode, so they give no NET line. The two lines come from W1 and from the
    // first two ends of W2.
    EXPECT_EQ(n.StepsOf({"NET"}), (Lines{"NET 0-001 0-002", "NET 0-003 0-004"}));
    EXPECT_EQ(n.StepsOf({"UNC"}), Lines{});  // the third end stays without any step
    EXPECT_TRUE(n.Has("ERROR - Wire W5 not found as a pair in Pins table to solve Net"));
    const Lines sqb = n.Sqb();
    // The SQB also holds an NBK line labelled @3.
    EXPECT_NE(std::find(sqb.begin(), sqb.end(), "0 @3 NBK"), sqb.end());
}

TEST(SimpleNets, MissingTestPointIsACountedErrorAndNoStep) {
    Net n;
    n.FixedPin(1, "A", "1", "W1");
    n.Pin("B", "1", "W1");
    n.Compile();
    EXPECT_TRUE(n.StepsOf({"NET"}).empty());
    // B-1 has no fixture row, so the NET is dropped with a counted error and the pin-assignment
    // check warns.
    EXPECT_TRUE(n.Has("ERROR - Conn. B Pin 1 not found in Fix. table to output a Net"));
    EXPECT_TRUE(n.Has("WARNING - All pins have not been assigned to Fixture pins"));
}

// ---- Unconnected pins and the pin-assignment check ---------------------------------------

TEST(UnconnectedPins, EachSweepInItsOrder) {
    Net n;
    n.Fix(0, "K", "1");  // not a connector: fixture sweep
    n.Fix(1, "J1", "1");
    n.Fix(2, "J1", "2");
    n.Fix(3, "J2", "1");
    n.T().AddBlock("J1", 2, 0, 0, -1, "");  // connector sweep
    n.T().AddBlock("J2", 0, 0, 0, -1, "");
    n.Pin("J2", "1", "*UNC*");  // explicit sweep
    n.Compile();
    // The sweeps run in this order: first the connector's declared pins J1-1 and J1-2, then the
    // explicit *UNC* pin J2-1, then fixture rows of blocks that are not connectors. J2 declares no
    // pins, so only the explicit sweep covers it. In the SQB every UNC line follows the END line.
    EXPECT_EQ(n.Steps(), (Lines{"UNC 0-001", "UNC 0-002", "UNC 0-003", "UNC 0-000"}));
    EXPECT_EQ(n.Sqb(), (Lines{"0 @9999 END", "0 - UNC 0-001", "0 - UNC 0-002", "0 - UNC 0-003",
                              "0 - UNC 0-000"}));
    EXPECT_TRUE(n.Errors().empty());
}

TEST(UnconnectedPins, WiredAndGroupedRowsAndMissingRows) {
    Net n;
    n.T().AddBlock("J1", 4, 0, 0, -1, "");
    n.FixedPin(1, "J1", "1", "W");
    n.FixedPin(2, "J1", "2", "W");
    n.Fix(3, "J1", "3");
    n.T().AddGroup("G", "J2", "1", "", "");
    n.Fix(4, "J2", "1");
    n.Compile();
    // Pins 1 and 2 are wired and J2-1 belongs to a group, so only J1-3 is unconnected. Pin 4 is
    // declared but has no fixture row, and it is counted as 1 in the error.
    EXPECT_EQ(n.StepsOf({"UNC"}), (Lines{"UNC 0-003"}));
    EXPECT_EQ(n.Errors(),
              (Lines{"Conn. J1 entries not found in Fix. table to output 1 Uncon. pins"}));
    EXPECT_TRUE(n.Has("WARNING - Errors occurred in processing data for Unconnected Pins"));
}

TEST(UnconnectedPins, SwitchPinsAreNeverUnconnected) {
    Net n;
    n.T().AddBlock("J1", 1, 1, 0, -1, "");
    n.T().AddSwitch("J1", "S1", "S1-", 2);  // index beyond the connector's one switch
    n.Fix(1, "J1", "1");
    n.Fix(2, "J1", "S1");
    n.Compile();
    // The switch pin's fixture row gives no UNC line, and only pin 1 does.
    EXPECT_EQ(n.StepsOf({"UNC"}), (Lines{"UNC 0-001"}));
    EXPECT_TRUE(n.Has("WARNING - Switch conn./pin J1/S1 found in Fix. table but not Conn. table"));
    // No switches row has index 1, so the switch step looks for the default name.
    EXPECT_EQ(n.Errors(), (Lines{"Conn. J1 Pin DS1 not found in Fix. table to output Swi."}));
}

TEST(UnconnectedPins, ExplicitPinWithoutRowIsACountedError) {
    Net n;
    n.Pin("J2", "1", "*UNC*");
    n.Compile();
    EXPECT_TRUE(
        n.Has("ERROR - Conn. J2, pin 1 entry not found in Fix. table to output Uncon. pin"));
}

TEST(PinAssignmentCheck, WarnsOnceAndListsEveryPinOtherwise) {
    Net n;
    n.Pin("A", "1", "W");
    n.Pin("B", "1", "W");
    n.Pin("C", "1", "W");
    n.Compile();
    // With unassigned pins the warning comes first and a single Endpoint debug line is written.
    // With every pin fixtured, each endpoint gets its own line.
    EXPECT_EQ(n.Warnings().front(), "All pins have not been assigned to Fixture pins");
    size_t endpoints = 0;
    for (const std::string& e : n.events) endpoints += e.rfind("DEBUG - Endpoint:  ", 0) == 0;
    EXPECT_EQ(endpoints, 1u);

    Net ok;
    ok.FixedPin(1, "A", "1", "W");
    ok.FixedPin(2, "B", "1", "W");
    ok.Compile();
    endpoints = 0;
    for (const std::string& e : ok.events) endpoints += e.rfind("DEBUG - Endpoint:  ", 0) == 0;
    EXPECT_EQ(endpoints, 2u);
    EXPECT_TRUE(ok.Warnings().empty());
}

// ---- Fixture output ---------------------------------------------------------------------

struct FixtureCase {
    const char* name;
    const char* grid;
    int lampPoint;
    std::vector<std::vector<std::string>> wires;  // circuit, base, stripe
    int pins;                                     // how many of the wires end in J1-3
    // The one fixture output line the case expects.
    std::string exo;
    // The number of warnings the case must produce.
    size_t warnings;
};

TEST(FixtureOutput, LinesWithLampGridAndTwoWires) {
    const std::vector<FixtureCase> cases = {
        {"lamp and grid", "A2", 10, {{"W7", "RED", "WHT"}}, 1, "0-005 1-010 1 2 A2:J1-3 W7", 0},
        {"no grid, no lamp", "", -1, {{"W7", "RED", "WHT"}}, 1, "0-005 - 1 2 J1-3 W7", 0},
        {"two wires alike",
         "A2",
         10,
         {{"W7", "RED", "WHT"}, {"W8", "RED", "WHT"}},
         2,
         "0-005 1-010 1 2 A2:J1-3d ?",
         1},
        {"two wires differing",
         "A2",
         138,
         {{"W7", "RED", "WHT"}, {"W8", "GRN", ""}},
         2,
         "0-005 1-010 0 0 A2:J1-3d ?",
         2},
        {"unwired", "", -1, {{"W7", "RED", "WHT"}}, 0, "0-005 - 0 0 J1-3 -", 0},
    };
    for (const FixtureCase& c : cases) {
        Net n;
        // The grid and the lamp point come from J1's block row, and J1-3 is fixture point 5.
        n.T().AddBlock("J1", 0, 0, 1, c.lampPoint, c.grid);
        n.Fix(5, "J1", "3");
        for (const auto& w : c.wires) n.T().AddCircuit(w[0], w[1], w[2], 0);
        // The first c.pins circuits end at J1-3.
        for (int i = 0; i < c.pins; ++i) n.Pin("J1", "3", c.wires[i][0]);
        n.S().InsertNetlist("MAIN");
        // These two settings make the run a main compile of MAIN, the case in which fixture lines
        // are written, and the phase is then called directly.
        n.S().IsMainCompile = 1;
        // Two wires on one pin give the 'd' suffix and '?' as the circuit. Wires with alike
        // colours keep the two numbers and warn once, while differing colours give 0 0 and warn
        // twice.
        EXPECT_EQ(wvcomp::CNetPhases::WriteFixtureOutput(n.ctrl.Context()), 0) << c.name;
        EXPECT_EQ(n.S().EXO, (Lines{c.exo})) << c.name;
        EXPECT_EQ(n.Warnings().size(), c.warnings) << c.name;
    }
}

// The lamp comes only from the row's own connector: a lamp point of 0 is a lamp (0-000, as a
// host sends a lamp cell of 0 with lamp pins on), -1 is none (lamp pins off, or an empty cell),
// and a row whose connector is not in the Connectors table has none.
TEST(FixtureOutput, LampOnlyFromTheRowsOwnConnector) {
    Net n;
    n.T().AddBlock("J1", 0, 0, -1, -1, "");
    n.T().AddBlock("J2", 0, 0, 0, 0, "");
    n.T().AddBlock("J4", 0, 0, -1, 7, "");
    n.Fix(1, "J1", "1");
    n.Fix(2, "J2", "1");
    n.Fix(3, "J3", "1");
    n.Fix(4, "J4", "1");
    n.S().InsertNetlist("MAIN");
    n.S().IsMainCompile = 1;
    EXPECT_EQ(wvcomp::CNetPhases::WriteFixtureOutput(n.ctrl.Context()), 0);
    EXPECT_EQ(n.S().EXO, (Lines{"0-001 - 0 0 J1-1 -", "0-002 0-000 0 0 J2-1 -",
                                "0-003 - 0 0 J3-1 -", "0-004 -1-007 0 0 J4-1 -"}));
}

TEST(FixtureOutput, ExtraNetlistWarnsTheSameAndWritesNothing) {
    Net n;
    n.T().AddEndpoint("J1", "1", "W1");
    n.T().AddEndpoint("J1", "2", "W1");
    n.Fix(1, "J1", "1");
    n.Fix(2, "J1", "2");
    n.T().AddCircuit("W1", "", "", 0);
    n.T().AddEndpoint("J1", "3", "W9");
    n.Fix(3, "J1", "3");
    // Through Compile no EXO line is written, yet the colour checks still warn for W1 and report
    // W9 as an error.
    n.Compile();
    EXPECT_TRUE(n.S().EXO.empty());
    EXPECT_TRUE(
        n.Has("WARNING - Wire W1 has no color in Wire table to output color for Fix. output"));
    EXPECT_TRUE(n.Has("ERROR - Wire W9 not found in Wires table to output color for Fix. output"));
}

}  // namespace
