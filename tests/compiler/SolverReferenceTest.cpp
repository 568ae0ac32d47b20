// The net solver's own-stack walk against a recursive reference version of the walk, over
// the tables' linear lookups, on many small random netlists: the same steps, SQB and CLF
// lines, messages, marks, resolved flags, side points and work list, for two walks in a row.
// Netlists on which the recursion would not end are left out (the solver ends those walks on
// purpose).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/CDevicePhases.h"
#include "compiler/CNetSolver.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/CompileText.h"

using wvcomp::CCompileTables;
using wvcomp::StrFormat;

namespace {

using Lines = std::vector<std::string>;

// Thrown by the references when their bound is passed; the round is then skipped and not counted.
struct TooDeep {};

// The reference walk: five mutually recursive operations.
struct Reference {
    CCompileTables& t;
    // 0 for the main walk, which writes steps, SQB lines, work entries and messages and sets the
    // pins' resolved flags; 1 or 2 for a side walk, which collects fixture points into points[mode
    // - 1] and sets marks only in side.
    int mode = 0;
    // Counted returns -1 once more errors than this have been counted, that is on the 101st.
    int maxErrors = 100;
    int errorCount = 0;
    // Nesting of Wire calls; past 400 the walk throws TooDeep.
    int depth = 0;
    // kind and item only fill in the text of the not-found messages.
    std::string kind = "Group";
    int item = 0;
    // Indexed by the entry index in whichever table a bit concerns: 0x80 a pin taken by a side
    // walk, 0x01 a splice, 0x02 a device, 0x04 and 0x0C a device side already covered, 0x10 a
    // group member.
    std::vector<uint8_t> usage = std::vector<uint8_t>(32768, 0);
    std::vector<uint8_t> side = std::vector<uint8_t>(32768, 0);
    std::vector<int32_t> points[2];
    // Device work entries: type, device index, side to continue from and whether the device itself
    // is emitted.
    std::vector<std::tuple<std::string, int, int, int>> work;
    Lines steps, sqb, clf, messages;

    explicit Reference(CCompileTables& tables) : t(tables) {}

    // The counts are read on each call, so they match the tables as they stand.
    int nPins() const { return t.Pins.Count(); }
    int nSpl() const { return t.Splices.Count(); }
    int nDev() const { return t.Devices.Count(); }
    int nGrp() const { return t.Groups.Count(); }
    int nFix() const { return t.Fixture.Count(); }
    // Picks usage in the main walk and side in a side walk, for the bits that both kinds of walk
    // set.
    uint8_t& Mark(int i) { return mode == 0 ? usage[i] : side[i]; }

    int Counted(const std::string& text) {
        messages.push_back("ERROR - " + text);
        return ++errorCount > maxErrors ? -1 : 0;
    }
    // At 512 entries the new entry is refused with an uncounted error line, and the caller ends
    // the walk with -1.
    bool Append(const std::string& type, int i, int next, int emit) {
        if (work.size() >= 512) {
            messages.push_back(
                "ERROR - Component Aborted - Max. of 512 entries per component "
                "exceeded");
            return false;
        }
        work.emplace_back(type, i, next, emit);
        return true;
    }

    // The depth is not restored when TooDeep escapes, since the whole Reference is dropped for
    // that round.
    int Wire(const std::string& c, int skipPin, int skipSplice, int skipDevice) {
        if (++depth > 400) throw TooDeep{};
        const int r = WireBody(c, skipPin, skipSplice, skipDevice);
        --depth;
        return r;
    }

