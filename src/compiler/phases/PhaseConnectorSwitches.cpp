// Connector switch steps: the common and switch points of every connector with switches.

#include "compiler/CCompileContext.h"
#include "compiler/CDevicePhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteConnectorSwitches(CCompileContext& ctx) {
    return CDevicePhases::WriteConnectorSwitches(ctx);
}

}  // namespace wvcomp
