#pragma once

// A whole compile run at the document limits, fed to the control the way the host feeds it:
// MAIN plus extra netlists of 2048 test points each (64 connectors of 32 pins with switches,
// reversible pairs, components, splices, double chains, connector groups, about 1700 wires),
// 128 colours, 1024 messages, one label job, and a 1024-row sequence with 300 macro calls.

#include <cstdint>
#include <string>

namespace wvcomp {
class CWVCompCtrl;
}

struct CompilerWorkload {
    int extraNetlists = 10;
    bool sequentialBuild = false;
    std::string folder;  // program path: the .bin, the diagnostic files and the label job

    struct Result {
        int32_t compileResult = -1;
        int32_t warnings = 0;
        int32_t errors = 0;
        int64_t events = 0;
        int64_t circuitsRead = 0;
    };

    // Writes the label job into the folder (once per folder).
    void PrepareFolder() const;
    // One full run on a new control.
    Result Run() const;

    // The netlist tables of one netlist (the host's Add* calls after ResetNetList).
    static void AddNetlistTables(wvcomp::CWVCompCtrl& ctrl, int netlist);
    // The run tables of MAIN that the host sends before the netlists.
    static void AddRunTables(wvcomp::CWVCompCtrl& ctrl, int extraNetlists);
};