    // Logs the circuit to the CLF first, then looks for it among pins, splices and devices in that
    // order; the first kind that has it decides the rest of the step, and the skip indices keep
    // the walk from turning back to the entry it came from.
    int WireBody(const std::string& c, int skipPin, int skipSplice, int skipDevice) {
        clf.push_back(c);
        const int p = t.FindPinEntry(0, nPins(), skipPin, "", "", c);
        if (p >= 0) {
            // A side walk stops quietly at a pin it has already taken; the main walk stops at a
            // resolved pin and warns of a loopback.
            if (mode != 0) {
                if (side[p] & 0x80) return 0;
            } else if (t.Pins[p].resolved) {
                messages.push_back(
                    StrFormat("WARNING - Loopback occured while solving wire %s at conn. %s pin %s",
                              c.c_str(), t.Pins[p].block.c_str(), t.Pins[p].pin.c_str()));
                return 0;
            }
            // Passing nGrp() as the group to skip matches no group index, so no group entry is
            // left out.
            return Cluster(p, nGrp()) == -1 ? -1 : 1;
        }
        const int s = t.FindSpliceEntry(0, nSpl(), skipSplice, -1, c);
        if (s >= 0) {
            // Bit 0x01 means the splice's chain was already walked; only the main walk warns about
            // it.
            if (Mark(s) & 0x01) {
                if (mode == 0) {
                    messages.push_back(
                        StrFormat("WARNING - Loopback occured while solving wire %s at splice %d",
                                  c.c_str(), t.Splices[s].splNum));
                }
                return 0;
            }
            Mark(s) |= 0x01;
            return Chain(s) == -1 ? -1 : 1;
        }
        // Side 1 is tried before side 2, and a device found on side 1 returns from inside the
        // loop, so side 2 is only searched when side 1 finds nothing or is skipped.
        for (int sideNo = 1; sideNo <= 2; ++sideNo) {
            const int d = sideNo == 1
                              ? t.FindComponentEntry(0, nDev(), skipDevice, "", -1, c, "", -1)
                              : t.FindComponentEntry(0, nDev(), skipDevice, "", -1, "", c, -1);
            if (d < 0) continue;
            const uint8_t cover = usage[d] & 0x0C;
            // The test is for exact values: with cover 0x0C side 1 still goes on and side 2 is
            // skipped, and with 0x04 it is the other way round.
            if (sideNo == 1 ? cover == 0x04 : cover == 0x0C) continue;
            const auto& dev = t.Devices[d];
            bool visited = false;
            // In the main walk a device already marked 0x02 still has its sibling followed, but it
            // gets a warning (DIOM and RESM named as DIO and RES) and adds no work entry.
            if (mode == 0) {
                visited = usage[d] & 0x02;
                if (visited) {
                    std::string k = dev.devType == "DIOM"   ? "DIO"
                                    : dev.devType == "RESM" ? "RES"
                                                            : dev.devType;
                    messages.push_back(
                        StrFormat("WARNING - Loopback occured while solving wire %s at %s. %d",
                                  c.c_str(), k.c_str(), dev.devNumber));
                }
                usage[d] |= 0x02;
            } else {
                side[d] |= 0x02;
            }
            // The sibling is another entry with the same type and number. Its wire on the same
            // side is walked only when it differs; otherwise that side of the sibling is marked
            // covered.
            const int s2 =
                t.FindComponentEntry(0, nDev(), d, dev.devType, dev.devNumber, "", "", -1);
            if (s2 >= 0) {
                Mark(s2) |= 0x02;
                const auto& sib = t.Devices[s2];
                const std::string& mine = sideNo == 1 ? dev.side1 : dev.side2;
                const std::string& theirs = sideNo == 1 ? sib.side1 : sib.side2;
                if (mine != theirs) {
                    if (Wire(theirs, nPins(), nSpl(), s2) == -1) return -1;
                } else {
                    usage[s2] |= sideNo == 1 ? 0x04 : 0x0C;
                }
            }
            // Side walks and repeated devices add no entry; the main walk's entry records the
            // opposite side as the one to continue from.
            if (mode != 0 || visited) return 0;
            const int next = sideNo == 1 ? 2 : 1;
            if (!Append(dev.devType, d, next, 1)) return -1;
            // With no sibling, only the device's own entry is added.
            if (s2 < 0) return 1;
            const auto& sib = t.Devices[s2];
            // If the sibling shares the wire on the side to continue from, that side is marked
            // covered and the sibling gets no entry; otherwise it is added with emit 0.
            if (next == 2 ? sib.side2 == dev.side2 : sib.side1 == dev.side1) {
                usage[s2] |= next == 2 ? 0x0C : 0x04;
                return 1;
            }
            if (!Append(sib.devType, s2, next, 0)) return -1;
            return 1;
        }
        // A circuit that no table holds is an uncounted error in the main walk and is passed over
        // by side walks; both return 0.
        if (mode != 0) return 0;
        messages.push_back(StrFormat("ERROR - Wire. %s match not found to solve %s %d", c.c_str(),
                                     kind.c_str(), item));
        return 0;
    }

