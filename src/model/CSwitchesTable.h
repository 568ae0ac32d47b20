#pragma once

#include "model/CTable.h"

// The switches of the connectors of one netlist.
class CSwitchesTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 12;
    static constexpr int16_t kRecordIndex = 120;
    static constexpr int16_t kColumns = 5;
    enum Column : int32_t {
        colConnector = 0,
        colSwitch = 1,
        colCommon = 2,
        colSequence = 3,
        colNetlist = 4
    };

    CSwitchesTable();
};
