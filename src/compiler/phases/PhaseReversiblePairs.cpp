// Reversible pairs: the nets of both pins of a pair around one RPR step.

#include "compiler/CCompileContext.h"
#include "compiler/CDevicePhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteReversiblePairs(CCompileContext& ctx) { return CDevicePhases::WriteReversiblePairs(ctx); }

}  // namespace wvcomp
