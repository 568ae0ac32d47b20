// Connector groups: one break net per group of bridged cavities.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteConnectorGroups(CCompileContext& ctx) { return CNetPhases::WriteConnectorGroups(ctx); }

}  // namespace wvcomp
