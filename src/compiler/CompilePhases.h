#pragma once

// The compile phases that have a file of their own in phases/, in the order RunCompilePhases
// (CCompileRun.cpp) runs them; the net and device phases before them are CNetPhases' and
// CDevicePhases'. Each answers 1 (or 0) when it ran to the end and -1 when it aborted.

#include <cstdint>
#include <string>

namespace wvcomp {

struct CCompileContext;

int WriteCodeTable(CCompileContext& ctx);       // manual netlist rows as step lines
int BuildProgramHeader(CCompileContext& ctx);   // program header record
int RunSequentialBuild(CCompileContext& ctx);   // reorders steps for sequential build
int WriteSequenceOutput(CCompileContext& ctx);  // sequence lines (SEQ), MAIN only

// DoCLabel: converts a label job file into messages; answers the method's result.
int32_t ConvertLabelJob(CCompileContext& ctx, int32_t number, const std::string& ejfFile);

}  // namespace wvcomp
