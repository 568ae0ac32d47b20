// Connector switch steps, components and reversible pairs, compiled from Add* calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SolverTestUtil.h"
#include "compiler/CDevicePhases.h"
#include "compiler/CNetSolver.h"

using solvertest::Lines;
using solvertest::Net;

namespace {

// Registers two component types. The last two texts are the side labels that the pin-not-found
// errors quote.
void AddTypes(Net& n) {
    n.T().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
    n.T().AddDeviceType("RES", "", "Side 1", "Side 2");
}

// ---- Components -------------------------------------------------------------------------

TEST(Components, Diode) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("DIOM", 1, "A", "K", 3);
    n.FixedPin(1, "P", "1", "A");
    n.FixedPin(2, "P", "2", "K");
    n.Compile();
    // A device step lists the type, the points of side 1 and side 2, the device number and the
    // last AddDevice value. Each point is written as 0- and three digits taken from its FixedPin
    // number.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "DIOM 0-001 0-002 1 3", "SPL 0-002", "GPE"}));
    // In the SQB lines each step carries its circuit and ? marks the device step. The @-numbered
    // frame lines close with @9999 END.
    EXPECT_EQ(n.Sqb(), (Lines{"0 @1 GPB", "0 A SPL 0-001", "0 ? DIOM 0-001 0-002 1 3",
                              "0 K SPL 0-002", "0 @2 GPE", "0 @9999 END"}));
    // Every wire walk names its circuit, the side collections' included.
    EXPECT_EQ(n.Clf(), (Lines{"@1", "A", "A", "K", "K", "@2", "@9999 END"}));
    EXPECT_TRUE(n.Errors().empty());
    EXPECT_TRUE(n.Warnings().empty());
}

TEST(Components, ResistorWithTwoPointsOnOneSide) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("RES", 1, "R1", "R2", 0);
    n.FixedPin(1, "P", "1", "R1");
    n.Pin("P", "1", "R5");  // the cavity of 0-001 goes on to 0-005
    n.FixedPin(5, "P", "5", "R5");
    n.FixedPin(2, "P", "2", "R2");
    n.Compile();
    // Side 1 has points 0-001 and 0-005, so one RES step is written for each, both paired with
    // side 2's only point, 0-002.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "SPL 0-005", "RES 0-001 0-002 1 0",
                                "RES 0-005 0-002 1 0", "SPL 0-002", "GPE"}));
}

TEST(Components, TwoSectionDevice) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("DIOM", 5, "A1", "K", 0);
    n.T().AddDevice("DIOM", 5, "A2", "K", 0);
    n.FixedPin(1, "P", "1", "A1");
    n.FixedPin(3, "P", "3", "A2");
    n.FixedPin(2, "P", "2", "K");
    n.Compile();
    // Both sections have a pin right on their anode circuit: the sibling's is the device's.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "SPL 0-003", "DIOM 0-003 0-002 5 0",
                                "DIOM 0-001 0-002 5 0", "SPL 0-002", "GPE"}));
    EXPECT_TRUE(n.Errors().empty());
}

TEST(Components, DeviceSideReachedThroughASplice) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("DIOM", 1, "A", "K", 0);
    // Splice 1 joins A with B, so the anode side takes the point of B's pin, 0-001.
    n.T().AddSplice(1, "A");
    n.T().AddSplice(1, "B");
    n.FixedPin(1, "P", "1", "B");
    n.FixedPin(2, "P", "2", "K");
    n.Compile();
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "DIOM 0-001 0-002 1 0", "SPL 0-002", "GPE"}));
    EXPECT_TRUE(n.Errors().empty());
}

TEST(Components, NetPointBetweenTwoStepsOfOneTypeSuppressesTheBreak) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("DIOM", 1, "A1", "K", 0);
    n.T().AddDevice("DIOM", 2, "K", "K2", 0);
    n.FixedPin(1, "P", "1", "A1");
    n.FixedPin(2, "P", "2", "K");
    n.FixedPin(3, "P", "3", "K2");
    n.Compile();
    // The SPL 0-002 written for K between the two DIOM steps ends the first group, so no BRK step
    // separates them.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "DIOM 0-001 0-002 1 0", "SPL 0-002", "GPE",
                                "GPB", "DIOM 0-002 0-003 2 0", "SPL 0-003", "GPE"}));
}

// Device steps straight from a work list, over pins that an earlier phase consumed, so that
// no net point is written between the steps.
struct WorkListCase {
    std::vector<int> devices;
    Lines steps;
};

