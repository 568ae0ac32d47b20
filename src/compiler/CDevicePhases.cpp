/*
 * Emits the test steps of three netlist compile phases: connector switches, reversible pin pairs
 * and components, each through a CNetSolver built for the phase. The pair and component phases
 * fill the solver's work list and hand it to WriteDeviceSteps. Its emitting entries go through
 * EmitDevice, where FindDevicePin and TraceCircuitToPin pick a fixture point for each device side;
 * SolveWire then collects side points and may append more entries. These calls pass state through
 * the solver's library fields (best pin and depth, current depth, kind label, item number, phase
 * status, break flag) and its side marks, so callers reset the depths before each search. Returns
 * mean 1 done, 0 skipped after a report, -1 abort.
 */
#include "compiler/CDevicePhases.h"

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CNetSolver.h"
#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// Field width for the %*s name columns of the debug lines, so connector and pin names line up.
constexpr int kCol = CNetSolver::kNameColumn;

// An error of level 1 that also counts: -1 when the count now exceeds the limit, else 0.
int CountedErrorAt1(CNetSolver& s, const std::string& text) {
    s.Ctx().msg.ReportError(1, text);
    // The error is reported before it is counted, so the message that crosses the limit is still
    // reported.
    return s.CountError();
}

// --- Connector switches -----------------------------------------------------------------

int WriteSwitchPointStep(CNetSolver& s, const std::string& connector, const std::string& pin,
                         bool common) {
    CNetIndex& ix = s.Index();
    // Looks the connector and pin up across the whole fixture table, from 0 to its count.
    const int f = ix.FindFixturePoint(-1, connector, pin, 0, ix.FixtureCount(), -1);
    // A missing point writes nothing; the counted result (0, or -1 past the limit) tells the
    // caller whether to skip or abort.
    if (f < 0) {
        const char* format = common ? "Common (%s %s) not found in Fix. table to output Swi."
                                    : "Conn. %s Pin %s not found in Fix. table to output Swi.";
        return CountedErrorAt1(s, StrFormat(format, connector.c_str(), pin.c_str()));
    }
    const std::string t = PointText(s.Fixture(f).point);
    // A common is a BCM step and a switch return a BLK step; the same text goes to the step list
    // and, prefixed "0 - ", to the Sqb list.
    const char* step = common ? "BCM" : "BLK";
    s.Step(std::string(step) + " " + t);
    s.Sqb(StrFormat("0 - %s %s", step, t.c_str()));
    // Commons are debug level 1, returns level 2.
    if (common) {
        s.Ctx().msg.ReportDebug(1, StrFormat("BCM %s %*s %*s Detect Common", t.c_str(), kCol,
                                             connector.c_str(), kCol, pin.c_str()));
    } else {
        s.Ctx().msg.ReportDebug(2, StrFormat("BLK %s %*s %*s Detect", t.c_str(), kCol,
                                             connector.c_str(), kCol, pin.c_str()));
    }
    return 1;
}

// --- Device steps -----------------------------------------------------------------------

struct SideLabels {
    std::string side[2];
};

// The side labels of a work entry, "<side description> <kind name>". A type the Component
// Types table lacks is reported (once per device step) and takes the first type's
// descriptions; with an empty table the descriptions are "Side 1" and "Side 2".
SideLabels LabelsOf(CNetSolver& s, const std::string& type, bool report) {
    const CRecordTable<DeviceTypeRecord>& types = s.Tables().DeviceTypes;
    int t = CDevicePhases::FindDeviceType(s, type);
    if (t < 0) {
        if (report) {
            s.Ctx().msg.ReportWarning(
                2, StrFormat("Component type %s not found in Component Types table", type.c_str()));
        }
        t = types.Empty() ? -1 : 0;
    }
    const std::string kind = CNetSolver::KindName(type);
    SideLabels labels;
    labels.side[0] =
        StrFormat("%s %s", t >= 0 ? types[t].side1Desc.c_str() : "Side 1", kind.c_str());
    labels.side[1] =
        StrFormat("%s %s", t >= 0 ? types[t].side2Desc.c_str() : "Side 2", kind.c_str());
    return labels;
}

