#pragma once

#include "model/CTable.h"

// The manual netlists: runs of compiler-code lines (rows live on "MANUAL NETLISTS").
class CCodeTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 15;
    static constexpr int16_t kRecordIndex = 160;
    static constexpr int16_t kColumns = 6;
    enum Column : int32_t {
        colNetList = 0,
        colCommand = 1,
        colParameters = 2,
        colNotes = 3,
        colSequence = 4,
        colNetlist = 5
    };

    CCodeTable();
};
