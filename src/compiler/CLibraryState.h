#pragma once

// Compile state that belongs to the loaded library rather than to one control: shared by every
// control of the process. All of it lives here, in one place.

#include <cstdint>
#include <string>

#include "compiler/CNetLibraryState.h"

namespace wvcomp {

struct CLibraryState {
    // Counted errors of the phases over the whole run; Reset sets it to 0.
    int32_t solverErrorCount = 0;

    // Room of the expanded sequence (rows); every expansion starts it again at 1000.
    int32_t sequenceRoom = 1000;

    // Phases that keep library-wide state add their fields here (device break flag, previous
    // device type, side-collection marks, pin search state, expanded-sequence room) and clear
    // what must start clean in ResetForRun.
    // Net solver and device state (side-collection marks, device break flag...).
    CNetLibraryState net;

    void ResetForRun() {
        solverErrorCount = 0;
        net.Clear();
    }
};

// The one instance of the library.
CLibraryState& LibraryState();

}  // namespace wvcomp