// The same device line goes to the step list and, prefixed "0 ?", to the Sqb list: type, the two
// point texts, device number and parameter number.
void WriteDeviceLine(CNetSolver& s, const DeviceRecord& d, int32_t p1, int32_t p2) {
    const std::string t1 = PointText(p1);
    const std::string t2 = PointText(p2);
    s.Step(StrFormat("%s %s %s %d %d", d.devType.c_str(), t1.c_str(), t2.c_str(), d.devNumber,
                     d.paramNumber));
    s.Sqb(StrFormat("0 ? %s %s %s %d %d", d.devType.c_str(), t1.c_str(), t2.c_str(), d.devNumber,
                    d.paramNumber));
}

// Another device record with the same type and number, searched over the whole device table with d
// itself skipped; -1 when there is none.
int SiblingOf(CNetSolver& s, int d) {
    const DeviceRecord& dev = s.Device(d);
    CNetIndex& ix = s.Index();
    return ix.FindComponentEntry(dev.devType, dev.devNumber, "", "", -1, 0, ix.DeviceCount(), d);
}

// Side 1 picks side1; any other value picks side2.
const std::string& SideCircuit(const DeviceRecord& d, int side) {
    return side == 1 ? d.side1 : d.side2;
}

// The steps of one device that the work list asks to emit. Answers nothing: every failure
// here is reported and leaves the device without steps.
void EmitDevice(CNetSolver& s, const CNetSolverState::WorkEntry& entry, const SideLabels& labels) {
    CNetPhaseState& lib = s.Lib();
    CNetSolverState& st = s.State();
    CNetIndex& ix = s.Index();
    const int d = entry.index;
    const DeviceRecord& dev = s.Device(d);

    // Each side resets the kind label and both depths before its search. When FindDevicePin
    // answers 0 it has already reported and set phaseStatus to -1, so the device writes nothing.
    int pins[2] = {-1, -1};
    for (int side = 1; side <= 2; ++side) {
        lib.currentKind = labels.side[side - 1];
        lib.bestDepth = CNetPhaseState::kNoDepth;
        lib.currentDepth = 0;
        if (CDevicePhases::FindDevicePin(s, d, side) == 0) return;
        pins[side - 1] = lib.bestPin;
    }
    int32_t points[2] = {0, 0};
    // A pin without a fixture point is a level-1 error that is not counted but fails the phase
    // through phaseStatus.
    for (int side = 0; side < 2; ++side) {
        const PinRecord& p = s.Pin(pins[side]);
        const int f = ix.FindFixturePoint(-1, p.block, p.pin, 0, ix.FixtureCount(), -1);
        if (f < 0) {
            s.Ctx().msg.ReportError(
                1, StrFormat("Conn. %s Pin %s not found in Fix. table to output %s %d",
                             p.block.c_str(), p.pin.c_str(), labels.side[side].c_str(),
                             dev.devNumber));
            lib.phaseStatus = -1;
            return;
        }
        points[side] = s.Fixture(f).point;
    }

    // BRK 0 goes only between emitted devices of the same type in a row. For types R, R, C it
    // comes before the second R alone, because a type change clears the flag that each emitted
    // device sets at its end.
    if (entry.type != lib.previousDeviceType) {
        lib.deviceBreak = false;
    } else if (lib.deviceBreak) {
        s.WriteBreak(0);
        s.Ctx().msg.ReportDebug(2, "BRK 0");
    }

    WriteDeviceLine(s, dev, points[0], points[1]);
    {
        const PinRecord& a = s.Pin(pins[0]);
        const PinRecord& b = s.Pin(pins[1]);
        s.Ctx().msg.ReportDebug(
            2, StrFormat("%s %s %s %03d %02d %*s %*s %*s %*s Device", dev.devType.c_str(),
                         PointText(points[0]).c_str(), PointText(points[1]).c_str(), dev.devNumber,
                         dev.paramNumber, kCol, a.block.c_str(), kCol, a.pin.c_str(), kCol,
                         b.block.c_str(), kCol, b.pin.c_str()));
    }

    // Side collection: every point of each side, the sibling's side circuit included.
    const int m = SiblingOf(s, d);
    for (int side = 1; side <= 2; ++side) {
        // The side marks are cleared before side 1 only, so side 2's solves run with the marks
        // side 1 left; mode holds the side number during these solves.
        lib.sidePoints[side - 1].clear();
        if (side == 1) s.ClearSideMarks();
        st.mode = side;
        s.SolveWire(SideCircuit(dev, side), -1, -1, d);
        // The sibling's circuit is solved only where it differs from the device's own, so one
        // circuit is not walked twice.
        if (m >= 0 && SideCircuit(s.Device(m), side) != SideCircuit(dev, side)) {
            s.SolveWire(SideCircuit(s.Device(m), side), -1, -1, m);
        }
    }

    // Further device steps pair the remaining points of both sides.
    const std::vector<int32_t>& l1 = lib.sidePoints[0];
    const std::vector<int32_t>& l2 = lib.sidePoints[1];
    // a and b walk the two point lists in step; an exhausted list falls back to its side's first
    // point.
    size_t a = 0;
    size_t b = 0;
    while (true) {
        // The device's own point is skipped only where it sits at the current position. Example:
        // l1 = {P, X, Y} with P its own point and l2 = {Q} with Q its own. The first pass skips P
        // and Q and writes X Q, the second writes Y Q, then both lists are exhausted and the loop
        // ends.
        if (a < l1.size() && l1[a] == points[0]) ++a;
        if (b < l2.size() && l2[b] == points[1]) ++b;
        if (a >= l1.size() && b >= l2.size()) break;
        const int32_t q1 = a < l1.size() ? l1[a] : points[0];
        const int32_t q2 = b < l2.size() ? l2[b] : points[1];
        WriteDeviceLine(s, dev, q1, q2);
        s.Ctx().msg.ReportDebug(
            2, StrFormat("%s %s %s %03d %02d Device", dev.devType.c_str(), PointText(q1).c_str(),
                         PointText(q2).c_str(), dev.devNumber, dev.paramNumber));
        ++a;
        ++b;
    }

    // Records that a device was emitted, so the next one of this type is preceded by a break.
    lib.deviceBreak = true;
    lib.previousDeviceType = entry.type;
    st.netPointCount = 0;
}

