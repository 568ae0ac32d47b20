/*
 * Fills a new CAssemblyRec and appends it under sKey; answers the record, or nullptr when Append
 * refuses it.
 */
#include "model/CAssemblyOrderList.h"

CAssemblyOrderList::Entry CAssemblyOrderList::Add(const QString& m_sNetlist, StoredBool m_bOrdered,
                                                  const QString& sKey) {
    auto entry = std::make_shared<CAssemblyRec>();
    entry->m_sNetlist = m_sNetlist;
    entry->m_bOrdered = m_bOrdered;
    if (!Append(entry, sKey)) return nullptr;
    return entry;
}
