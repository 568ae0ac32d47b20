#pragma once

// The control's own properties (the message-state properties live in CMessageReporter).

#include <cstdint>
#include <string>

namespace wvcomp {

struct CControlProperties {
    std::string ProgramName = "Prog";
    int32_t MaxErrors = 100;
    std::string ProgramPath;  // folder of the output files; empty means the current folder
    std::string ProgramLabel;
    float DwellTime = 5.0f;
    int32_t AssignmentPoints = 2048;
    int32_t SwitchCommons = 1;
    bool UnusedPins = true;
    bool SequentialBuild = false;
};

// Joins a folder and a file name with "/"; an empty folder means the current folder.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace wvcomp