    // Writes the pin's own point first, then walks the wire of every other pin on the same block
    // and pin, marking each. After that it follows the group entry for that block and pin unless
    // that entry is skipGroup.
    int Cluster(int p, int skipGroup) {
        if (WriteSpliceCluster(p) == -1) return -1;
        const auto pin = t.Pins[p];
        for (int q = t.FindPinEntry(0, nPins(), p, pin.block, pin.pin, ""); q >= 0;
             q = t.FindPinEntry(q + 1, nPins(), p, pin.block, pin.pin, "")) {
            if (mode == 0) {
                t.Pins[q].resolved = 1;
            } else {
                side[q] |= 0x80;
            }
            if (Wire(t.Pins[q].cirNum, q, nSpl(), nDev()) == -1) return -1;
        }
        const int g = t.FindGroupEntry(0, nGrp(), skipGroup, "", pin.block, pin.pin, -1, "", "");
        if (g >= 0) {
            Mark(g) |= 0x10;
            if (GroupNet(g) == -1) return -1;
        }
        return 1;
    }

    // Walks the wire of every other splice with the same number, marking each one so the chain is
    // not entered again from its far end.
    int Chain(int s) {
        const int num = t.Splices[s].splNum;
        for (int u = t.FindSpliceEntry(0, nSpl(), s, num, ""); u >= 0;
             u = t.FindSpliceEntry(u + 1, nSpl(), s, num, "")) {
            Mark(u) |= 0x01;
            if (Wire(t.Splices[u].cirNum, nPins(), u, nDev()) == -1) return -1;
        }
        return 1;
    }

    // Walks the other members of the group. A member already marked 0x10 ends the walk with 0 (a
    // warning in the main walk) and leaves later members unwalked. A member with a pin is walked
    // and clustered with itself as the group to skip, and one with only a fixture point gives an
    // SPL step with "-" as circuit, or a side point; one with neither is a counted error in the
    // main walk.
    int GroupNet(int g) {
        const auto grp = t.Groups[g];
        for (int m = t.FindGroupEntry(0, nGrp(), g, grp.group, "", "", -1, "", ""); m >= 0;
             m = t.FindGroupEntry(m + 1, nGrp(), g, grp.group, "", "", -1, "", "")) {
            if (Mark(m) & 0x10) {
                if (mode == 0) {
                    messages.push_back(StrFormat(
                        "WARNING - Loopback occured while solving Group %s at Conn. %s Pin %s",
                        grp.group.c_str(), grp.block.c_str(), grp.pin.c_str()));
                }
                return 0;
            }
            Mark(m) |= 0x10;
            const auto& mem = t.Groups[m];
            const int p = t.FindPinEntry(0, nPins(), nPins(), mem.block, mem.pin, "");
            if (p >= 0) {
                if (Wire(t.Pins[p].cirNum, p, nSpl(), nDev()) == -1) return -1;
                if (Cluster(p, m) == -1) return -1;
                continue;
            }
            const int f = t.FindFixturePoint(0, nFix(), nFix(), -1, mem.block, mem.pin);
            if (f >= 0) {
                const std::string pt = wvcomp::PointText(t.Fixture[f].point);
                if (mode == 0) {
                    steps.push_back("SPL " + pt);
                    sqb.push_back("0 - SPL " + pt);
                } else {
                    auto& list = points[mode - 1];
                    // The 512 cap is a counted error, and the group walk ends there with 0, or
                    // with -1 once the count passes its maximum.
                    if (list.size() >= 512) {
                        return Counted("512 maximum wires per cluster exceeded") == -1 ? -1 : 0;
                    }
                    list.push_back(t.Fixture[f].point);
                }
            } else if (mode == 0) {
                if (Counted(StrFormat(
                        "Conn. %s Pin %s not found in Fix. table to output a Conn./Grp. pin",
                        mem.block.c_str(), mem.pin.c_str())) == -1) {
                    return -1;
                }
            }
        }
        return 1;
    }

