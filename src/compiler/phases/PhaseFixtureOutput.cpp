// Fixture output: the symbol line (EXO) of every fixture row of MAIN.

#include "compiler/CCompileContext.h"
#include "compiler/CNetPhases.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteFixtureOutput(CCompileContext& ctx) { return CNetPhases::WriteFixtureOutput(ctx); }

}  // namespace wvcomp