// Two DIOM steps in a row get BRK 0 between them; a RES step between them leaves no BRK.
TEST(Components, BreakBetweenTwoStepsOfOneTypeOnly) {
    const std::vector<WorkListCase> cases = {
        {{0, 1}, {"DIOM 0-001 0-002 1 0", "BRK 0", "DIOM 0-003 0-004 2 0"}},
        {{0, 2, 1}, {"DIOM 0-001 0-002 1 0", "RES 0-005 0-006 3 0", "DIOM 0-003 0-004 2 0"}},
    };
    for (const WorkListCase& c : cases) {
        Net n;
        AddTypes(n);
        n.T().AddDevice("DIOM", 1, "A1", "K1", 0);
        n.T().AddDevice("DIOM", 2, "A2", "K2", 0);
        n.T().AddDevice("RES", 3, "A3", "K3", 0);
        const char* circuits[] = {"A1", "K1", "A2", "K2", "A3", "K3"};
        for (int i = 0; i < 6; ++i) n.FixedPin(i + 1, "P", std::to_string(i + 1), circuits[i]);
        // Marking every pin resolved stands for the earlier phase, so the device steps are all
        // that is written.
        for (auto& p : n.T().Pins) p.resolved = 1;
        n.S().InsertNetlist("N1");
        wvcomp::CNetSolver::StartNetlist(n.ctrl.Context());
        wvcomp::CNetSolver s(n.ctrl.Context());
        for (int d : c.devices) s.AppendWork(n.T().Devices[d].devType, d, 2, 1, 1);
        // The netlist is inserted and started, and the solver is built on the context and given
        // its work list, before WriteDeviceSteps runs and answers 1.
        EXPECT_EQ(wvcomp::CDevicePhases::WriteDeviceSteps(s), 1);
        EXPECT_EQ(n.Steps(), c.steps);
    }
}

TEST(Components, SidesWithoutPinAreReportedWithTheSideLabel) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("DIOM", 4, "A", "K", 0);
    n.Compile();
    // With no pin on either side, the error quotes the type's side-1 label and names the device as
    // DIO 4. The group holds only its frame.
    EXPECT_TRUE(n.Has("ERROR - Pin not found to output Anode Circuit DIO 4"));
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "GPE"}));
}

TEST(Components, UnknownTypeIsReportedAndNeverReadsOutsideTheTable) {
    for (bool withTypes : {false, true}) {
        Net n;
        if (withTypes) AddTypes(n);
        n.T().AddDevice("CAP", 1, "A", "B", 0);
        n.Compile();
        EXPECT_TRUE(n.Has("WARNING - Component type CAP not found in Component Types table"));
        // With types present, the unknown CAP takes the label of the table's first row, Anode
        // Circuit. With an empty types table it falls back to Side 1.
        EXPECT_TRUE(n.Has(withTypes ? "ERROR - Pin not found to output Anode Circuit CAP 1"
                                    : "ERROR - Pin not found to output Side 1 CAP 1"));
    }
}

TEST(Components, CrossedSectionsEnd) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("DIOM", 1, "X", "Y", 0);
    n.T().AddDevice("DIOM", 1, "Y", "X", 0);
    n.FixedPin(1, "P", "1", "X");
    n.Compile();
    // The sibling walks of sections whose sides cross would re-enter each other without end;
    // the repeated walk is not started again.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-001", "DIOM 0-001 0-001 1 0", "GPE"}));
    // The warning names the wire Y where the walk came back.
    EXPECT_TRUE(n.Has("WARNING - Loopback occured while solving wire Y at DIO. 1"));
}

TEST(Components, WorkListLimitIsReportedNotOverflowed) {
    Net n;
    AddTypes(n);
    // A chain of 600 devices joined side to side, no pins: each net leads to the next device.
    for (int i = 0; i < 600; ++i) {
        n.T().AddDevice("RES", i, "N" + std::to_string(i), "N" + std::to_string(i + 1), 0);
    }
    n.ctrl.Props().MaxErrors = 100000;
    n.Compile();
    EXPECT_TRUE(n.Has("ERROR - Component Aborted - Max. of 512 entries per component exceeded"));
    EXPECT_TRUE(n.Has("ERROR - Components Output"));
    // The chain's 600 devices overflow the work list. It holds at most 512 entries, and the
    // overflow is reported as two errors.
    EXPECT_LE(n.S().NetSolver.work.size(), 512u);
}

