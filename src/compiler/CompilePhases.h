#pragma once

// The compile phases in the order RunCompilePhases (CCompileRun.cpp) runs them. Each answers 1
// (or 0) when it ran to the end and -1 when it aborted. A phase not built yet has a stub file
// of its own (Phase*.cpp) answering 1 without a message; its real file replaces the stub.

#include <cstdint>
#include <string>

namespace wvcomp {

struct CCompileContext;

int CheckPinAssignments(CCompileContext& ctx);     // pin-assignment check
int WriteConnectorSwitches(CCompileContext& ctx);  // connector switch steps
int WriteReversiblePairs(CCompileContext& ctx);    // reversible pairs
int WriteComponents(CCompileContext& ctx);         // components
int WriteConnectorGroups(CCompileContext& ctx);    // connector groups
int WriteSpliceNets(CCompileContext& ctx);         // splice nets
int WriteDoubleChains(CCompileContext& ctx);       // double chains
int WriteSimpleNets(CCompileContext& ctx);         // simple nets
int WriteUnconnectedPins(CCompileContext& ctx);    // unconnected pins
int WriteCodeTable(CCompileContext& ctx);          // manual netlist rows as step lines
int WriteFixtureOutput(CCompileContext& ctx);      // fixture symbol lines (EXO)
int BuildProgramHeader(CCompileContext& ctx);      // program header record
int RunSequentialBuild(CCompileContext& ctx);      // reorders steps for sequential build
int WriteSequenceOutput(CCompileContext& ctx);     // sequence lines (SEQ), MAIN only

// DoCLabel: converts a label job file into messages; answers the method's result.
int32_t ConvertLabelJob(CCompileContext& ctx, int32_t number, const std::string& ejfFile);

}  // namespace wvcomp
