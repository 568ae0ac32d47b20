#pragma once

#include <memory>

#include "model/CAssemblyRec.h"
#include "platform/Collection.h"

// List of CAssemblyRec entries, addressed by 1-based position or by an optional key.
class CAssemblyOrderList {
public:
    using Entry = std::shared_ptr<CAssemblyRec>;

    // Appends a new entry (under sKey when not empty). Answers nullptr, adding nothing, when
    // the key exists already.
    Entry Add(const QString& m_sNetlist, bool m_bOrdered, const QString& sKey = QString());
    Entry Item(int index) const;
    Entry Item(const QString& key) const;
    int32_t Count() const { return m_col.Count(); }
    bool Remove(int index) { return m_col.Remove(index); }
    bool Remove(const QString& key) { return m_col.Remove(key); }
    // Removes the entry at the last position until the list is empty.
    void Clear();

    // NewEnum: walks the entries in position order.
    auto begin() const { return m_col.begin(); }
    auto end() const { return m_col.end(); }

private:
    Collection<Entry> m_col;
};
