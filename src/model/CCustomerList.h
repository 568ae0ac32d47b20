#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/Collection.h"

// What the customer lists share: entries of T held by shared pointer, addressed by 1-based
// position or by an optional key. Each list adds its own typed Add.
template <class T>
class CCustomerList {
public:
    using Entry = std::shared_ptr<T>;

    // The entry at a position (1..Count) or under a key; nullptr when there is none.
    Entry Item(int index) const { return Found(m_col.Item(index)); }
    Entry Item(const QString& key) const { return Found(m_col.Item(key)); }
    int32_t Count() const { return m_col.Count(); }
    // False when the position or key does not exist.
    bool Remove(int index) { return m_col.Remove(index); }
    bool Remove(const QString& key) { return m_col.Remove(key); }
    // Removes the entry at the last position until the list is empty.
    void Clear() { m_col.RemoveFromLast(); }

    // NewEnum: walks the entries in position order.
    auto begin() const { return m_col.begin(); }
    auto end() const { return m_col.end(); }

protected:
    CCustomerList() = default;

    // Appends the entry (under sKey when not empty); false, adding nothing, when the key
    // exists already.
    bool Append(Entry entry, const QString& sKey) { return m_col.Add(std::move(entry), sKey); }

private:
    static Entry Found(const Entry* entry) { return entry ? *entry : nullptr; }

    Collection<Entry> m_col;
};
