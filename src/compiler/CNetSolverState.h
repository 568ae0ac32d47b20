#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wvcomp {

class CNetIndex;

// Net solver state that belongs to one control: the walk mode, the device work list and the
// net point count, and the lookup indexes that every phase of the netlist shares (built once,
// the tables' keys do not change while its phases run). Cleared at the start of every
// netlist's phases.
struct CNetSolverState {
    struct WorkEntry {
        std::string type;  // device type text, up to 7 characters
        int index = 0;     // Components record
        int nextSide = 1;  // the side through which the net continues
        int emitDevice = 0;
    };

    static constexpr int kNormal = 0;

    int mode = kNormal;  // 0 normal; 1 or 2 side collection of device side 1 or 2
    std::vector<WorkEntry> work;
    int netPointCount = 0;
    std::shared_ptr<CNetIndex> index;

    void Clear() {
        mode = kNormal;
        work.clear();
        netPointCount = 0;
        index.reset();
    }
};

}  // namespace wvcomp
