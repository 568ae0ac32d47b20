/*
 * The netlist phases of a compile, each an entry point that builds a CNetSolver over the context
 * and walks one table. They check fixture assignments and write the group nets, splice nets,
 * double chains, simple nets, unconnected pins and fixture output lines. Steps go out through the
 * solver's Step and Sqb calls with a matching debug line. Problems become warnings, or counted
 * errors through CountedError, whose -1 aborts the phase. Pins marked resolved are skipped by the
 * ForEachOpenPin phases and by the explicit unconnected sweep, so a pin written by one phase is
 * not written again by those.
 */
#include "compiler/CNetPhases.h"

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CNetSolver.h"
#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// Width of the name columns in the debug lines.
constexpr int kCol = CNetSolver::kNameColumn;

bool IsUnconnected(const PinRecord& p) { return p.cirNum == CNetIndex::kUnconnected; }

// A phase over the pins: its start line, then `each(i, pin)` for every connected pin that no
// earlier phase resolved, in pin order; a -1 from `each` aborts. The phase fails when a step
// marked it failed.
template <class Each>
int ForEachOpenPin(CNetSolver& s, CCompileContext& ctx, const char* phase, Each each) {
    CNetSolver::ReportPhaseStart(ctx, phase);
    // Reset before the walk, so only a failure marked during this phase fails it.
    s.Lib().phaseStatus = 0;
    const int n = s.Index().PinCount();
    for (int i = 0; i < n; ++i) {
        ctx.msg.ReportDebug(4, StrFormat("%4d", i));
        const PinRecord& p = s.Pin(i);
        if (p.resolved || IsUnconnected(p)) continue;
        // Results 0 and 1 from each are ignored; only -1 stops the walk.
        if (each(i, p) == -1) return -1;
    }
    return s.Lib().phaseStatus == -1 ? -1 : 1;
}

// One NET step for two pins. 1 written, 0 a test point missing (counted error), -1 abort.
int WriteNetStep(CNetSolver& s, int a, int b, const char* kind) {
    CNetIndex& ix = s.Index();
    PinRecord& pa = s.Pin(a);
    PinRecord& pb = s.Pin(b);
    // Point -1 is the wildcard, so the first fixture row at the pin's block and pin answers. A pin
    // with a test point is resolved even when its partner lacks one and no step is written.
    const int fa = ix.FindFixturePoint(-1, pa.block, pa.pin, 0, ix.FixtureCount(), -1);
    if (fa >= 0) s.SetResolved(a);
    const int fb = ix.FindFixturePoint(-1, pb.block, pb.pin, 0, ix.FixtureCount(), -1);
    if (fb >= 0) s.SetResolved(b);
    if (fa < 0 || fb < 0) {
        const PinRecord& missing = fa < 0 ? pa : pb;
        return s.CountedError(StrFormat("Conn. %s Pin %s not found in Fix. table to output a %s",
                                        missing.block.c_str(), missing.pin.c_str(), kind));
    }
    const std::string ta = PointText(s.Fixture(fa).point);
    const std::string tb = PointText(s.Fixture(fb).point);
    s.Step("NET " + ta + " " + tb);
    // The Sqb line carries pin a's circuit along with the two test points.
    s.Sqb(StrFormat("0 %s NET %s %s", pa.cirNum.c_str(), ta.c_str(), tb.c_str()));
    s.Ctx().msg.ReportDebug(4, StrFormat("NET %s %s %*s %*s %*s %*s %-15s", ta.c_str(), tb.c_str(),
                                         kCol, pa.block.c_str(), kCol, pa.pin.c_str(), kCol,
                                         pb.block.c_str(), kCol, pb.pin.c_str(), kind));
    return 1;
}

