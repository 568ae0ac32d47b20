#pragma once

#include "model/CTable.h"

// The wires of one netlist with their base and stripe colours.
class CWireTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 5;
    static constexpr int16_t kRecordIndex = 30;
    static constexpr int16_t kColumns = 5;
    enum Column : int32_t {
        colWire = 0,
        colBaseColor = 1,
        colStripeColor = 2,
        colSequence = 3,
        colNetlist = 4
    };

    CWireTable();
};
