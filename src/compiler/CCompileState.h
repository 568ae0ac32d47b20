#pragma once

// Compile state of one control besides its tables and message state: the netlist list with
// the step lists, the run and netlist text lists, the compile options, the label counter,
// the usage marks and the program header record.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/CNetSolverState.h"
#include "compiler/StepLists.h"

namespace wvcomp {

// Options copied from the properties by LoadOptions; the phases read these.
struct CompileOptions {
    int32_t SwitchCommons = 1;
    int32_t AssignmentPoints = 2048;
    bool UnusedPins = true;
    float DwellTime = 5.0f;
};

// The program header record built by the header phase of every netlist.
struct ProgramHeader {
    std::string label;  // at most 16 characters
    std::string date;   // "%d/%d/%d %d:%02d": month, day, year, hour, minute
    int16_t points = 0;
    int16_t dwell = 0;
    // Sets 0-15 in field order drive, upper, lower, sink; each value * 100 + 0.5.
    float params[16][4] = {};
};

class CCompileState {
public:
    static constexpr size_t kUsageMarks = 32768;

    CCompileState() : UsageMarks(kUsageMarks, 0) {}

    // Position 0 is the netlist being compiled (new netlists are inserted there).
    std::vector<NetlistSteps> Netlists;
    int IsMainCompile = 1;

    TextList SEQ;  // sequence lines (MAIN only)
    TextList EXT;  // no phase fills it
    TextList EXO;  // fixture symbol lines (MAIN only)
    TextList SQB;  // sequential-build lines of the current netlist
    TextList CLF;  // wire lines of the current netlist

    CompileOptions Options;

    // Number of the next "@%d" label of the SQB and CLF lines; 1 at the start of every
    // netlist's phases.
    int32_t LabelCounter = 1;

    // Usage marks of the net solver, one byte per table index.
    std::vector<uint8_t> UsageMarks;

    // Walk mode, device work list and net point count of the net solver.
    CNetSolverState NetSolver;

    std::optional<ProgramHeader> Header;

    StepList& CurrentStepList() { return Netlists.front().steps; }

    void InsertNetlist(const std::string& name) { Netlists.insert(Netlists.begin(), {name, {}}); }
    void ClearUsageMarks() { std::fill(UsageMarks.begin(), UsageMarks.end(), 0); }

    // ResetNetList: empties SQB and CLF (and the sequential build's per-netlist tables).
    void ResetNetlistLists();
    // Everything of the run: the netlist list, every text list, the header.
    void ReleaseRun();
};

}  // namespace wvcomp