// --- Reversible pairs -------------------------------------------------------------------

// Traces from pin p along its wire: the nearest other pin, or -1.
int TraceFromPin(CNetSolver& s, int p) {
    CNetPhaseState& lib = s.Lib();
    // Resets the best pin and both depths, so this trace starts without a depth limit.
    lib.bestPin = -1;
    lib.bestDepth = CNetPhaseState::kNoDepth;
    lib.currentDepth = 0;
    // Passing p as the pin to skip keeps the trace from answering with its own starting pin.
    CDevicePhases::TraceCircuitToPin(s, s.Pin(p).cirNum, p, -1, -1);
    return lib.bestDepth == CNetPhaseState::kNoDepth ? -1 : lib.bestPin;
}

// The RPR step of one pair. 1 written, 0 a pin or point missing (counted error), -1 abort.
int WriteReversiblePair(CNetSolver& s, int p1, int p2, int32_t revNum) {
    CNetPhaseState& lib = s.Lib();
    CNetIndex& ix = s.Index();
    // One clearing serves both traces: the pin the first trace collected stays marked, so the
    // second cannot pick it again.
    s.ClearSideMarks();
    int traced[2] = {-1, -1};
    // traced[k]'s point goes to slot k and own[k]'s to slot 2 + k, so the step reads traced1
    // traced2 p1 p2.
    int32_t points[4] = {0, 0, 0, 0};  // a, b, p1, p2
    const int own[2] = {p1, p2};
    for (int k = 0; k < 2; ++k) {
        traced[k] = TraceFromPin(s, own[k]);
        if (traced[k] < 0) {
            return s.CountedError(StrFormat("Pin not found to output %s %d\n",
                                            lib.currentKind.c_str(), lib.currentItem));
        }
        const int pins[2] = {traced[k], own[k]};
        const int slots[2] = {k, 2 + k};
        for (int w = 0; w < 2; ++w) {
            const PinRecord& p = s.Pin(pins[w]);
            const int f = ix.FindFixturePoint(-1, p.block, p.pin, 0, ix.FixtureCount(), -1);
            if (f < 0) {
                return s.CountedError(StrFormat(
                    "Conn. %s Pin %s not found in Fix. table to output %s %d\n", p.block.c_str(),
                    p.pin.c_str(), lib.currentKind.c_str(), lib.currentItem));
            }
            points[slots[w]] = s.Fixture(f).point;
        }
    }
    std::string t[4];
    for (int k = 0; k < 4; ++k) t[k] = PointText(points[k]);
    s.Step(StrFormat("RPR %s %s %s %s %d\n", t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(),
                     revNum));
    s.Sqb(StrFormat("0 ? RPR %s %s %s %s %d", t[0].c_str(), t[1].c_str(), t[2].c_str(),
                    t[3].c_str(), revNum));
    const PinRecord& a = s.Pin(traced[0]);
    const PinRecord& b = s.Pin(traced[1]);
    const PinRecord& c = s.Pin(p1);
    const PinRecord& d = s.Pin(p2);
    s.Ctx().msg.ReportDebug(
        4,
        StrFormat("RPR %s %s %s %s %03d %*s %*s %*s %*s %*s %*s %*s %*s Device\n", t[0].c_str(),
                  t[1].c_str(), t[2].c_str(), t[3].c_str(), revNum, kCol, a.block.c_str(), kCol,
                  a.pin.c_str(), kCol, b.block.c_str(), kCol, b.pin.c_str(), kCol, c.block.c_str(),
                  kCol, c.pin.c_str(), kCol, d.block.c_str(), kCol, d.pin.c_str()));
    return 1;
}

