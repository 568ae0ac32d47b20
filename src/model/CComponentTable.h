#pragma once

#include "model/CTable.h"

// The components of one netlist between two of its wires.
class CComponentTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 8;
    static constexpr int16_t kRecordIndex = 50;
    static constexpr int16_t kColumns = 10;
    enum Column : int32_t {
        colType = 0,
        colNumber = 1,
        colWire1 = 2,
        colWire2 = 3,
        colValue = 4,
        colLowerTol = 5,
        colUpperTol = 6,
        colParameter = 7,
        colSequence = 8,
        colNetlist = 9
    };

    CComponentTable();
};
