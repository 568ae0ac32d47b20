#pragma once

#include "model/CTable.h"

// The connector pins of one netlist, the wire on each pin and its analyzer test point.
class CPinTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 6;
    static constexpr int16_t kRecordIndex = 60;
    static constexpr int16_t kColumns = 6;
    enum Column : int32_t {
        colConnector = 0,
        colPin = 1,
        colWire = 2,
        colTestPoint = 3,
        colSequence = 4,
        colNetlist = 5
    };

    CPinTable();
};
