#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Collection.h"

class CNetList;
class NetlistCollectionObserver;

// The document's netlists in order, MAIN first, keyed by name without regard to case. Every
// change is reported to its observers (the document's announcer, which tells the windows), so
// that what shows the netlists (the tab strip, the netlist menu) follows whoever changed them.
class NetlistCollection : private Collection<std::shared_ptr<CNetList>> {
    using Base = Collection<std::shared_ptr<CNetList>>;

public:
    NetlistCollection() = default;
    NetlistCollection(const NetlistCollection&) = delete;
    NetlistCollection& operator=(const NetlistCollection&) = delete;

    using Base::begin;
    using Base::const_iterator;
    using Base::Contains;
    using Base::Count;
    using Base::end;
    using Base::IndexOf;
    using Base::IsEmpty;
    using Base::Item;
    using Base::iterator;
    using Base::Key;

    // Appends the netlist under `key` (empty: no key). False when the key exists already.
    bool Add(std::shared_ptr<CNetList> netlist, const QString& key = QString());
    bool Remove(int index);
    bool Remove(const QString& key);
    bool Remove(const char* key) { return Remove(QString::fromUtf8(key)); }
    // The netlist under `key` takes `newName` and goes last, under `newName` as its key. False
    // when no netlist has the key or another has the new name.
    bool Rename(const QString& key, const QString& newName);
    // Removes the last netlist until none is left, each reported.
    void RemoveFromLast();
    // Removes every netlist at once.
    void Clear();

    // Watching. An observer removes itself before it or the collection goes (the document's
    // announcer is made after the collection and goes before it).
    void AddObserver(NetlistCollectionObserver* observer);
    void RemoveObserver(NetlistCollectionObserver* observer);

private:
    template <class Change>
    void Report(Change&& change);

    std::vector<NetlistCollectionObserver*> observers_;
};

// What a view of the netlists is told, after each change. Names are the netlists' own names;
// positions count from 1 (MAIN's is 1).
class NetlistCollectionObserver {
public:
    virtual ~NetlistCollectionObserver() = default;
    virtual void NetlistAdded(const QString& name, int position) = 0;
    virtual void NetlistRemoved(const QString& name, int position) = 0;
    virtual void NetlistRenamed(const QString& oldName, const QString& newName) = 0;
    virtual void NetlistsCleared() = 0;
};
