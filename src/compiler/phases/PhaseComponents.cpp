// Components: device steps with the nets of their sides, one step group per component.

#include "compiler/CCompileContext.h"
#include "compiler/CDevicePhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteComponents(CCompileContext& ctx) { return CDevicePhases::WriteComponents(ctx); }

}  // namespace wvcomp
