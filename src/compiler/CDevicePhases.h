#pragma once

#include <string_view>

namespace wvcomp {

struct CCompileContext;
class CNetSolver;

// The device phases of one netlist compile: connector switch steps, reversible pairs and
// components, with the device steps that both of the last two run over the work list the net
// solver fills, and the pin tracer that picks the test point of a device side.
class CDevicePhases {
public:
    static int WriteConnectorSwitches(CCompileContext& ctx);
    static int WriteReversiblePairs(CCompileContext& ctx);
    static int WriteComponents(CCompileContext& ctx);

    // Processes the device work list, re-reading its length after every entry because the
    // solver appends while it runs. 1 when done, -1 aborted.
    static int WriteDeviceSteps(CNetSolver& s);
    // Nearest wired pin on the node of `circuit`, through splices and device siblings, into
    // the library's best pin and depth. Uses the side-collection marks.
    static void TraceCircuitToPin(CNetSolver& s, std::string_view circuit, int skipPin,
                                  int skipSplice, int skipDevice);
    // The pin of one side of a device: 1 with the best pin set, 0 not found (reported).
    static int FindDevicePin(CNetSolver& s, int device, int side);
    // First Component Types record with exactly this code, or -1.
    static int FindDeviceType(CNetSolver& s, std::string_view code);
};

}  // namespace wvcomp