// One side of a pair: the net of pin p and the devices on it.
int SolvePairSide(CNetSolver& s, int p) {
    // Marks p resolved and starts an empty work list in normal mode. SolveWire from p's circuit
    // fills the list, and WriteDeviceSteps then works it off.
    s.SetResolved(p);
    s.State().netPointCount = 0;
    s.State().work.clear();
    s.State().mode = CNetSolver::kNormal;
    if (s.SolveWire(s.Pin(p).cirNum, p, -1, -1) == -1) return -1;
    return CDevicePhases::WriteDeviceSteps(s);
}

}  // namespace

// Linear search with exact comparison; the first match wins.
int CDevicePhases::FindDeviceType(CNetSolver& s, std::string_view code) {
    const CRecordTable<DeviceTypeRecord>& types = s.Tables().DeviceTypes;
    for (int i = 0; i < types.Count(); ++i) {
        if (types[i].code == code) return i;
    }
    return -1;
}

int CDevicePhases::WriteConnectorSwitches(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CCompileTables& t = s.Tables();
    CNetIndex& ix = s.Index();
    CNetSolver::ReportPhaseStart(ctx, "Switches");
    // Style 1 writes one common "0 COM" before the first connector with switches, 2 one "<block>
    // COM" per connector, and 3 one common per switch; any other value writes no commons.
    const int style = ctx.state.Options.SwitchCommons;
    bool globalWritten = false;
    for (int c = 0; c < t.Connectors.Count(); ++c) {
        ctx.msg.ReportDebug(4, StrFormat("%4d", c));
        const ConnectorRecord& conn = t.Connectors[c];
        // A failed global common ends the whole phase with its own result, 0 or -1.
        if (style == 1 && !globalWritten && conn.numSwitches > 0) {
            const int r = WriteSwitchPointStep(s, "0", "COM", true);
            if (r == -1) return -1;
            if (r == 0) return 0;
            globalWritten = true;
        }
        // Connectors with a zero or negative switch count write nothing.
        if (conn.numSwitches <= 0) continue;
        if (style == 2) {
            const int r = WriteSwitchPointStep(s, conn.block, "COM", true);
            if (r == -1) return -1;
            if (r == 0) continue;
        }
        // Switches are numbered from 1; one missing from the Switches table takes "DS<k>-" as its
        // common and "DS<k>" as its return. Example: style 3 with two unlisted switches gives BCM
        // DS1-, BLK DS1, BCM DS2-, BLK DS2.
        for (int64_t k = 1; k <= conn.numSwitches; ++k) {
            const int row = ix.FindSwitchEntry(conn.block, k, "", "", 0, t.Switches.Count(), -1);
            if (style == 3) {
                const std::string common = row >= 0
                                               ? t.Switches[row].swCommon
                                               : StrFormat("DS%lld-", static_cast<long long>(k));
                const int r = WriteSwitchPointStep(s, conn.block, common, true);
                if (r == -1) return -1;
                if (r == 0) continue;
            }
            const std::string name = row >= 0 ? t.Switches[row].swReturn
                                              : StrFormat("DS%lld", static_cast<long long>(k));
            // A return whose point is missing has already been counted; only -1 stops the phase.
            if (WriteSwitchPointStep(s, conn.block, name, false) == -1) return -1;
        }
    }
    return 1;
}

