#pragma once

#include "model/CTable.h"

// The test sequence of the analyzer program (MAIN only). No CheckField/CheckRecord: its field
// definitions serve the key filter only.
class CSequenceTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 11;
    static constexpr int16_t kRecordIndex = 130;
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colStep = 0,
        colCommand = 1,
        colParameter = 2,
        colDescription = 3,
        colVersion = 4,
        colSequence = 5,
        colNetlist = 6
    };

    CSequenceTable();
    bool HasChecks() const override { return false; }
};
