#pragma once

#include "model/CCustomerList.h"
#include "model/CNetlistInfo.h"

// List of CNetlistInfo entries, addressed by 1-based position or by an optional key.
class CNetlistInfoList : public CCustomerList<CNetlistInfo> {
public:
    // Appends a new entry (under sKey when not empty). Answers nullptr, adding nothing, when
    // the key exists already.
    Entry Add(const QString& m_sNetlistName, const QString& m_sPartID, const QString& m_sStationID,
              int16_t m_nMacroID, StoredBool m_bComplete, const QString& sKey = QString());
};
