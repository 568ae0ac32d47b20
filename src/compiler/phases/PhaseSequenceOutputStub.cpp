// Stub until the sequence output phase lands: runs to the end without a message.
// Delete this file when the real phase file is added.
#include "compiler/CCompileContext.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteSequenceOutput(CCompileContext& /*ctx*/) { return 1; }

}  // namespace wvcomp
