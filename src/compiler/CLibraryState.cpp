/*
 * Returns the one process-wide state, built on first call.
 */
#include "compiler/CLibraryState.h"

namespace wvcomp {

CLibraryState& LibraryState() {
    static CLibraryState state;
    return state;
}

}  // namespace wvcomp
