#pragma once

namespace wvcomp {

struct CCompileContext;

// The net phases of one netlist compile: the pin-assignment check, connector groups, splice
// nets, double chains, simple nets, unconnected pins and the fixture output. Each answers as
// the phases of CompilePhases.h do (1 or 0 when it ran to the end, -1 when aborted).
class CNetPhases {
public:
    static int CheckPinAssignments(CCompileContext& ctx);
    static int WriteConnectorGroups(CCompileContext& ctx);
    static int WriteSpliceNets(CCompileContext& ctx);
    static int WriteDoubleChains(CCompileContext& ctx);
    static int WriteSimpleNets(CCompileContext& ctx);
    static int WriteUnconnectedPins(CCompileContext& ctx);
    static int WriteFixtureOutput(CCompileContext& ctx);
};

}  // namespace wvcomp
