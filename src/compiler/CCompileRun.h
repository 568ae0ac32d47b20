#pragma once

// The fixed order of the compile phases for the netlist at position 0 of the netlist list.

namespace wvcomp {

struct CCompileContext;

// Runs every phase in order and reports aborted phases; answers 2 when the run has reported
// any error so far, else 1.
int RunCompilePhases(CCompileContext& ctx);

}  // namespace wvcomp