int CDevicePhases::WriteReversiblePairs(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CCompileTables& t = s.Tables();
    CNetIndex& ix = s.Index();
    CNetPhaseState& lib = s.Lib();
    CNetSolver::ReportPhaseStart(ctx, "Reversible Nets");
    // Cleared for each phase. A failure to find a device pin or its fixture point during any pair
    // sets it to -1, and that decides the phase result after all pairs have run.
    lib.phaseStatus = 0;
    for (int i = 0; i < t.Reversibles.Count(); ++i) {
        const ReversibleRecord& r = t.Reversibles[i];
        s.WriteGroupStart(1);

        const int p1 = ix.FindPinEntry(r.block1, r.pin1, "", 0, ix.PinCount(), -1);
        const int p2 = ix.FindPinEntry(r.block2, r.pin2, "", 0, ix.PinCount(), -1);
        // When both pins are missing, only the first is reported; the pair is skipped unless the
        // count passes the limit.
        if (p1 < 0 || p2 < 0) {
            const std::string& block = p1 < 0 ? r.block1 : r.block2;
            const std::string& pin = p1 < 0 ? r.pin1 : r.pin2;
            if (CountedErrorAt1(
                    s, StrFormat("Conn. %s Pin %s not found in Pins table to output Rev. %d\n",
                                 block.c_str(), pin.c_str(), r.revNum)) == -1) {
                return -1;
            }
            continue;
        }
        lib.currentKind = "Rev.";
        lib.currentItem = r.revNum;
        if (SolvePairSide(s, p1) == -1) return -1;
        // Set again because the solve of side 1 runs WriteDeviceSteps, which overwrites the kind
        // label and the item number.
        lib.currentKind = "Rev.";
        lib.currentItem = r.revNum;
        // A pair whose trace fails answers 0 and still goes on to the second side's net.
        if (WriteReversiblePair(s, p1, p2, r.revNum) == -1) return -1;
        if (SolvePairSide(s, p2) == -1) return -1;

        s.WriteGroupEnd(4);
    }
    return lib.phaseStatus == -1 ? -1 : 1;
}

int CDevicePhases::WriteComponents(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CCompileTables& t = s.Tables();
    CNetIndex& ix = s.Index();
    CNetSolver::ReportPhaseStart(ctx, "Components");
    const int n = t.Devices.Count();
    for (int i = 0; i < n; ++i) {
        // A device already met as the sibling of an earlier one is skipped, since it was handled
        // with that one.
        if (s.UsageMark(i) & CNetSolver::kDeviceVisited) continue;
        const DeviceRecord& dev = t.Devices[i];
        s.State().work.clear();
        // The device gets two entries, for side 1 and side 2, the second with its fourth argument
        // 1; a false return from AppendWork aborts the phase.
        if (!s.AppendWork(dev.devType, i, 1, 0, 1)) return -1;
        // Only records after i are searched, so the earlier of two records with the same type and
        // number drives both, and only the first later one is taken.
        const int j = ix.FindComponentEntry(dev.devType, dev.devNumber, "", "", -1, i + 1, n, -1);
        if (j >= 0) {
            if (t.Devices[j].side1 != dev.side1) {
                if (!s.AppendWork(t.Devices[j].devType, j, 1, 0, 1)) return -1;
            } else {
                // Where a sibling side shares the device's circuit, it gets a covered mark instead
                // of its own entry.
                s.SetUsageMark(j, CNetSolver::kSide1Covered);
            }
            s.SetUsageMark(j, CNetSolver::kDeviceVisited);
        }
        if (!s.AppendWork(dev.devType, i, 2, 1, 1)) return -1;
        if (j >= 0) {
            if (t.Devices[j].side2 != dev.side2) {
                if (!s.AppendWork(t.Devices[j].devType, j, 2, 0, 1)) return -1;
            } else {
                s.SetUsageMark(j, CNetSolver::kBothCovered);
            }
        }
        s.SetUsageMark(i, CNetSolver::kDeviceVisited);

        // Group 2 brackets each device's steps, and the net point count restarts for each device.
        s.WriteGroupStart(2);
        s.State().netPointCount = 0;

        if (WriteDeviceSteps(s) == -1) return -1;

        s.WriteGroupEnd(2);
    }
    return 1;
}

