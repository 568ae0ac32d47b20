#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace wvcomp {

// Net solver and device state that the phases of one control keep: side-collection
// marks and point lists, the names used in messages, the phase status, the device break flag
// with the previous device type, and the pin search state. It is cleared by Reset and at the
// start of every netlist's phases, so no netlist's output depends on an earlier one.
struct CNetPhaseState {
    static constexpr size_t kMarks = 32768;
    static constexpr int kNoDepth = 100;

    std::vector<uint8_t> sideMarks = std::vector<uint8_t>(kMarks, 0);
    std::vector<int> sideTouched;  // indexes whose side mark went from 0 to set
    std::vector<int32_t> sidePoints[2];
    std::string currentKind;
    int32_t currentItem = 0;
    int phaseStatus = 0;
    bool deviceBreak = false;
    std::string previousDeviceType;
    int bestPin = -1;
    int bestDepth = kNoDepth;
    int currentDepth = 0;

    void ClearSideMarks() {
        for (int i : sideTouched) sideMarks[static_cast<size_t>(i)] = 0;
        sideTouched.clear();
    }

    void Clear() {
        std::fill(sideMarks.begin(), sideMarks.end(), 0);
        sideTouched.clear();
        sidePoints[0].clear();
        sidePoints[1].clear();
        currentKind.clear();
        currentItem = 0;
        phaseStatus = 0;
        deviceBreak = false;
        previousDeviceType.clear();
        bestPin = -1;
        bestDepth = kNoDepth;
        currentDepth = 0;
    }
};

}  // namespace wvcomp
