#pragma once

#include "model/CTable.h"

// The numbered reversible pairs of connector pins of one netlist.
class CReverseTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 14;
    static constexpr int16_t kRecordIndex = 100;
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colNumber = 0,
        colConnector1 = 1,
        colPin1 = 2,
        colConnector2 = 3,
        colPin2 = 4,
        colSequence = 5,
        colNetlist = 6
    };

    CReverseTable();
};
