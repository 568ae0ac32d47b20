// Stub until the label job conversion lands: converts nothing.
// Delete this file when the real phase file is added.
#include <string>

#include "compiler/CCompileContext.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int32_t ConvertLabelJob(CCompileContext& /*ctx*/, int32_t /*number*/,
                        const std::string& /*ejfFile*/) {
    return 0;
}

}  // namespace wvcomp
