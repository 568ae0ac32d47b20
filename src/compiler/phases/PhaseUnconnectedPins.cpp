// Unconnected pins: UNC steps for fixture points that belong to no wire and no group.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteUnconnectedPins(CCompileContext& ctx) { return CNetPhases::WriteUnconnectedPins(ctx); }

}  // namespace wvcomp