// The depth-first chain of a double net, from pin `start`: a wire, then the chains that go on
// from every other wire of its far cavity, then back. Kept on its own stack. A pin without
// test point is never resolved, so a ring of them comes round until the error limit ends it.
// Answers -1 on abort, else the start's result.
int SolveDouble(CNetSolver& s, int start) {
    // One open chain: the far pin just reached, the wired pins of its cavity and the next position
    // to try there.
    struct Chain {
        int far;
        const std::vector<int>* cavity;
        size_t pos;
    };
    CNetIndex& ix = s.Index();
    std::vector<Chain> stack;

    // Starts the chain of pin p: answers -1, 0 or 1 when it ended at once, 2 when it was
    // pushed.
    auto enter = [&](int p) -> int {
        const PinRecord& pin = s.Pin(p);
        // A resolved pin means the walk came back to a written pin: it warns and ends this branch
        // without an error.
        if (pin.resolved) {
            s.Ctx().msg.ReportWarning(
                2, StrFormat("Loopback occured while solving double at conn %s pin %s",
                             pin.block.c_str(), pin.pin.c_str()));
            return 0;
        }
        // The partner is the first other wired pin with the same circuit anywhere in the table.
        const int q = ix.FindPinEntry("", "", pin.cirNum, 0, ix.PinCount(), p);
        if (q < 0) {
            // A missing partner counts an error; below the limit the branch ends with 1 and the
            // walk goes on.
            return s.CountedError(
                       StrFormat("Wire %s not found as a pair in Pins table to solve Double",
                                 pin.cirNum.c_str())) == -1
                       ? -1
                       : 1;
        }
        s.Clf(pin.cirNum);
        if (WriteNetStep(s, p, q, "Double") == -1) return -1;
        // The step is written before the depth check, so the last wire still goes out when the
        // walk stops at kMaxOpenSteps.
        if (stack.size() >= CNetSolver::kMaxOpenSteps) {
            s.Ctx().msg.ReportError(2, StrFormat("Wire walk aborted - more than %d open steps",
                                                 static_cast<int>(CNetSolver::kMaxOpenSteps)));
            return -1;
        }
        const PinRecord& far = s.Pin(q);
        stack.push_back(Chain{q, &ix.WiredPinsOfCavity(far.block, far.pin), 0});
        return 2;
    };

    int result = enter(start);
    if (result != 2) return result;
    while (!stack.empty()) {
        Chain& top = stack.back();
        const std::vector<int>& cavity = *top.cavity;
        while (top.pos < cavity.size() && cavity[top.pos] == top.far) ++top.pos;
        if (top.pos >= cavity.size()) {
            stack.pop_back();
            continue;
        }
        // top.pos is advanced before enter, whose push_back may move the stack's elements; top is
        // not used again in this pass. Example: A on W1 reaches B in cavity Y, which holds B and
        // C. C is entered, W2 leads on to D, D's cavity is walked, and then the loop returns to Y.
        const int r = cavity[top.pos++];
        if (enter(r) == -1) return -1;
    }
    return 1;
}

void WriteUncSteps(CNetSolver& s, int32_t point, const std::string& block, const std::string& pin) {
    const std::string t = PointText(point);
    s.Step("UNC " + t);
    s.Sqb("0 - UNC " + t);
    s.Ctx().msg.ReportDebug(2, StrFormat("UNC %s %*s %*s Unconnected", t.c_str(), kCol,
                                         block.c_str(), kCol, pin.c_str()));
}

}  // namespace

int CNetPhases::CheckPinAssignments(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetIndex& ix = s.Index();
    const int n = ix.PinCount();
    // Every pin is checked, resolved and "*UNC*" ones included. The phase warns once, at the first
    // pin without a fixture row, and never fails.
    for (int i = 0; i < n; ++i) {
        ctx.msg.ReportDebug(4, StrFormat("Endpoint:  %d", i));
        const PinRecord& p = s.Pin(i);
        if (ix.FindFixturePoint(-1, p.block, p.pin, 0, ix.FixtureCount(), -1) < 0) {
            ctx.msg.ReportWarning(2, "All pins have not been assigned to Fixture pins");
            break;
        }
    }
    return 1;
}

