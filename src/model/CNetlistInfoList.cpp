#include "model/CNetlistInfoList.h"

CNetlistInfoList::Entry CNetlistInfoList::Add(const QString& m_sNetlistName,
                                              const QString& m_sPartID, const QString& m_sStationID,
                                              int16_t m_nMacroID, bool m_bComplete,
                                              const QString& sKey) {
    auto entry = std::make_shared<CNetlistInfo>();
    entry->m_sNetlistName = m_sNetlistName;
    entry->m_sPartID = m_sPartID;
    entry->m_sStationID = m_sStationID;
    entry->m_nMacroID = m_nMacroID;
    entry->m_bComplete = m_bComplete;
    if (!m_col.Add(entry, sKey)) return nullptr;
    return entry;
}

bool CNetlistInfoList::AddEntry(Entry entry, const QString& sKey) {
    if (!entry) return false;
    return m_col.Add(std::move(entry), sKey);
}

CNetlistInfoList::Entry CNetlistInfoList::Item(int index) const {
    const Entry* entry = m_col.Item(index);
    return entry ? *entry : nullptr;
}

CNetlistInfoList::Entry CNetlistInfoList::Item(const QString& key) const {
    const Entry* entry = m_col.Item(key);
    return entry ? *entry : nullptr;
}

void CNetlistInfoList::Clear() {
    while (m_col.Count() >= 1) m_col.Remove(m_col.Count());
}