int CDevicePhases::WriteDeviceSteps(CNetSolver& s) {
    CNetPhaseState& lib = s.Lib();
    CNetSolverState& st = s.State();
    // By index: the solver appends to the list while its entries are processed.
    for (size_t e = 0; e < st.work.size(); ++e) {
        // A copy, not a reference: SolveWire may append to the list and move its storage.
        const CNetSolverState::WorkEntry entry = st.work[e];
        s.Ctx().msg.ReportDebug(2, StrFormat("Solving Device %d of %d", static_cast<int>(e + 1),
                                             static_cast<int>(st.work.size())));
        // Only emitting entries report a type that is missing from the Component Types table.
        const SideLabels labels = LabelsOf(s, entry.type, entry.emitDevice == 1);
        const DeviceRecord& dev = s.Device(entry.index);
        lib.currentItem = dev.devNumber;
        if (entry.emitDevice == 1) EmitDevice(s, entry, labels);

        // The label of the side solved next: side[0] for side 1, side[1] otherwise.
        lib.currentKind = labels.side[entry.nextSide == 1 ? 0 : 1];
        st.mode = CNetSolver::kNormal;
        // Solving the next side's circuit may append entries, which this loop reaches later; -1
        // aborts.
        if (s.SolveWire(SideCircuit(dev, entry.nextSide), -1, -1, entry.index) == -1) return -1;
    }
    return 1;
}

int CDevicePhases::FindDevicePin(CNetSolver& s, int device, int side) {
    CNetPhaseState& lib = s.Lib();
    // Cleared once, so the device's trace and its sibling's share one set of marks.
    s.ClearSideMarks();
    const DeviceRecord& dev = s.Device(device);
    const std::string& c = SideCircuit(dev, side);
    TraceCircuitToPin(s, c, -1, -1, device);
    const int m = SiblingOf(s, device);
    // The sibling is traced only where its side circuit differs, and its trace starts with the
    // first trace's best depth as its limit.
    if (m >= 0 && SideCircuit(s.Device(m), side) != c) {
        const int keptPin = lib.bestPin;
        const int keptDepth = lib.bestDepth;
        TraceCircuitToPin(s, SideCircuit(s.Device(m), side), -1, -1, m);
        // The first result stays only where it is strictly shallower, so on equal depth the
        // sibling's pin wins. Where the sibling trace found nothing, the first result is still in
        // place.
        if (keptDepth < lib.bestDepth) {
            lib.bestPin = keptPin;
            lib.bestDepth = keptDepth;
        }
    }
    // Neither trace found a pin: a level-1 error, phase status -1, and 0.
    if (lib.bestDepth == CNetPhaseState::kNoDepth) {
        s.Ctx().msg.ReportError(1, StrFormat("Pin not found to output %s %d",
                                             lib.currentKind.c_str(), lib.currentItem));
        lib.phaseStatus = -1;
        return 0;
    }
    return 1;
}