int CNetPhases::WriteConnectorGroups(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetPhaseState& lib = s.Lib();
    CNetIndex& ix = s.Index();
    CNetSolver::ReportPhaseStart(ctx, "Group Nets");
    lib.currentKind = "Group";
    lib.phaseStatus = 0;
    const int n = ix.GroupCount();
    for (int i = 0; i < n; ++i) {
        ctx.msg.ReportDebug(4, StrFormat("%4d", i));
        // Skips any group already marked by the time the loop reaches it.
        if (s.UsageMark(i) & CNetSolver::kGroupUsed) continue;
        const GroupRecord& g = s.Group(i);
        lib.currentKind = "Group";
        // A group text that is not a number gives break number 0.
        const int number = ParseNumberField(g.group) ? LeadingInt(g.group) : 0;
        // Any circuit, "*UNC*" included, so p shows both whether the group's pin exists and
        // whether it is wired.
        const int p = ix.FindPinByCircuit(g.block, g.pin, "", 0, ix.PinCount(), -1);
        s.State().netPointCount = 0;
        const int32_t label = s.WriteBreak(number);
        // A wired group pin starts from its wire, then its cluster and group net. Otherwise only
        // the pin's own fixture point is written, as a splice, before the group net.
        if (p >= 0 && !IsUnconnected(s.Pin(p))) {
            ctx.msg.ReportDebug(2, StrFormat("BRK %d", number));
            s.State().mode = CNetSolver::kNormal;
            s.SetUsageMark(i, CNetSolver::kGroupUsed);
            if (s.SolveWire(s.Pin(p).cirNum, p, -1, -1) == -1) return -1;
            if (s.SolveGroupCluster(p, i) == -1) return -1;
            if (s.SolveGroupNet(i) == -1) return -1;
            continue;
        }
        // A missing pin shows the plain break, an unconnected one the labelled form.
        ctx.msg.ReportDebug(
            2, p < 0 ? StrFormat("BRK %d", number) : StrFormat("0 @%d BRK %d", label, number));
        s.State().mode = CNetSolver::kNormal;
        s.SetUsageMark(i, CNetSolver::kGroupUsed);
        const int f = ix.FindFixturePoint(-1, g.block, g.pin, 0, ix.FixtureCount(), -1);
        if (f < 0) {
            if (s.CountedError(
                    StrFormat("Conn. %s Pin %s not found in Fix. table to output a Conn./Grp. pin",
                              g.block.c_str(), g.pin.c_str())) == -1) {
                return -1;
            }
            continue;
        }
        const std::string t = PointText(s.Fixture(f).point);
        s.Step("SPL " + t);
        s.Sqb("0 - SPL " + t);
        ctx.msg.ReportDebug(2, p < 0 ? "SPL " + t
                                     : StrFormat("SPL %s %*s %*s Group", t.c_str(), kCol,
                                                 g.block.c_str(), kCol, g.pin.c_str()));
        if (s.SolveGroupNet(i) == -1) return -1;
    }
    // -1 when a step marked the phase failed, else 1.
    return lib.phaseStatus == -1 ? -1 : 1;
}

int CNetPhases::WriteSpliceNets(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetIndex& ix = s.Index();
    CNetSolver::ReportPhaseStart(ctx, "Splice Nets");
    const int n = ix.SpliceCount();
    for (int i = 0; i < n; ++i) {
        ctx.msg.ReportDebug(4, StrFormat("Splice %d of %d", i + 1, n));
        if (s.UsageMark(i) & CNetSolver::kSpliceUsed) continue;
        const SpliceRecord& sp = s.Splice(i);
        // Cut to 16 bits: splice 70000 becomes break 4464.
        const int number = static_cast<int16_t>(sp.splNum);
        // Reset before the splice's net, so the check below counts only this splice's points.
        s.State().netPointCount = 0;
        s.WriteBreak(number);
        ctx.msg.ReportDebug(2, StrFormat("BRK %d", number));
        s.State().mode = CNetSolver::kNormal;
        if (s.SolveWire(sp.cirNum, -1, i, -1) == -1) return -1;
        // Marked after the first wire; the group phase marks before solving.
        s.SetUsageMark(i, CNetSolver::kSpliceUsed);
        if (s.SolveSpliceChain(i) == -1) return -1;
        if (s.State().netPointCount == 1) {
            // A net that reached a single point is warned about but kept.
            ctx.msg.ReportWarning(2, StrFormat("Splice %d has only one pin connected", number));
        }
    }
    // Only an abort from the solver fails this phase; phaseStatus is not consulted.
    return 1;
}

int CNetPhases::WriteDoubleChains(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetIndex& ix = s.Index();
    const int n = ix.PinCount();
    return ForEachOpenPin(s, ctx, "Double Nets", [&](int i, const PinRecord& p) {
        // j is the first later wired pin in the same cavity; without one the cavity holds a single
        // wire and is not a double.
        const int j = ix.FindPinEntry(p.block, p.pin, "", i + 1, n, -1);
        if (j < 0) return 0;
        // The chains of every wire at the cavity go into one group: from i, from j, then from each
        // later pin. No wired pin lies between i and j, since j is the first after i.
        s.WriteGroupStart(4);
        if (SolveDouble(s, i) == -1) return -1;
        if (SolveDouble(s, j) == -1) return -1;
        for (int k : ix.WiredPinsOfCavity(p.block, p.pin)) {
            if (k <= j) continue;
            if (SolveDouble(s, k) == -1) return -1;
        }
        s.WriteGroupEnd(2);
        return 1;
    });
}