    // Looks up the pin's fixture point; a missing one is silent in a side walk and a counted error
    // in the main walk. A side walk marks the pin 0x80 and keeps the point, while the main walk
    // resolves the pin and writes the SPL step and an SQB line naming the pin's circuit.
    int WriteSpliceCluster(int p) {
        auto& pin = t.Pins[p];
        const int f = t.FindFixturePoint(0, nFix(), nFix(), -1, pin.block, pin.pin);
        if (f < 0) {
            if (mode != 0) return 0;
            return Counted(StrFormat("Conn. %s Pin %s not found in Fix. table to output %s %d",
                                     pin.block.c_str(), pin.pin.c_str(), kind.c_str(), item));
        }
        const int32_t point = t.Fixture[f].point;
        if (mode != 0) {
            side[p] |= 0x80;
            auto& list = points[mode - 1];
            if (list.size() >= 512) {
                return Counted("512 maximum wires per cluster exceeded") == -1 ? -1 : 0;
            }
            list.push_back(point);
            return 1;
        }
        pin.resolved = 1;
        steps.push_back("SPL " + wvcomp::PointText(point));
        sqb.push_back("0 " + pin.cirNum + " SPL " + wvcomp::PointText(point));
        return 1;
    }
};

// A small random netlist; now and then a cavity has no test point.
void AddRandomNetlist(CCompileTables& t, std::mt19937& gen) {
    // gen() % n, where every n passed here is at least 2.
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    // 4 to 9 circuit names, so pins, splices and devices often share a wire.
    const int wires = 4 + pick(6);
    auto wire = [&] { return "W" + std::to_string(pick(wires)); };
    const int cavities = 3 + pick(5);
    const int pins = 3 + pick(10);
    for (int i = 0; i < pins; ++i) t.AddEndpoint("J", std::to_string(pick(cavities)), wire());
    // Two more assignment indices than cavities, each left out one time in eight, so some pins
    // have no fixture point.
    for (int c = 0; c < cavities + 2; ++c) {
        if (pick(8) != 0) t.AddAssignment(0, c, "J", std::to_string(c));
    }
    const int splices = pick(6);
    // Splice numbers 0 to 2 (and device numbers 0 to 2 below) make repeats common, which gives
    // chains and siblings.
    for (int i = 0; i < splices; ++i) t.AddSplice(pick(3), wire());
    const int groups = pick(5);
    for (int i = 0; i < groups; ++i) {
        // Group pins are drawn from cavities+2, so a member may have no pin and only a fixture
        // point, or neither.
        t.AddGroup(pick(2) ? "G1" : "G2", "J", std::to_string(pick(cavities + 2)), "", "");
    }
    const int devices = pick(5);
    for (int i = 0; i < devices; ++i) {
        t.AddDevice(pick(2) ? "DIOM" : "RES", pick(3), wire(), wire(), 0);
    }
}

TEST(SolverReference, OwnStackWalkMatchesTheRecursiveWalk) {
    // A fixed seed, so every run draws the same 3000 netlists.
    std::mt19937 gen(2024);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        wvcomp::CWVCompCtrl ctrl;
        CCompileTables& t = ctrl.Tables();
        AddRandomNetlist(t, gen);
        const int mode = static_cast<int>(gen() % 3);
        int starts[2];
        // Pins.Count() is at least 3, so the modulo never divides by zero; both starts may be the
        // same pin.
        for (int& p : starts) p = static_cast<int>(gen() % static_cast<unsigned>(t.Pins.Count()));

        // The reference first, on its own copy of the resolved flags.
        const auto pinsBefore = t.Pins.Records();
        Reference ref(t);
        ref.mode = mode;
        int refResult = 0;
        try {
            for (int p : starts) {
                refResult = ref.Wire(t.Pins[p].cirNum, p, t.Splices.Count(), t.Devices.Count());
                if (refResult == -1) break;
            }
        } catch (const TooDeep&) {
            // Walks that would not end are neither compared nor counted.
            continue;
        }
        const auto refPins = t.Pins.Records();
        t.Pins.Records() = pinsBefore;

        Lines messages;
        ctrl.SetStatusHandler([&](int16_t type, int16_t, const std::string& line) {
            // Only types 2 and 3 are kept, the lines compared against the reference's messages.
            if (type == 2 || type == 3) messages.push_back(line);
        });
        ctrl.State().InsertNetlist("N");
        wvcomp::CNetSolver::StartNetlist(ctrl.Context());
        wvcomp::CNetSolver s(ctrl.Context());
        s.Lib().currentKind = "Group";
        s.State().mode = mode;
        int result = 0;
        for (int p : starts) {
            // -1 for the splice and device to skip stands where the reference passes the table
            // counts; both leave none out.
            result = s.SolveWire(t.Pins[p].cirNum, p, -1, -1);
            if (result == -1) break;
        }

        ASSERT_EQ(result, refResult) << round;
        ASSERT_EQ(ctrl.State().CurrentStepList(), ref.steps) << round;
        ASSERT_EQ(ctrl.State().SQB, ref.sqb) << round;
        ASSERT_EQ(ctrl.State().CLF, ref.clf) << round;
        ASSERT_EQ(messages, ref.messages) << round;
        for (int i = 0; i < t.Pins.Count(); ++i) {
            ASSERT_EQ(t.Pins[i].resolved, refPins[static_cast<size_t>(i)].resolved) << round;
        }
        // 64 covers every index of these small tables: at most 12 pins, 9 fixture entries, 5
        // splices, 4 devices and 4 groups.
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(s.UsageMark(i), ref.usage[static_cast<size_t>(i)]) << round << " " << i;
            ASSERT_EQ(s.SideMark(i), ref.side[static_cast<size_t>(i)]) << round << " " << i;
        }
        ASSERT_EQ(s.Lib().sidePoints[0], ref.points[0]) << round;
        ASSERT_EQ(s.Lib().sidePoints[1], ref.points[1]) << round;
        ASSERT_EQ(s.State().work.size(), ref.work.size()) << round;
        for (size_t i = 0; i < ref.work.size(); ++i) {
            const auto& w = s.State().work[i];
            ASSERT_EQ(std::tie(w.type, w.index, w.nextSide, w.emitDevice), ref.work[i]) << round;
        }
        ++compared;
    }
    // More than 2500 of the 3000 rounds must be compared, so skipped rounds cannot empty the test.
    EXPECT_GT(compared, 2500);
}