// A depth-first search kept on its own stack (a search that starts with a best depth of 0
// may go deeper than 100 hops). Each record is met once per search through the
// side-collection marks; the order of visits is that of the recursive search.
void CDevicePhases::TraceCircuitToPin(CNetSolver& s, std::string_view circuit, int skipPin,
                                      int skipSplice, int skipDevice) {
    // One frame for each circuit being searched. pc tells the loop where to resume it, while
    // splice, list and pos hold the walk over the splices of one splice number.
    struct Trace {
        std::string_view circuit;
        int skipPin;
        int skipSplice;
        int skipDevice;
        int pc;  // 0 start, 1 walking a splice, 2 back from a sibling
        int splice;
        const std::vector<int>* list;
        size_t pos;
    };
    enum { kStart = 0, kSpliceWalk = 1, kBackFromSibling = 2 };
    CNetPhaseState& lib = s.Lib();
    CNetIndex& ix = s.Index();
    std::vector<Trace> stack;
    // Depth is counted in lib.currentDepth, not by the stack: splice walks push frames at the same
    // depth, and each splice or sibling hop adds one.
    stack.push_back(Trace{circuit, skipPin, skipSplice, skipDevice, kStart, -1, nullptr, 0});

    // Descends one hop into a sibling's side circuit, unless the best depth is reached.
    auto descend = [&](std::string_view c, int sibling) {
        // A hop that would reach the best depth is cut, which ends the calling frame too.
        // Otherwise the caller resumes only to undo the hop, so a frame descends into at most one
        // sibling.
        ++lib.currentDepth;
        if (lib.currentDepth == lib.bestDepth) {
            --lib.currentDepth;
            stack.pop_back();
            return;
        }
        stack.back().pc = kBackFromSibling;
        stack.push_back(Trace{c, -1, -1, sibling, kStart, -1, nullptr, 0});
    };

    while (!stack.empty()) {
        // f is not used after a push_back, which may move the stack's storage.
        Trace& f = stack.back();
        if (f.pc == kBackFromSibling) {
            --lib.currentDepth;
            stack.pop_back();
            continue;
        }
        if (f.pc == kSpliceWalk) {
            const std::vector<int>& others = *f.list;
            while (f.pos < others.size() && others[f.pos] == f.splice) ++f.pos;
            // Once the walk has begun and a pin has been found at this depth (splice frames keep
            // the depth), the remaining splices are skipped, since none of them could give a
            // shallower pin.
            if (f.pos > 0 && lib.currentDepth == lib.bestDepth) f.pos = others.size();
            if (f.pos >= others.size()) {
                --lib.currentDepth;
                stack.pop_back();
                continue;
            }
            // Each other splice of the number is marked used before its circuit is searched, so no
            // path comes back through it.
            const int t = others[f.pos++];
            s.SetSideMark(t, CNetSolver::kSpliceUsed);
            stack.push_back(Trace{s.Splice(t).cirNum, -1, t, -1, kStart, -1, nullptr, 0});
            continue;
        }

        const std::string_view c = f.circuit;
        // A pin on the circuit ends the frame, whether it is new or not. A new pin replaces the
        // best pin at the current depth without comparing depths.
        const int p = ix.FindPinEntry("", "", c, 0, ix.PinCount(), f.skipPin);
        if (p >= 0) {
            if (!(s.SideMark(p) & CNetSolver::kPinCollected)) {
                s.SetSideMark(p, CNetSolver::kPinCollected);
                lib.bestPin = p;
                lib.bestDepth = lib.currentDepth;
            }
            stack.pop_back();
            continue;
        }
        // Failing a pin, the search tries a splice on the circuit. A splice already used ends the
        // frame, and entering a new one costs a hop that is cut at the best depth.
        const int sp = ix.FindSpliceEntry(-1, c, 0, ix.SpliceCount(), f.skipSplice);
        if (sp >= 0) {
            if (s.SideMark(sp) & CNetSolver::kSpliceUsed) {
                stack.pop_back();
                continue;
            }
            s.SetSideMark(sp, CNetSolver::kSpliceUsed);
            ++lib.currentDepth;
            if (lib.currentDepth == lib.bestDepth) {
                --lib.currentDepth;
                stack.pop_back();
                continue;
            }
            f.pc = kSpliceWalk;
            f.splice = sp;
            // The walk covers every splice with this splice number except the one entered.
            f.list = &ix.SplicesOfNumber(s.Splice(sp).splNum);
            f.pos = 0;
            continue;
        }
        const int devEnd = ix.DeviceCount();
        // Failing a splice, the search tries a device whose side 1 lies on the circuit; one
        // already visited ends the frame. The device and its sibling are both marked, and the
        // search crosses to the sibling's side 1 where that is a different circuit.
        const int k = ix.FindComponentEntry("", -1, c, "", -1, 0, devEnd, f.skipDevice);
        if (k >= 0) {
            if (s.SideMark(k) & CNetSolver::kDeviceVisited) {
                stack.pop_back();
                continue;
            }
            s.SetSideMark(k, CNetSolver::kDeviceVisited);
            const int m = SiblingOf(s, k);
            if (m >= 0) {
                s.SetSideMark(m, CNetSolver::kDeviceVisited);
                if (s.Device(m).side1 != s.Device(k).side1) {
                    descend(s.Device(m).side1, m);
                    continue;
                }
            }
        }
        // Without such a crossing, a device whose side 2 lies on the circuit is tried the same
        // way. No device, no sibling, or the same side 2 circuit ends the frame.
        const int k2 = ix.FindComponentEntry("", -1, "", c, -1, 0, devEnd, f.skipDevice);
        if (k2 < 0 || (s.SideMark(k2) & CNetSolver::kDeviceVisited)) {
            stack.pop_back();
            continue;
        }
        s.SetSideMark(k2, CNetSolver::kDeviceVisited);
        const int m2 = SiblingOf(s, k2);
        if (m2 < 0) {
            stack.pop_back();
            continue;
        }
        s.SetSideMark(m2, CNetSolver::kDeviceVisited);
        if (s.Device(m2).side2 == s.Device(k2).side2) {
            stack.pop_back();
            continue;
        }
        descend(s.Device(m2).side2, m2);
    }
}

}  // namespace wvcomp