TEST(Components, SidePointListLimitIsReported) {
    Net n;
    AddTypes(n);
    n.T().AddDevice("RES", 1, "X", "Z", 0);
    // The pin H 1 of side X also carries the 512 wires Y1 to Y512, each with its own point. That
    // gives side X 513 points against a list of 512.
    n.FixedPin(0, "H", "1", "X");
    for (int i = 1; i <= 512; ++i) {
        const std::string w = "Y" + std::to_string(i);
        n.Pin("H", "1", w);
        n.FixedPin(i, "T", std::to_string(i), w);
    }
    n.FixedPin(600, "Z", "1", "Z");
    n.Compile();
    EXPECT_TRUE(n.Has("ERROR - 512 maximum wires per cluster exceeded"));
    // Every point still gets its pairing step up to the list's 512.
    EXPECT_EQ(n.StepsOf({"RES"}).size(), 512u);
}

// ---- Connector switches -------------------------------------------------------------------

struct SwitchCase {
    // The SwitchCommons option value under test.
    int style;
    // Whether point 0 is fixed as connector 0 pin COM, the global common.
    bool globalCommon;
    Lines steps;
};

TEST(ConnectorSwitches, CommonStyles) {
    // Style 0 writes only the BLK steps, and style 1 adds one BCM of the global common 0-000.
    // Style 2 adds one BCM of the connector's COM, and style 3 writes a BCM of each switch's DSn-
    // point before its BLK.
    const std::vector<SwitchCase> cases = {
        {0, true, {"BLK 0-003", "BLK 0-005"}},
        {1, true, {"BCM 0-000", "BLK 0-003", "BLK 0-005"}},
        {2, true, {"BCM 0-001", "BLK 0-003", "BLK 0-005"}},
        {3, true, {"BCM 0-002", "BLK 0-003", "BCM 0-004", "BLK 0-005"}},
        {1, false, {}},
    };
    for (const SwitchCase& c : cases) {
        Net n;
        n.T().AddBlock("J0", 0, 0, 0, -1, "");  // no switches: no global common for it
        // J1 is given 2 switches; with no switch rows, their points are named DSn- and DSn.
        n.T().AddBlock("J1", 0, 2, 0, -1, "");
        if (c.globalCommon) n.Fix(0, "0", "COM");
        n.Fix(1, "J1", "COM");
        n.Fix(2, "J1", "DS1-");
        n.Fix(3, "J1", "DS1");
        n.Fix(4, "J1", "DS2-");
        n.Fix(5, "J1", "DS2");
        n.S().InsertNetlist("N1");
        n.S().Options.SwitchCommons = c.style;
        const int r = wvcomp::CDevicePhases::WriteConnectorSwitches(n.ctrl.Context());
        EXPECT_EQ(n.Steps(), c.steps) << c.style;
        // Without 0 COM, style 1 writes no step, answers 0 and counts one solver error.
        if (c.globalCommon) {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(n.Errors().empty()) << c.style;
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(n.Errors(), (Lines{"Common (0 COM) not found in Fix. table to output Swi."}));
            EXPECT_EQ(n.ctrl.Context().phases.solverErrorCount, 1);
        }
    }
}

TEST(ConnectorSwitches, RowsByIndexAndMissingPoints) {
    Net n;
    n.T().AddBlock("J1", 0, 2, 0, -1, "");
    n.T().AddBlock("J2", 0, 1, 0, -1, "");
    n.T().AddSwitch("J1", "SW2", "C2", 2);  // listed first, names switch 2
    n.T().AddSwitch("J1", "SW1", "C1", 1);
    n.Fix(1, "J1", "SW1");
    n.Fix(2, "J1", "C2");
    n.Fix(3, "J1", "SW2");
    // J2 has no switch rows, so its one switch uses the names DS1- and DS1.
    n.Fix(4, "J2", "COM");
    n.Fix(5, "J2", "DS1-");
    n.Fix(6, "J2", "DS1");
    n.S().InsertNetlist("N1");
    n.S().Options.SwitchCommons = 3;
    EXPECT_EQ(wvcomp::CDevicePhases::WriteConnectorSwitches(n.ctrl.Context()), 1);
    // Switch 1's common C1 is missing: an error and no BLK for it; switch 2 as usual.
    EXPECT_EQ(n.Steps(), (Lines{"BCM 0-002", "BLK 0-003", "BCM 0-005", "BLK 0-006"}));
    EXPECT_EQ(n.Errors(), (Lines{"Common (J1 C1) not found in Fix. table to output Swi."}));
    // Connector switch steps carry - in the circuit place of their SQB lines.
    EXPECT_EQ(n.Sqb(), (Lines{"0 - BCM 0-002", "0 - BLK 0-003", "0 - BCM 0-005", "0 - BLK 0-006"}));
}

