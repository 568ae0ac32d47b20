#pragma once

#include "model/CTable.h"

// The numbered sets of electrical test values (MAIN only).
class CTestParameterTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 10;
    static constexpr int16_t kRecordIndex = 90;
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colIndex = 0,
        colTestVoltage = 1,
        colTestCurrent = 2,
        colThreshold1 = 3,
        colThreshold2 = 4,
        colSequence = 5,
        colNetlist = 6
    };

    CTestParameterTable();
};
