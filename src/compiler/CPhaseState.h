#pragma once

// What the compile phases keep between their steps: one per control, so that two controls of
// the process never share a count or a mark.

#include <cstdint>
#include <string>

#include "compiler/CNetPhaseState.h"

namespace wvcomp {

struct CPhaseState {
    // Counted errors of the phases over the whole run; Reset sets it to 0.
    int32_t solverErrorCount = 0;

    // Room of the expanded sequence (rows); every expansion starts it again at 1000.
    int32_t sequenceRoom = 1000;

    // Net solver and device state (side-collection marks, device break flag...).
    CNetPhaseState net;

    void ResetForRun() {
        solverErrorCount = 0;
        net.Clear();
    }
};

}  // namespace wvcomp