int CNetPhases::WriteSimpleNets(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetIndex& ix = s.Index();
    const int n = ix.PinCount();
    return ForEachOpenPin(s, ctx, "Simple Nets", [&](int i, const PinRecord& p) {
        const std::string& c = p.cirNum;
        // A circuit that reaches a device side or a splice, or a pin whose cavity holds another
        // wire, belongs to another phase.
        if (ix.FindComponentEntry("", -1, c, "", -1, 0, ix.DeviceCount(), -1) >= 0) return 0;
        if (ix.FindComponentEntry("", -1, "", c, -1, 0, ix.DeviceCount(), -1) >= 0) return 0;
        if (ix.FindSpliceEntry(-1, c, 0, ix.SpliceCount(), -1) >= 0) return 0;
        if (ix.FindPinEntry(p.block, p.pin, "", 0, n, i) >= 0) return 0;
        // Only the lowest-indexed pin of the circuit writes the net, so each wire is written once.
        if (ix.FindPinEntry("", "", c, 0, i, -1) >= 0) return 0;
        const int j = ix.FindPinEntry("", "", c, i + 1, n, -1);
        if (j < 0) {
            if (s.CountedError(StrFormat("Wire %s not found as a pair in Pins table to solve Net",
                                         c.c_str())) == -1) {
                return -1;
            }
            return 0;
        }
        const PinRecord& q = s.Pin(j);
        // The partner's cavity must hold no other wire either, or the net is not simple.
        if (ix.FindPinEntry(q.block, q.pin, "", 0, n, j) >= 0) return 0;
        // Each simple net gets a fresh label, used in the NBK line and before the circuit.
        const int32_t label = s.TakeLabel();
        s.Sqb(StrFormat("0 @%d NBK", label));
        s.Clf(StrFormat("@%d", label));
        s.Clf(c);
        return WriteNetStep(s, i, j, "Net") == -1 ? -1 : 1;
    });
}

