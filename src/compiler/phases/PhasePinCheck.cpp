// The pin-assignment check: warns once when a pin row has no test point.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int CheckPinAssignments(CCompileContext& ctx) { return CNetPhases::CheckPinAssignments(ctx); }

}  // namespace wvcomp
