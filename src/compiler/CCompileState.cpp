/*
 * Clears the compile state's text lists per netlist or per run, and joins an output folder with a
 * file name.
 */
#include "compiler/CCompileState.h"

#include <algorithm>

#include "compiler/CControlProperties.h"

namespace wvcomp {

void CCompileState::ResetNetlistLists() {
    SQB.clear();
    CLF.clear();
}

// Resetting the header means the next run starts with no ProgramHeader until its header phase
// builds one.
void CCompileState::ReleaseRun() {
    Netlists.clear();
    SEQ.clear();
    EXT.clear();
    EXO.clear();
    SQB.clear();
    CLF.clear();
    Header.reset();
}

// For example, ("out", "Prog") and ("out/", "Prog") both give "out/Prog", and ("", "Prog") gives
// "Prog".
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace wvcomp