// The reference device pin tracer: recursive, with the best depth as its only bound.
struct TraceReference {
    CCompileTables& t;
    std::vector<uint8_t> side = std::vector<uint8_t>(32768, 0);
    int bestPin = -1;
    // 100 stands for no pin found yet; the search does not descend at a depth equal to this value.
    int bestDepth = 100;
    int depth = 0;
    // Calls are bounded at 100000 instead of depth, which throws TooDeep.
    int calls = 0;

    // Another entry with the same type and number, or -1.
    int Sibling(int k) {
        const auto& d = t.Devices[k];
        return t.FindComponentEntry(0, t.Devices.Count(), k, d.devType, d.devNumber, "", "", -1);
    }

    // A pin not yet taken becomes the best at the current depth, replacing any earlier best
    // without a comparison. A splice goes one level deeper into its chain's other wires, and a
    // device found by side 1 whose sibling has a different side-1 wire is followed one level
    // deeper; otherwise the side-2 lookup runs under the same rules.
    int Trace(const std::string& c, int skipPin, int skipSplice, int skipDevice) {
        if (++calls > 100000) throw TooDeep{};
        const int nP = t.Pins.Count(), nS = t.Splices.Count(), nD = t.Devices.Count();
        const int p = t.FindPinEntry(0, nP, skipPin, "", "", c);
        if (p >= 0) {
            if (side[p] & 0x80) return 0;
            side[p] |= 0x80;
            bestPin = p;
            bestDepth = depth;
            return 1;
        }
        const int s = t.FindSpliceEntry(0, nS, skipSplice, -1, c);
        if (s >= 0) {
            if (side[s] & 0x01) return 0;
            side[s] |= 0x01;
            ++depth;
            if (depth != bestDepth) {
                const int num = t.Splices[s].splNum;
                for (int u = t.FindSpliceEntry(0, nS, s, num, ""); u >= 0;
                     u = t.FindSpliceEntry(u + 1, nS, s, num, "")) {
                    side[u] |= 0x01;
                    Trace(t.Splices[u].cirNum, nP, u, nD);
                    // Stops the chain once one of its wires led straight to a pin, which set
                    // bestDepth to this depth.
                    if (depth == bestDepth) break;
                }
            }
            --depth;
            return 1;
        }
        const int k = t.FindComponentEntry(0, nD, skipDevice, "", -1, c, "", -1);
        if (k >= 0) {
            if (side[k] & 0x02) return 0;
            side[k] |= 0x02;
            const int m = Sibling(k);
            if (m >= 0) {
                side[m] |= 0x02;
                if (t.Devices[m].side1 != t.Devices[k].side1) {
                    ++depth;
                    if (depth != bestDepth) Trace(t.Devices[m].side1, nP, nS, m);
                    --depth;
                    return 1;
                }
            }
        }
        // Also reached when side 1 found a device but no sibling with a different wire to follow.
        const int k2 = t.FindComponentEntry(0, nD, skipDevice, "", -1, "", c, -1);
        if (k2 < 0 || (side[k2] & 0x02)) return 0;
        side[k2] |= 0x02;
        const int m2 = Sibling(k2);
        if (m2 < 0) return 0;
        side[m2] |= 0x02;
        if (t.Devices[m2].side2 == t.Devices[k2].side2) return 0;
        ++depth;
        if (depth != bestDepth) Trace(t.Devices[m2].side2, nP, nS, m2);
        --depth;
        return 1;
    }
};

