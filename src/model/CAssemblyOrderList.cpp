#include "model/CAssemblyOrderList.h"

CAssemblyOrderList::Entry CAssemblyOrderList::Add(const QString& m_sNetlist, bool m_bOrdered,
                                                  const QString& sKey) {
    auto entry = std::make_shared<CAssemblyRec>();
    entry->m_sNetlist = m_sNetlist;
    entry->m_bOrdered = m_bOrdered;
    if (!m_col.Add(entry, sKey)) return nullptr;
    return entry;
}

CAssemblyOrderList::Entry CAssemblyOrderList::Item(int index) const {
    const Entry* entry = m_col.Item(index);
    return entry ? *entry : nullptr;
}

CAssemblyOrderList::Entry CAssemblyOrderList::Item(const QString& key) const {
    const Entry* entry = m_col.Item(key);
    return entry ? *entry : nullptr;
}

void CAssemblyOrderList::Clear() {
    while (m_col.Count() >= 1) m_col.Remove(m_col.Count());
}