TEST(ConnectorSwitches, MissingConnectorCommonSkipsOnlyThatConnector) {
    Net n;
    n.T().AddBlock("J1", 0, 1, 0, -1, "");
    n.T().AddBlock("J2", 0, 1, 0, -1, "");
    n.Fix(1, "J1", "DS1");
    n.Fix(2, "J2", "COM");
    n.Fix(3, "J2", "DS1");
    n.S().InsertNetlist("N1");
    n.S().Options.SwitchCommons = 2;
    EXPECT_EQ(wvcomp::CDevicePhases::WriteConnectorSwitches(n.ctrl.Context()), 1);
    // J1 lacks COM, so only J1 is reported and skipped; J2's common and switch steps are still
    // written.
    EXPECT_EQ(n.Steps(), (Lines{"BCM 0-002", "BLK 0-003"}));
    EXPECT_EQ(n.Errors(), (Lines{"Common (J1 COM) not found in Fix. table to output Swi."}));
}

// ---- Reversible pairs ---------------------------------------------------------------------

TEST(ReversiblePairs, TwoPinsWithPlainWires) {
    Net n;
    n.T().AddReversible(9, "R", "1", "R", "2");
    n.FixedPin(1, "R", "1", "W1");
    n.FixedPin(2, "R", "2", "W2");
    n.FixedPin(10, "A", "1", "W1");
    n.FixedPin(11, "B", "1", "W2");
    n.Compile();
    // The RPR step lists the points met on the pair's two wires, then the pair's own points 0-001
    // and 0-002, then its number. Only the points met on the wires get SPL steps.
    EXPECT_EQ(n.Steps(),
              (Lines{"GPB", "SPL 0-010", "RPR 0-010 0-011 0-001 0-002 9\n", "SPL 0-011", "GPE"}));
    EXPECT_EQ(n.Sqb(), (Lines{"0 @1 GPB", "0 W1 SPL 0-010", "0 ? RPR 0-010 0-011 0-001 0-002 9",
                              "0 W2 SPL 0-011", "0 @2 GPE", "0 @9999 END"}));
    EXPECT_TRUE(n.Errors().empty());
}

TEST(ReversiblePairs, WithASpliceAndADiodeOnTheWire) {
    Net n;
    AddTypes(n);
    n.T().AddReversible(3, "R1", "1", "R2", "1");
    n.FixedPin(1, "R1", "1", "W1");
    n.FixedPin(10, "A", "1", "W3");
    n.FixedPin(2, "R2", "1", "W2");
    n.FixedPin(11, "B", "1", "W2");
    n.FixedPin(12, "C", "1", "W4");
    n.T().AddSplice(1, "W1");
    n.T().AddSplice(1, "W3");
    n.T().AddSplice(1, "D1");
    // The diode's anode D1 shares splice 1 with W1 and W3, and its cathode W4 has point 0-012.
    n.T().AddDevice("DIOM", 1, "D1", "W4", 0);
    n.Compile();
    // The diode met on the first pin's net is output between its points and the RPR step;
    // the components phase meets it again after the usage marks are cleared.
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "SPL 0-010", "DIOM 0-001 0-012 1 0", "DIOM 0-010 0-012 1 0",
                                "SPL 0-012", "RPR 0-010 0-011 0-001 0-002 3\n", "SPL 0-011", "GPE",
                                "GPB", "DIOM 0-001 0-012 1 0", "DIOM 0-010 0-012 1 0", "GPE"}));
    EXPECT_TRUE(n.Errors().empty());
}

TEST(ReversiblePairs, UnconnectedSideIsReportedAndTheNextPairGoesOn) {
    Net n;
    n.T().AddReversible(4, "R", "1", "R", "2");
    n.T().AddReversible(5, "S", "1", "S", "2");
    n.Pin("R", "1", "*UNC*");
    n.FixedPin(1, "S", "1", "W1");
    n.FixedPin(2, "S", "2", "W2");
    n.FixedPin(3, "T", "1", "W1");
    n.FixedPin(4, "T", "2", "W2");
    n.Compile();
    // R 1 sits only on *UNC* and R 2 has no pin, so pair 4 is reported by connector and pin, and
    // its group gets only the GPB step.
    EXPECT_EQ(n.Errors().front(), "Conn. R Pin 1 not found in Pins table to output Rev. 4\n");
    EXPECT_EQ(n.Steps(), (Lines{"GPB", "GPB", "SPL 0-003", "RPR 0-003 0-004 0-001 0-002 5\n",
                                "SPL 0-004", "GPE"}));
    // The second group's frame line is numbered @2.
    EXPECT_EQ(n.Sqb()[1], "0 @2 GPB");
}

}  // namespace
