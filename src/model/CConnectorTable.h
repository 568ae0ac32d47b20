#pragma once

#include "model/CTable.h"

// The connectors of one netlist: name, pin and switch counts, lamp point and grid location.
class CConnectorTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 3;
    static constexpr int16_t kRecordIndex = 20;
    static constexpr int16_t kColumns = 8;
    enum Column : int32_t {
        colConnector = 0,
        colPins = 1,
        colSwitches = 2,
        colLampBoard = 3,
        colLampPoint = 4,
        colGrid = 5,
        colSequence = 6,
        colNetlist = 7
    };

    CConnectorTable();
};
