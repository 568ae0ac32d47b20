#pragma once

#include <memory>

#include "model/CNetlistInfo.h"
#include "platform/Collection.h"

// List of CNetlistInfo entries, addressed by 1-based position or by an optional key.
class CNetlistInfoList {
public:
    using Entry = std::shared_ptr<CNetlistInfo>;

    // Appends a new entry (under sKey when not empty). Answers nullptr, adding nothing, when
    // the key exists already.
    Entry Add(const QString& m_sNetlistName, const QString& m_sPartID, const QString& m_sStationID,
              int16_t m_nMacroID, bool m_bComplete, const QString& sKey = QString());
    // Appends an existing entry (shared with the caller), e.g. a copy for the test compile.
    bool AddEntry(Entry entry, const QString& sKey = QString());
    // The entry at a position (1..Count) or under a key; nullptr when there is none.
    Entry Item(int index) const;
    Entry Item(const QString& key) const;
    int32_t Count() const { return m_col.Count(); }
    // False when the position or key does not exist.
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
