#pragma once

#include <QString>
#include <cstdint>

#include "model/StoredBool.h"

// One netlist's part information (customer edition). Public data only.
class CNetlistInfo {
public:
    QString m_sNetlistName;
    QString m_sPartID;
    QString m_sStationID;
    int16_t m_nMacroID = 0;
    StoredBool m_bComplete = false;
};
