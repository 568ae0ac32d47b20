/*
 * Walks a netlist from a circuit name through pins, splices, devices and groups. In normal mode it
 * writes the fixture point of each net it reaches; in side collection mode it gathers those points
 * into side point lists instead. Run keeps an explicit stack of Frames in place of recursion: each
 * Step function advances its frame by `pc` and then ends it with 0 or 1, aborts with -1, or pushes
 * a child frame and returns kDone. Marks (usage marks in normal mode, side marks otherwise) and
 * the `changes_` counter are shared by every frame. `siblingWalk_` and `clusterWalk_` record the
 * stack index at which a walk is open, so a walk started again with no change since its outer copy
 * is skipped. StartNetlist clears the shared solver, phase and usage state for a new netlist.
 */
#include "compiler/CNetSolver.h"

#include <algorithm>
#include <memory>

#include "compiler/CompileText.h"

namespace wvcomp {

// One pending operation of the walk. The fields that a kind does not use stay at their
// defaults; `pc` says where the operation goes on when the operation it started returns.
struct CNetSolver::Frame {
    // Kind selects which Step function Run calls for the frame.
    enum Kind : uint8_t { kWire, kCluster, kSpliceChain, kGroupNet };
    Kind kind = kWire;
    // Starts at kStart (0); a Step function sets it before pushing a child so that the next call
    // resumes at the right point.
    uint8_t pc = 0;
    std::string_view circuit;  // wire
    int skipPin = -1;          // wire
    int skipSplice = -1;       // wire
    int skipDevice = -1;       // wire
    int record = -1;           // wire: device reached; cluster: pin; chain: splice; net: group
    int other = -1;            // wire: sibling; cluster: skipped group; net: member's pin
    int side = 0;              // wire: side through which the device was reached
    bool visited = false;      // wire: the device was visited on arrival
    // Re-entry guard: the walk this frame is (wire: device * 2 + side - 1 of a sibling walk;
    // cluster: the pin), the stack index of the same walk further out (or -1), and the
    // change count when it started.
    int guard = -1;
    int outerGuard = -1;
    uint64_t changes = 0;
    // Borrowed from a list that `index_` returns by reference; `pos` is the next entry of it to
    // look at.
    const std::vector<int>* list = nullptr;
    size_t pos = 0;
};

namespace {

// Program counters.
constexpr uint8_t kStart = 0;
// The child has finished; the frame ends with 1 whatever the child returned, since only a -1 from
// the child is acted on, and that is handled by Run.
constexpr uint8_t kReturnOne = 1;
constexpr uint8_t kAfterSibling = 2;
constexpr uint8_t kMates = 3;            // cluster
constexpr uint8_t kLoop = 4;             // chain, group net
constexpr uint8_t kAfterMemberWire = 5;  // group net

// Chosen apart from -1, 0 and 1 so that it cannot be taken for a finished result.
constexpr int kDone = 2;  // a step that pushed a frame: go on with the new top

// Copies into a std::string so that c_str() gives a terminated string for StrFormat.
std::string Cell(std::string_view text) { return std::string(text); }

// Mode 1 collects into sidePoints[0] and any other mode into sidePoints[1]; it is only reached in
// side collection mode.
int SideList(int mode) { return mode == 1 ? 0 : 1; }

}  // namespace

CNetSolverState& NetSolverStateOf(CCompileContext& ctx) { return ctx.state.NetSolver; }

CNetPhaseState& NetPhaseStateOf(CCompileContext& ctx) { return ctx.phases.net; }

namespace {

// The netlist's shared lookups, made by the first solver of the netlist.
CNetIndex& SharedIndex(CCompileContext& ctx) {
    std::shared_ptr<CNetIndex>& index = NetSolverStateOf(ctx).index;
    // The index lives in the shared solver state and is rebuilt only when it is missing or not
    // made over the current tables, so later solvers of the same netlist reuse it.
    if (!index || !index->Over(ctx.tables)) index = std::make_shared<CNetIndex>(ctx.tables);
    return *index;
}

}  // namespace

// `siblingWalk_` has one slot per device side (slot = device * 2 + side - 1) plus slack, and
// `clusterWalk_` has one slot per pin; -1 in a slot means no walk of it is open.
CNetSolver::CNetSolver(CCompileContext& ctx)
    : ctx_(ctx),
      index_(SharedIndex(ctx)),
      state_(NetSolverStateOf(ctx)),
      lib_(NetPhaseStateOf(ctx)),
      usage_(ctx.state.UsageMarks),
      siblingWalk_(static_cast<size_t>(ctx.tables.Devices.Count()) * 2 + 2, -1),
      clusterWalk_(static_cast<size_t>(ctx.tables.Pins.Count()) + 1, -1) {}

void CNetSolver::StartNetlist(CCompileContext& ctx) {
    NetSolverStateOf(ctx).Clear();
    NetPhaseStateOf(ctx).Clear();
    ctx.state.ClearUsageMarks();
}

// `changes_` grows only when new bits are actually set, and Repeats relies on this to recognise a
// walk that would change nothing.
void CNetSolver::SetUsageMark(int i, uint8_t bits) {
    uint8_t& m = usage_[static_cast<size_t>(i)];
    if ((m & bits) != bits) ++changes_;
    m |= bits;
}

void CNetSolver::SetSideMark(int i, uint8_t bits) {
    uint8_t& m = lib_.sideMarks[static_cast<size_t>(i)];
    // Each index is listed once in `sideTouched`, when its mark first leaves zero.
    if (m == 0) lib_.sideTouched.push_back(i);
    if ((m & bits) != bits) ++changes_;
    m |= bits;
}

void CNetSolver::SetResolved(int pin) {
    PinRecord& p = Pin(pin);
    if (!p.resolved) ++changes_;
    p.resolved = 1;
}

// Always counts as a change, because the list grows on every call.
void CNetSolver::AddSidePoint(int32_t point) {
    lib_.sidePoints[SideList(state_.mode)].push_back(point);
    ++changes_;
}

// Lets the same walk code read usage marks in normal mode and side marks in any other mode.
uint8_t CNetSolver::ModeMark(int i) const {
    return state_.mode == kNormal ? UsageMark(i) : SideMark(i);
}

void CNetSolver::SetModeMark(int i, uint8_t bits) {
    if (state_.mode == kNormal) {
        SetUsageMark(i, bits);
    } else {
        SetSideMark(i, bits);
    }
}

// Fails the phase and counts the error in the shared count, but returns -1 only once the count
// exceeds MaxErrors. For example, with MaxErrors 10 the first ten errors return 0 and the walk
// goes on, while the eleventh aborts.
int CNetSolver::CountError() {
    ++changes_;
    lib_.phaseStatus = -1;
    int32_t& count = ctx_.phases.solverErrorCount;
    ++count;
    return count > ctx_.props.MaxErrors ? -1 : 0;
}

int CNetSolver::CountedError(const std::string& text) {
    ctx_.msg.ReportError(2, text);
    return CountError();
}

// Refuses once `work` holds kMaxWorkEntries entries, reporting at `level` and failing the phase;
// otherwise it stores `type` cut to its first 7 characters.
bool CNetSolver::AppendWork(const std::string& type, int index, int nextSide, int emitDevice,
                            int level) {
    if (static_cast<int>(state_.work.size()) >= kMaxWorkEntries) {
        ctx_.msg.ReportError(
            static_cast<int16_t>(level),
            StrFormat("Component Aborted - Max. of %d entries per component exceeded",
                      kMaxWorkEntries));
        lib_.phaseStatus = -1;
        return false;
    }
    ++changes_;
    state_.work.push_back(
        CNetSolverState::WorkEntry{type.substr(0, 7), index, nextSide, emitDevice});
    return true;
}

void CNetSolver::WriteGroupStart(int16_t debugLevel) { WriteBracket("GPB", debugLevel); }

void CNetSolver::WriteGroupEnd(int16_t debugLevel) { WriteBracket("GPE", debugLevel); }

// Each bracket takes a fresh label, and the same label is written into both the Sqb and the Clf
// line.
void CNetSolver::WriteBracket(const char* keyword, int16_t debugLevel) {
    const int32_t label = TakeLabel();
    Step(keyword);
    Sqb(StrFormat("0 @%d %s", label, keyword));
    Clf(StrFormat("@%d", label));
    ctx_.msg.ReportDebug(debugLevel, keyword);
}

// Returns the label so that the caller can refer to this break.
int32_t CNetSolver::WriteBreak(int number) {
    const int32_t label = TakeLabel();
    Step(StrFormat("BRK %d", number));
    Sqb(StrFormat("0 @%d BRK %d", label, number));
    Clf(StrFormat("@%d", label));
    return label;
}

void CNetSolver::ReportPhaseStart(CCompileContext& ctx, const char* title) {
    ctx.msg.ReportStatus(2, CMessageReporter::FormatResource(IDS_PROCESSING, title));
}

// Turns DIOM into DIO and RESM into RES for messages; every other type is returned unchanged.
std::string CNetSolver::KindName(std::string_view devType) {
    if (devType == "DIOM") return "DIO";
    if (devType == "RESM") return "RES";
    return std::string(devType);
}

// ---------------------------------------------------------------------------------------
// The walk

int CNetSolver::SolveWire(std::string_view circuit, int skipPin, int skipSplice, int skipDevice) {
    // Each Solve entry builds a starting frame and runs it; the skip indices exclude the entry the
    // walk came from so the search does not find it again.
    Frame f;
    f.kind = Frame::kWire;
    f.circuit = circuit;
    f.skipPin = skipPin;
    f.skipSplice = skipSplice;
    f.skipDevice = skipDevice;
    return Run(f);
}

int CNetSolver::SolveGroupCluster(int pin, int skipGroup) {
    Frame f;
    f.kind = Frame::kCluster;
    f.record = pin;
    f.other = skipGroup;
    return Run(f);
}

int CNetSolver::SolveSpliceChain(int splice) {
    Frame f;
    f.kind = Frame::kSpliceChain;
    f.record = splice;
    return Run(f);
}

int CNetSolver::SolveGroupNet(int group) {
    Frame f;
    f.kind = Frame::kGroupNet;
    f.record = group;
    return Run(f);
}

// Pushes the cluster walk of a pin; it counts as under way until it ends.
void CNetSolver::PushCluster(std::vector<Frame>& stack, int pin, int skipGroup) {
    Frame child;
    child.kind = Frame::kCluster;
    child.record = pin;
    child.other = skipGroup;
    child.guard = pin;
    // Remembers the stack index of the same pin's walk further out; ReleaseFrame restores it, so
    // nested walks of one pin unwind in order.
    child.outerGuard = clusterWalk_[static_cast<size_t>(pin)];
    // The snapshot Repeats compares against when this pin is reached again.
    child.changes = changes_;
    clusterWalk_[static_cast<size_t>(pin)] = static_cast<int>(stack.size());
    stack.push_back(child);
}

// True when the walk under way at stack index `outer` (or none, -1) started with the very
// state of now: a walk started again here would take the same path back here without end.
bool CNetSolver::Repeats(const std::vector<Frame>& stack, int outer) const {
    return outer >= 0 && stack[static_cast<size_t>(outer)].changes == changes_;
}

void CNetSolver::ReleaseFrame(const Frame& frame) {
    // Frames pushed without a guard (splice chains, group nets, and wire children of clusters and
    // chains) have nothing to release.
    if (frame.guard < 0) return;
    if (frame.kind == Frame::kCluster) {
        clusterWalk_[static_cast<size_t>(frame.guard)] = frame.outerGuard;
    } else {
        siblingWalk_[static_cast<size_t>(frame.guard)] = frame.outerGuard;
    }
}

// Runs one operation and everything it starts. A step answers -1 (abort everything), 0 or 1
// (the operation ends with that result) or kDone (it pushed a new operation, which runs
// first). A finished operation's result is not looked at by the one that started it unless
// it is -1; the first operation's result is the answer.
int CNetSolver::Run(const Frame& start) {
    std::vector<Frame> stack;
    stack.reserve(16);
    // A starting cluster goes through PushCluster so that it is registered in `clusterWalk_` like
    // a nested one.
    if (start.kind == Frame::kCluster) {
        PushCluster(stack, start.record, start.other);
    } else {
        stack.push_back(start);
    }
    // Each popped frame overwrites the result; the start frame is popped last, so its own result
    // is what Run returns.
    int result = 1;
    while (!stack.empty()) {
        // Step functions set the fields of `f` before any push_back, since a push can move the
        // stack and leave this reference dangling.
        Frame& f = stack.back();
        int r = 0;
        switch (f.kind) {
            case Frame::kWire:
                r = StepWire(f, stack);
                break;
            case Frame::kCluster:
                r = StepCluster(f, stack);
                break;
            case Frame::kSpliceChain:
                r = StepSpliceChain(f, stack);
                break;
            case Frame::kGroupNet:
                r = StepGroupNet(f, stack);
                break;
        }
        // Caps the depth of the stack; going past it fails the phase and aborts like any other -1.
        if (r == kDone && stack.size() > kMaxOpenSteps) {
            // Only a host that lifts the error limit far enough lets a ring of pins without
            // test points come round this often.
            ctx_.msg.ReportError(2, StrFormat("Wire walk aborted - more than %d open steps",
                                              static_cast<int>(kMaxOpenSteps)));
            lib_.phaseStatus = -1;
            r = -1;
        }
        if (r == kDone) continue;
        if (r == -1) {
            // On abort every open frame gives back its guard slot, so the walk tables are all -1
            // again for the next Run.
            for (const Frame& open : stack) ReleaseFrame(open);
            return -1;
        }
        ReleaseFrame(stack.back());
        stack.pop_back();
        result = r;
    }
    return result;
}

// Looks the circuit up in a fixed order (a pin, then a splice, then a device on side 1, then a
// device on side 2), and the first match decides the path.
int CNetSolver::StepWire(Frame& f, std::vector<Frame>& stack) {
    switch (f.pc) {
        case kReturnOne:
            return 1;
        case kAfterSibling:
            return AfterDeviceSibling(f);
        default:
            break;
    }
    const std::string_view c = f.circuit;
    Clf(std::string(c));

    const int pinEnd = index_.PinCount();
    // Searches by circuit only, skipping the pin the walk came from.
    const int p = index_.FindPinEntry("", "", c, 0, pinEnd, f.skipPin);
    if (p >= 0) {
        const PinRecord& pin = Pin(p);
        // A pin without test point is never marked, so a ring of them comes round again: in
        // normal mode every turn counts an error until the limit, in side collection mode
        // the turn that changes nothing any more is the last.
        if (state_.mode != kNormal) {
            // In side mode an already collected pin, or a cluster of this pin whose open outer
            // walk has seen no change since, ends this wire with 0.
            if (SideMark(p) & kPinCollected) return 0;
            if (Repeats(stack, clusterWalk_[static_cast<size_t>(p)])) return 0;
        } else if (pin.resolved) {
            ctx_.msg.ReportWarning(
                2, StrFormat("Loopback occured while solving wire %s at conn. %s pin %s",
                             Cell(c).c_str(), pin.block.c_str(), pin.pin.c_str()));
            return 0;
        }
        // The pin's cluster runs next; once it finishes, this wire ends with 1.
        f.pc = kReturnOne;
        PushCluster(stack, p, -1);
        return kDone;
    }

    const int s = index_.FindSpliceEntry(-1, c, 0, index_.SpliceCount(), f.skipSplice);
    if (s >= 0) {
        if (state_.mode != kNormal) {
            // The splice is marked used before its chain is pushed, so arriving at it again stops
            // here instead of walking the chain twice.
            if (SideMark(s) & kSpliceUsed) return 0;
            SetSideMark(s, kSpliceUsed);
        } else {
            if (UsageMark(s) & kSpliceUsed) {
                ctx_.msg.ReportWarning(
                    2, StrFormat("Loopback occured while solving wire %s at splice %d",
                                 Cell(c).c_str(), Splice(s).splNum));
                return 0;
            }
            SetUsageMark(s, kSpliceUsed);
        }
        f.pc = kReturnOne;
        Frame child;
        child.kind = Frame::kSpliceChain;
        child.record = s;
        stack.push_back(child);
        return kDone;
    }

    const int devEnd = index_.DeviceCount();
    int d = index_.FindComponentEntry("", -1, c, "", -1, 0, devEnd, f.skipDevice);
    // A device matching on side 1 is taken unless its covered bits equal kSide1Covered exactly; a
    // side 2 match is taken unless they equal kBothCovered.
    if (d >= 0 && (UsageMark(d) & kBothCovered) != kSide1Covered) {
        f.record = d;
        f.side = 1;
        return ArriveAtDevice(f, stack);
    }
    d = index_.FindComponentEntry("", -1, "", c, -1, 0, devEnd, f.skipDevice);
    if (d >= 0 && (UsageMark(d) & kBothCovered) != kBothCovered) {
        f.record = d;
        f.side = 2;
        return ArriveAtDevice(f, stack);
    }

    // In side collection mode a missing match is silent. In normal mode it fails the phase but
    // still returns 0, so the walk goes on.
    if (state_.mode != kNormal) return 0;
    ctx_.msg.ReportError(2, StrFormat("Wire. %s match not found to solve %s %d", Cell(c).c_str(),
                                      lib_.currentKind.c_str(), lib_.currentItem));
    lib_.phaseStatus = -1;
    return 0;
}

// Steps 4 and 5 of the wire walk: a device reached through side f.side.
int CNetSolver::ArriveAtDevice(Frame& f, std::vector<Frame>& stack) {
    const int d = f.record;
    const DeviceRecord& dev = Device(d);
    if (state_.mode == kNormal) {
        // An already visited device is still walked, but `visited` stays true, so
        // AfterDeviceSibling appends no work for it.
        f.visited = (UsageMark(d) & kDeviceVisited) != 0;
        if (f.visited) {
            ctx_.msg.ReportWarning(2, StrFormat("Loopback occured while solving wire %s at %s. %d",
                                                Cell(f.circuit).c_str(),
                                                KindName(dev.devType).c_str(), dev.devNumber));
        }
        SetUsageMark(d, kDeviceVisited);
    } else {
        f.visited = false;
        SetSideMark(d, kDeviceVisited);
    }

    // The sibling is the other entry with the same device type and number, with `d` itself
    // skipped.
    const int s = index_.FindComponentEntry(dev.devType, dev.devNumber, "", "", -1, 0,
                                            index_.DeviceCount(), d);
    f.other = s;
    f.pc = kAfterSibling;
    if (s < 0) return AfterDeviceSibling(f);

    SetModeMark(s, kDeviceVisited);
    const DeviceRecord& sib = Device(s);
    const std::string& mine = f.side == 1 ? dev.side1 : dev.side2;
    const std::string& theirs = f.side == 1 ? sib.side1 : sib.side2;
    // When the sibling shares this side's circuit there is nothing to walk; it is only marked
    // covered.
    if (mine == theirs) {
        SetUsageMark(s, f.side == 1 ? kSide1Covered : kBothCovered);
        return AfterDeviceSibling(f);
    }
    // The sibling's walk of this side. When the same walk is already under way further out
    // and nothing but messages changed since it started, this one would take the very same
    // path and come back here again without end (sections whose sides cross): not started.
    const int guard = s * 2 + (f.side - 1);
    const int outer = siblingWalk_[static_cast<size_t>(guard)];
    if (Repeats(stack, outer)) return AfterDeviceSibling(f);
    Frame child;
    child.kind = Frame::kWire;
    child.circuit = theirs;
    child.skipDevice = s;
    child.guard = guard;
    child.outerGuard = outer;
    child.changes = changes_;
    // Registered as open at the index the child is about to take.
    siblingWalk_[static_cast<size_t>(guard)] = static_cast<int>(stack.size());
    stack.push_back(child);
    return kDone;
}

// Appends work only in normal mode and only on a first visit. The device's entry names the
// opposite side and has emit 1. The sibling gets an entry with emit 0 unless it shares that
// opposite side's circuit, in which case it is only marked covered.
int CNetSolver::AfterDeviceSibling(Frame& f) {
    if (state_.mode != kNormal) return 0;
    if (f.visited) return 0;
    const int d = f.record;
    const DeviceRecord& dev = Device(d);
    // For example, a device reached through side 1 goes on through side 2.
    const int next = f.side == 1 ? 2 : 1;
    if (!AppendWork(dev.devType, d, next, 1, 2)) return -1;
    const int s = f.other;
    if (s < 0) return 1;
    const DeviceRecord& sib = Device(s);
    const bool same = next == 2 ? sib.side2 == dev.side2 : sib.side1 == dev.side1;
    if (same) {
        SetUsageMark(s, next == 2 ? kBothCovered : kSide1Covered);
        return 1;
    }
    if (!AppendWork(sib.devType, s, next, 0, 2)) return -1;
    return 1;
}

// Writes or collects the pin's fixture point, then walks the wire of every other pin wired to the
// same cavity, and last the group net of the pin's group entry.
int CNetSolver::StepCluster(Frame& f, std::vector<Frame>& stack) {
    const int p = f.record;
    if (f.pc == kStart) {
        // A pin missing from the fixture table (0) does not stop the cluster; only -1 does.
        if (WriteSpliceCluster(p) == -1) return -1;
        const PinRecord& pin = Pin(p);
        f.list = &index_.WiredPinsOfCavity(pin.block, pin.pin);
        f.pos = 0;
        f.pc = kMates;
    }
    if (f.pc == kMates) {
        const std::vector<int>& mates = *f.list;
        while (f.pos < mates.size() && mates[f.pos] == p) ++f.pos;
        if (f.pos < mates.size()) {
            // Each mate is marked before its wire is walked, so reaching it again is seen as a
            // loopback in normal mode or as already collected in side mode.
            const int q = mates[f.pos++];
            if (state_.mode == kNormal) {
                SetResolved(q);
            } else {
                SetSideMark(q, kPinCollected);
            }
            Frame child;
            child.kind = Frame::kWire;
            child.circuit = Pin(q).cirNum;
            child.skipPin = q;
            stack.push_back(child);
            return kDone;
        }
        const PinRecord& pin = Pin(p);
        // Skips the group passed as skipGroup, so a cluster started by a group net does not start
        // that group's net again.
        const int g = index_.FindGroupEntry("", pin.block, pin.pin, -1, "", "", 0,
                                            index_.GroupCount(), f.other);
        if (g < 0) return 1;
        SetModeMark(g, kGroupUsed);
        f.pc = kReturnOne;
        Frame child;
        child.kind = Frame::kGroupNet;
        child.record = g;
        stack.push_back(child);
        return kDone;
    }
    return 1;
}

int CNetSolver::StepSpliceChain(Frame& f, std::vector<Frame>& stack) {
    const int s = f.record;
    if (f.pc == kStart) {
        // The chain is every splice with the same number; each one other than `s` has its circuit
        // walked.
        f.list = &index_.SplicesOfNumber(Splice(s).splNum);
        f.pos = 0;
        f.pc = kLoop;
    }
    const std::vector<int>& others = *f.list;
    while (f.pos < others.size() && others[f.pos] == s) ++f.pos;
    if (f.pos >= others.size()) return 1;
    const int t = others[f.pos++];
    SetModeMark(t, kSpliceUsed);
    Frame child;
    child.kind = Frame::kWire;
    child.circuit = Splice(t).cirNum;
    child.skipSplice = t;
    stack.push_back(child);
    return kDone;
}

// For each other member of the group text: marks it used, then walks its pin's wire followed by
// that pin's cluster. Without a pin it writes or collects the member's fixture point, and with
// neither it reports an error in normal mode.
int CNetSolver::StepGroupNet(Frame& f, std::vector<Frame>& stack) {
    const int g = f.record;
    if (f.pc == kStart) {
        f.list = &index_.GroupsOfText(Group(g).group);
        f.pos = 0;
        f.pc = kLoop;
    } else if (f.pc == kAfterMemberWire) {
        // The member's wire is done: now its own cavity.
        f.pc = kLoop;
        // The member just walked is passed as skipGroup, so its cluster does not come back into
        // this group from that member.
        PushCluster(stack, f.other, (*f.list)[f.pos - 1]);
        return kDone;
    }
    const std::vector<int>& members = *f.list;
    while (true) {
        while (f.pos < members.size() && members[f.pos] == g) ++f.pos;
        if (f.pos >= members.size()) return 1;
        const int m = members[f.pos++];
        // A member already used ends the whole group net with 0, and the members after it are not
        // visited.
        if (ModeMark(m) & kGroupUsed) {
            if (state_.mode == kNormal) {
                const GroupRecord& start = Group(g);
                ctx_.msg.ReportWarning(
                    2, StrFormat("Loopback occured while solving Group %s at Conn. %s Pin %s",
                                 start.group.c_str(), start.block.c_str(), start.pin.c_str()));
            }
            return 0;
        }
        SetModeMark(m, kGroupUsed);
        const GroupRecord& member = Group(m);
        const int p = index_.FindPinEntry(member.block, member.pin, "", 0, index_.PinCount(), -1);
        if (p >= 0) {
            f.other = p;
            f.pc = kAfterMemberWire;
            Frame child;
            child.kind = Frame::kWire;
            child.circuit = Pin(p).cirNum;
            child.skipPin = p;
            stack.push_back(child);
            return kDone;
        }
        const int fx =
            index_.FindFixturePoint(-1, member.block, member.pin, 0, index_.FixtureCount(), -1);
        if (fx >= 0) {
            const int32_t point = Fixture(fx).point;
            if (state_.mode == kNormal) {
                lib_.deviceBreak = false;
                Step("SPL " + PointText(point));
                Sqb("0 - SPL " + PointText(point));
                ctx_.msg.ReportDebug(
                    2, StrFormat("SPL %s %*s %*s Group", PointText(point).c_str(), kNameColumn,
                                 member.block.c_str(), kNameColumn, member.pin.c_str()));
            } else {
                const std::vector<int32_t>& points = lib_.sidePoints[SideList(state_.mode)];
                // When the side list is full the error is counted; the step returns -1 only once
                // the error limit is passed, otherwise 0.
                if (static_cast<int>(points.size()) >= kMaxSidePoints) {
                    return CountedError(StrFormat("%d maximum wires per cluster exceeded",
                                                  kMaxSidePoints)) == -1
                               ? -1
                               : 0;
                }
                AddSidePoint(point);
            }
        } else if (state_.mode == kNormal) {
            if (CountedError(
                    StrFormat("Conn. %s Pin %s not found in Fix. table to output a Conn./Grp. pin",
                              member.block.c_str(), member.pin.c_str())) == -1) {
                return -1;
            }
        }
    }
}

// Every call counts a net point, even when the pin is missing from the fixture table. A missing
// point gives 0 in side mode and a counted error in normal mode. A found point is collected in
// side mode, or marked resolved and written in normal mode; either way the result is 1.
int CNetSolver::WriteSpliceCluster(int p) {
    ++state_.netPointCount;
    PinRecord& pin = Pin(p);
    const int fx = index_.FindFixturePoint(-1, pin.block, pin.pin, 0, index_.FixtureCount(), -1);
    if (fx < 0) {
        if (state_.mode != kNormal) return 0;
        return CountedError(StrFormat("Conn. %s Pin %s not found in Fix. table to output %s %d",
                                      pin.block.c_str(), pin.pin.c_str(), lib_.currentKind.c_str(),
                                      lib_.currentItem));
    }
    const int32_t point = Fixture(fx).point;
    if (state_.mode != kNormal) {
        SetSideMark(p, kPinCollected);
        const std::vector<int32_t>& points = lib_.sidePoints[SideList(state_.mode)];
        if (static_cast<int>(points.size()) >= kMaxSidePoints) {
            return CountedError(
                       StrFormat("%d maximum wires per cluster exceeded", kMaxSidePoints)) == -1
                       ? -1
                       : 0;
        }
        AddSidePoint(point);
        return 1;
    }
    SetResolved(p);
    lib_.deviceBreak = false;
    Step("SPL " + PointText(point));
    // Unlike the group member line, this one carries the pin's circuit.
    Sqb(StrFormat("0 %s SPL %s", pin.cirNum.c_str(), PointText(point).c_str()));
    ctx_.msg.ReportDebug(
        2, StrFormat("SPL %s %*s %*s %-15s", PointText(point).c_str(), kNameColumn,
                     pin.block.c_str(), kNameColumn, pin.pin.c_str(), lib_.currentKind.c_str()));
    return 1;
}

}  // namespace wvcomp
