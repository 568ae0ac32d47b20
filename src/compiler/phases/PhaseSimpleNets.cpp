// Simple nets: one NET step per remaining wire between two single-wire cavities.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteSimpleNets(CCompileContext& ctx) { return CNetPhases::WriteSimpleNets(ctx); }

}  // namespace wvcomp
