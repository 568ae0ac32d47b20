#pragma once

#include "model/CTable.h"

// The groups of one netlist: group, connector pin and the wire colours at that pin.
class CGroupTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 1;
    static constexpr int16_t kRecordIndex = 70;
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colGroup = 0,
        colConnector = 1,
        colPin = 2,
        colBaseColor = 3,
        colStripeColor = 4,
        colSequence = 5,
        colNetlist = 6
    };

    CGroupTable();
};
