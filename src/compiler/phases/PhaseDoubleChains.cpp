// Double chains: NET steps from every cavity holding two or more wires, as one group.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteDoubleChains(CCompileContext& ctx) { return CNetPhases::WriteDoubleChains(ctx); }

}  // namespace wvcomp