TEST(SolverReference, PinTracerMatchesTheRecursiveSearch) {
    std::mt19937 gen(77);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        wvcomp::CWVCompCtrl ctrl;
        CCompileTables& t = ctrl.Tables();
        AddRandomNetlist(t, gen);
        // Rounds without devices have nothing to trace and are skipped uncounted.
        if (t.Devices.Count() == 0) continue;
        const int d = static_cast<int>(gen() % static_cast<unsigned>(t.Devices.Count()));
        const int sideNo = 1 + static_cast<int>(gen() % 2);
        // Start from no pin at all, or (as a device's sibling search does) from a best depth
        // that an earlier search left, 0 included.
        const int startDepth = gen() % 2 ? 100 : static_cast<int>(gen() % 3);
        const auto& dev = t.Devices[d];
        const std::string circuit = sideNo == 1 ? dev.side1 : dev.side2;

        TraceReference ref{t};
        ref.bestDepth = startDepth;
        try {
            ref.Trace(circuit, t.Pins.Count(), t.Splices.Count(), d);
        } catch (const TooDeep&) {
            continue;
        }

        ctrl.State().InsertNetlist("N");
        wvcomp::CNetSolver::StartNetlist(ctrl.Context());
        wvcomp::CNetSolver s(ctrl.Context());
        s.Lib().bestDepth = startDepth;
        // Matches the reference, whose depth starts at 0.
        s.Lib().currentDepth = 0;
        // -1 skips no pin or splice, and the starting device is the one skipped, as in the
        // reference call.
        wvcomp::CDevicePhases::TraceCircuitToPin(s, circuit, -1, -1, d);
        ASSERT_EQ(s.Lib().bestPin, ref.bestPin) << round;
        ASSERT_EQ(s.Lib().bestDepth, ref.bestDepth) << round;
        // Every level the search went down must have been climbed back.
        ASSERT_EQ(s.Lib().currentDepth, 0) << round;
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(s.SideMark(i), ref.side[static_cast<size_t>(i)]) << round << " " << i;
        }
        ++compared;
    }
    // Rounds without devices are skipped as well, so the floor is lower than in the walk test.
    EXPECT_GT(compared, 1500);
}

}  // namespace
