// The pin-assignment check: warns once when a pin row has no test point. It runs first
// in every netlist compile, so it also starts the net solver's state clean for the netlist.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int CheckPinAssignments(CCompileContext& ctx) { return CNetPhases::CheckPinAssignments(ctx); }

}  // namespace wvcomp