int CNetPhases::WriteUnconnectedPins(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetIndex& ix = s.Index();
    CCompileTables& t = s.Tables();
    // One flag per fixture row, set when the connector or explicit sweep wrote it, so the fixture
    // sweep does not write it twice.
    std::vector<uint8_t> used(static_cast<size_t>(ix.FixtureCount()) + 1, 0);
    CNetSolver::ReportPhaseStart(ctx, "Unconnected Pins");
    s.Lib().phaseStatus = 0;

    // A row is a switch pin when a switch of its block names it as return or, failing that, as
    // common; index -1 is the wildcard.
    auto switchOf = [&](const FixtureRecord& f) {
        const int sw = ix.FindSwitchEntry(f.block, -1, f.pin, "", 0, t.Switches.Count(), -1);
        return sw >= 0 ? sw : ix.FindSwitchEntry(f.block, -1, "", f.pin, 0, t.Switches.Count(), -1);
    };
    // Wired means a pin at this cavity with a real circuit; grouped means some group row names it.
    auto wired = [&](const std::string& block, const std::string& pin) {
        return ix.FindPinEntry(block, pin, "", 0, ix.PinCount(), -1) >= 0;
    };
    auto grouped = [&](const std::string& block, const std::string& pin) {
        return ix.FindGroupEntry("", block, pin, -1, "", "", 0, ix.GroupCount(), -1) >= 0;
    };

    // Connector sweep: the connector's own rows, switch pins left out.
    for (int c = 0; c < t.Connectors.Count(); ++c) {
        ctx.msg.ReportDebug(4, StrFormat("%4d", c));
        const ConnectorRecord& conn = t.Connectors[c];
        // Connectors without pins are skipped and get no count check.
        if (conn.numPins <= 0) continue;
        int rows = 0;
        for (int fi : ix.FixtureOfBlock(conn.block)) {
            const FixtureRecord& f = s.Fixture(fi);
            if (switchOf(f) >= 0) continue;
            ++rows;
            // Rows with a wire or group are counted but not written. The other rows get UNC, and
            // any "*UNC*" pin at them is resolved so the explicit sweep skips it.
            if (wired(f.block, f.pin) || grouped(f.block, f.pin)) continue;
            const int p = ix.FindPinByCircuit(f.block, f.pin, "", 0, ix.PinCount(), -1);
            if (p >= 0) s.SetResolved(p);
            used[static_cast<size_t>(fi)] = 1;
            WriteUncSteps(s, f.point, conn.block, f.pin);
        }
        // Non-switch rows are compared with the pin count: 12 pins and 10 rows report 2 missing.
        if (rows < conn.numPins) {
            if (s.CountedError(
                    StrFormat("Conn. %s entries not found in Fix. table to output %d Uncon. pins",
                              conn.block.c_str(), conn.numPins - rows)) == -1) {
                return -1;
            }
        }
    }

    // Explicit sweep: pins marked unconnected that no connector sweep covered.
    for (int i = 0; i < ix.PinCount(); ++i) {
        PinRecord& p = s.Pin(i);
        // Resolved pins were written by the connector sweep; grouped ones belong to the group
        // nets.
        if (p.resolved || !IsUnconnected(p) || grouped(p.block, p.pin)) continue;
        const int fi = ix.FindFixturePoint(-1, p.block, p.pin, 0, ix.FixtureCount(), -1);
        if (fi < 0) {
            if (s.CountedError(
                    StrFormat("Conn. %s, pin %s entry not found in Fix. table to output Uncon. pin",
                              p.block.c_str(), p.pin.c_str())) == -1) {
                return -1;
            }
            continue;
        }
        s.SetResolved(i);
        used[static_cast<size_t>(fi)] = 1;
        WriteUncSteps(s, s.Fixture(fi).point, p.block, p.pin);
    }

    // Fixture sweep: every row not written yet.
    for (int fi = 0; fi < ix.FixtureCount(); ++fi) {
        if (used[static_cast<size_t>(fi)]) continue;
        const FixtureRecord& f = s.Fixture(fi);
        const int sw = switchOf(f);
        // Switch rows are never written. They only warn when the block has no connector or the
        // switch index exceeds its switch count, e.g. index 3 on a connector with 2 switches.
        if (sw >= 0) {
            const int c =
                ix.FindConnectorEntry(f.block, -1, -1, "", -1, -1, 0, t.Connectors.Count());
            if (c < 0 || t.Connectors[c].numSwitches < t.Switches[sw].iIndex) {
                ctx.msg.ReportWarning(
                    2, StrFormat("Switch conn./pin %s/%s found in Fix. table but not Conn. table",
                                 f.block.c_str(), f.pin.c_str()));
            }
            continue;
        }
        // Rows used above never reach this line; wired or grouped rows are left to the net phases.
        if (wired(f.block, f.pin) || grouped(f.block, f.pin)) continue;
        WriteUncSteps(s, f.point, f.block, f.pin);
    }
    return s.Lib().phaseStatus;
}

