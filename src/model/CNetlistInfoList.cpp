/*
 * Builds a CNetlistInfo from the given fields and appends it to the list, stored under sKey when a
 * key is given.
 */
#include "model/CNetlistInfoList.h"

CNetlistInfoList::Entry CNetlistInfoList::Add(const QString& m_sNetlistName,
                                              const QString& m_sPartID, const QString& m_sStationID,
                                              int16_t m_nMacroID, StoredBool m_bComplete,
                                              const QString& sKey) {
    auto entry = std::make_shared<CNetlistInfo>();
    entry->m_sNetlistName = m_sNetlistName;
    entry->m_sPartID = m_sPartID;
    entry->m_sStationID = m_sStationID;
    entry->m_nMacroID = m_nMacroID;
    entry->m_bComplete = m_bComplete;
    // When Append refuses the entry, the new object is dropped and the caller gets nullptr, so a
    // non-null answer always means the entry is in the list.
    if (!Append(entry, sKey)) return nullptr;
    return entry;
}
