#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CNetIndex.h"
#include "compiler/CNetPhaseState.h"
#include "compiler/CNetSolverState.h"

namespace wvcomp {

// The net solver: from one wire, walks the connection graph of the netlist (cavities,
// splices, connector groups, sections of one device) and outputs every test point it reaches,
// marking what it consumes so that later phases leave it alone. In side collection mode it
// gathers the points of one device side instead of writing steps.
//
// The walk keeps its own stack instead of recursing, with the same order of outputs and
// marks as a depth-first recursion, so chains of tens of thousands of records cannot exhaust
// the machine stack. A walk that meets a walk of its own kind under way for the same pin or
// device section, with nothing changed since that one started (no mark, flag, list or error
// count), would repeat itself without end: it is not started again. That ends the sibling
// walks of device sections whose sides cross, and rings of pins without test point in side
// collection mode; in normal mode such a ring counts an error at every turn and ends at the
// error limit.
//
// A solver object lives for one phase call; the state that carries from phase to phase is
// the control's (CNetSolverState, usage marks, resolved flags, the netlist's lookup indexes)
// and the library's (CNetPhaseState).
class CNetSolver {
public:
    static constexpr int kMaxSidePoints = 512;
    static constexpr int kMaxWorkEntries = 512;
    // Open steps of one walk; far beyond any netlist of 32,767 records per table.
    static constexpr size_t kMaxOpenSteps = size_t{1} << 20;
    static constexpr int kNormal = CNetSolverState::kNormal;
    static constexpr std::string_view kUnconnected = CNetIndex::kUnconnected;

    // Usage and side-collection mark bits, by record index.
    static constexpr uint8_t kSpliceUsed = 0x01;
    static constexpr uint8_t kDeviceVisited = 0x02;
    static constexpr uint8_t kSide1Covered = 0x04;
    static constexpr uint8_t kBothCovered = 0x0C;
    static constexpr uint8_t kGroupUsed = 0x10;
    static constexpr uint8_t kPinCollected = 0x80;  // side-collection marks only

    explicit CNetSolver(CCompileContext& ctx);

    // Start of one netlist's phases: marks and solver state clean.
    static void StartNetlist(CCompileContext& ctx);

    CCompileContext& Ctx() { return ctx_; }
    CNetIndex& Index() { return index_; }
    CNetSolverState& State() { return state_; }
    CNetPhaseState& Lib() { return lib_; }
    CCompileTables& Tables() { return ctx_.tables; }
    PinRecord& Pin(int i) { return ctx_.tables.Pins[i]; }
    const SpliceRecord& Splice(int i) const { return ctx_.tables.Splices[i]; }
    const DeviceRecord& Device(int i) const { return ctx_.tables.Devices[i]; }
    const GroupRecord& Group(int i) const { return ctx_.tables.Groups[i]; }
    const FixtureRecord& Fixture(int i) const { return ctx_.tables.Fixture[i]; }

    // The five walks. Each answers -1 (abort up to the phase), 0 (path stopped) or 1 (done).
    // A skip argument of -1 skips nothing.
    int SolveWire(std::string_view circuit, int skipPin, int skipSplice, int skipDevice);
    int SolveGroupCluster(int pin, int skipGroup);
    int SolveSpliceChain(int splice);
    int SolveGroupNet(int group);
    int WriteSpliceCluster(int pin);

    // Reports a counted error (ERROR level 2): phase status -1, solver error count + 1.
    // Answers -1 when the count now exceeds the limit, else 0.
    int CountedError(const std::string& text);
    // The same for an error the caller reported itself at another level.
    int CountError();

    // Marks.
    uint8_t UsageMark(int i) const { return usage_[static_cast<size_t>(i)]; }
    void SetUsageMark(int i, uint8_t bits);
    uint8_t SideMark(int i) const { return lib_.sideMarks[static_cast<size_t>(i)]; }
    void SetSideMark(int i, uint8_t bits);
    void ClearSideMarks() { lib_.ClearSideMarks(); }
    void SetResolved(int pin);
    // Appends to the side point list of the current side-collection mode.
    void AddSidePoint(int32_t point);
    // The marks of the current mode (usage marks in normal mode).
    uint8_t ModeMark(int i) const;
    void SetModeMark(int i, uint8_t bits);

    // Appends to the device work list; false (reported at `level`, phase status -1) when it
    // already holds its 512 entries.
    bool AppendWork(const std::string& type, int index, int nextSide, int emitDevice, int level);

    // The step list of the netlist, and the SQB and CLF lists.
    void Step(const std::string& line) { ctx_.CurrentStepList().push_back(line); }
    void Sqb(const std::string& line) { ctx_.state.SQB.push_back(line); }
    void Clf(const std::string& line) { ctx_.state.CLF.push_back(line); }
    // "GPB", "GPE" and "BRK" lines take a label: this answers it and advances the counter.
    int32_t TakeLabel() { return ctx_.NextLabel(); }
    // A step group's GPB and GPE, and a break net's BRK, each with its SQB line and its CLF
    // label; the DEBUG line of a group bracket has the phase's own level. WriteBreak answers
    // the label it took and reports nothing.
    void WriteGroupStart(int16_t debugLevel);
    void WriteGroupEnd(int16_t debugLevel);
    int32_t WriteBreak(int number);

    // The STATUS line that opens every net phase: "Data is being processed for <title>".
    static void ReportPhaseStart(CCompileContext& ctx, const char* title);
    // Column width of connector and pin names in the log lines.
    static constexpr int kNameColumn = 11;

    // "DIO" for "DIOM", "RES" for "RESM", the code otherwise.
    static std::string KindName(std::string_view devType);

    struct Frame;

private:
    void WriteBracket(const char* keyword, int16_t debugLevel);
    int Run(const Frame& start);
    void ReleaseFrame(const Frame& frame);
    int StepWire(Frame& f, std::vector<Frame>& stack);
    int StepCluster(Frame& f, std::vector<Frame>& stack);
    int StepSpliceChain(Frame& f, std::vector<Frame>& stack);
    int StepGroupNet(Frame& f, std::vector<Frame>& stack);
    int ArriveAtDevice(Frame& f, std::vector<Frame>& stack);
    int AfterDeviceSibling(Frame& f);
    void PushCluster(std::vector<Frame>& stack, int pin, int skipGroup);
    bool Repeats(const std::vector<Frame>& stack, int outer) const;

    CCompileContext& ctx_;
    CNetIndex& index_;
    CNetSolverState& state_;
    CNetPhaseState& lib_;
    std::vector<uint8_t>& usage_;
    // Counts every change of marks, resolved flags, lists and the error count: a walk that
    // meets itself again with no change in between would repeat itself for ever.
    uint64_t changes_ = 0;
    // For each device section (record * 2 + side - 1) and each pin: the stack index of its
    // innermost sibling walk or cluster walk under way, or -1.
    std::vector<int> siblingWalk_;
    std::vector<int> clusterWalk_;
};

// Where the solver state lives.
CNetSolverState& NetSolverStateOf(CCompileContext& ctx);
CNetPhaseState& NetPhaseStateOf(CCompileContext& ctx);

}  // namespace wvcomp