int CNetPhases::WriteFixtureOutput(CCompileContext& ctx) {
    CNetSolver s(ctx);
    CNetIndex& ix = s.Index();
    CCompileTables& t = s.Tables();
    CNetSolver::ReportPhaseStart(ctx, "Fixture Output");
    s.Lib().phaseStatus = 0;

    // Colour number of a text, with the warning for a colour the table lacks.
    auto colorNumber = [&](const std::string& text) {
        // An empty colour text means no colour and gets no warning.
        if (text.empty()) return 0;
        const int number = ix.ColorNumber(text);
        if (number == 0) {
            ctx.msg.ReportWarning(
                2,
                StrFormat("Color %s not found in Color table to output color code for Fix. output",
                          text.c_str()));
        }
        return number;
    };
    // The colours of a wire; -1 when a counted error went over the limit.
    auto wireColors = [&](const std::string& cirNum, int& base, int& stripe) {
        base = 0;
        stripe = 0;
        // Flag -1 and the empty colours are wildcards, so the first wire row with the circuit
        // answers. A missing wire answers CountedError's result, 0 or -1.
        const int w = ix.FindWireEntry(cirNum, -1, "", "", 0, t.Wires.Count(), -1);
        if (w < 0) {
            return s.CountedError(
                StrFormat("Wire %s not found in Wires table to output color for Fix. output",
                          cirNum.c_str()));
        }
        const WireRecord& wire = t.Wires[w];
        // A wire row with flag -1 has no colours: the warning is given and both stay 0.
        if (wire.colorFlag == -1) {
            ctx.msg.ReportWarning(
                2, StrFormat("Wire %s has no color in Wire table to output color for Fix. output",
                             cirNum.c_str()));
            return 0;
        }
        base = colorNumber(wire.baseColor);
        stripe = colorNumber(wire.stripeColor);
        return 0;
    };

    for (int fi = 0; fi < ix.FixtureCount(); ++fi) {
        ctx.msg.ReportDebug(4, StrFormat("%4d", fi));
        const FixtureRecord& f = s.Fixture(fi);
        int base = 0;
        int stripe = 0;
        bool ambiguous = false;
        std::string circuit = "-";
        // p is the first wired pin at this cavity; without one the colours may come from a group
        // and the circuit stays "-".
        const int p = ix.FindPinEntry(f.block, f.pin, "", 0, ix.PinCount(), -1);
        if (p >= 0) {
            circuit = s.Pin(p).cirNum;
            if (wireColors(circuit, base, stripe) == -1) return -1;
            // Any later wired pin makes the row ambiguous: the circuit prints as "?", the pin gets
            // a "d" suffix and the warning is given once. The colours are kept only while every
            // wire agrees with the first; the first disagreement zeroes them and ends the check.
            for (int q : ix.WiredPinsOfCavity(f.block, f.pin)) {
                if (q <= p) continue;
                if (!ambiguous) {
                    circuit = "?";
                    ambiguous = true;
                    ctx.msg.ReportWarning(
                        2,
                        StrFormat("Circuit information for Blk. %s Pin %s omitted due to ambiguity",
                                  f.block.c_str(), f.pin.c_str()));
                }
                int qb = 0;
                int qs = 0;
                if (wireColors(s.Pin(q).cirNum, qb, qs) == -1) return -1;
                if (qb != base || qs != stripe) {
                    ctx.msg.ReportWarning(
                        2,
                        StrFormat("Color information for Conn. %s Pin %s omitted due to ambiguity",
                                  f.block.c_str(), f.pin.c_str()));
                    base = 0;
                    stripe = 0;
                    break;
                }
            }
        } else {
            const int g = ix.FindGroupEntry("", f.block, f.pin, -1, "", "", 0, ix.GroupCount(), -1);
            if (g >= 0) {
                const GroupRecord& group = s.Group(g);
                if (group.colorFlag == -1) {
                    ctx.msg.ReportWarning(
                        2, StrFormat("Group %s has no color to output color for Fix. output",
                                     group.group.c_str()));
                } else {
                    base = colorNumber(group.baseColor);
                    stripe = colorNumber(group.stripeColor);
                }
            }
        }
        // The warnings above are given in every compile; the output line is built only in the main
        // compile.
        if (ctx.state.IsMainCompile != 1) continue;
        const int c = ix.FindConnectorEntry(f.block, -1, -1, "", -1, -1, 0, t.Connectors.Count());
        std::string lamp = "-";
        std::string symbol;
        const std::string pinText = ambiguous ? f.pin + "d" : f.pin;
        // A negative lamp point keeps "-". Otherwise the point is taken modulo 128: board 2, point
        // 130 gives "2-002".
        if (c >= 0 && t.Connectors[c].lampPoint >= 0) {
            lamp = StrFormat("%d-%03d", t.Connectors[c].lampBoard, t.Connectors[c].lampPoint % 128);
        }
        // With a grid location the symbol reads like "G4:J1-5", otherwise "J1-5", with "d" added
        // when ambiguous.
        if (c >= 0 && !t.Connectors[c].gridLocation.empty()) {
            symbol = StrFormat("%s:%s-%s", t.Connectors[c].gridLocation.c_str(), f.block.c_str(),
                               pinText.c_str());
        } else {
            symbol = StrFormat("%s-%s", f.block.c_str(), pinText.c_str());
        }
        // One line per fixture row: point, lamp, base and stripe numbers, symbol and circuit.
        ctx.state.EXO.push_back(StrFormat("%s %s %d %d %s %s", PointText(f.point).c_str(),
                                          lamp.c_str(), base, stripe, symbol.c_str(),
                                          circuit.c_str()));
    }
    // The status as the steps left it, starting from the 0 set above.
    return s.Lib().phaseStatus;
}

}  // namespace wvcomp
