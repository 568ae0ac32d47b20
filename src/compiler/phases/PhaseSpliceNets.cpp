// Splice nets: one break net per splice no earlier phase consumed.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteSpliceNets(CCompileContext& ctx) { return CNetPhases::WriteSpliceNets(ctx); }

}  // namespace wvcomp
