/*
 * Wraps the keyed netlist collection so that each successful add, remove, rename or clear is
 * reported to every registered observer after the change has been made. Failed changes report
 * nothing. Rename is done as a remove and an add, so the renamed netlist moves last. Observers are
 * tracked by raw pointer and must remove themselves before they go.
 */
#include "model/NetlistCollection.h"

#include <algorithm>

#include "model/CNetList.h"

namespace {

QString NameOf(const std::shared_ptr<CNetList>* netlist) {
    // A null entry pointer or an empty netlist gives an empty name.
    return netlist && *netlist ? (*netlist)->NetlistName() : QString();
}

}  // namespace

template <class Change>
void NetlistCollection::Report(Change&& change) {
    // A copy: an observer may come or go while it is told.
    const std::vector<NetlistCollectionObserver*> observers = observers_;
    for (NetlistCollectionObserver* observer : observers) {
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
            change(*observer);
        }
    }
}

bool NetlistCollection::Add(std::shared_ptr<CNetList> netlist, const QString& key) {
    // The name is read before the pointer is moved into the base collection.
    const QString name = netlist ? netlist->NetlistName() : QString();
    if (!Base::Add(std::move(netlist), key)) return false;
    // The new netlist is appended, so its position is the new count: the first netlist added
    // reports position 1.
    const int position = Count();
    Report([&](NetlistCollectionObserver& o) { o.NetlistAdded(name, position); });
    return true;
}

bool NetlistCollection::Remove(int index) {
    // The name is taken before removal, while the entry still exists.
    const QString name = NameOf(Item(index));
    if (!Base::Remove(index)) return false;
    Report([&](NetlistCollectionObserver& o) { o.NetlistRemoved(name, index); });
    return true;
}

bool NetlistCollection::Remove(const QString& key) { return Remove(IndexOf(key)); }

bool NetlistCollection::Rename(const QString& key, const QString& newName) {
    const int index = IndexOf(key);
    // Index 0 means no netlist has the key, since positions count from 1.
    if (index == 0) return false;
    const int other = IndexOf(newName);
    // A match on the same index lets a netlist be renamed to its own name with different case.
    if (other != 0 && other != index) return false;
    std::shared_ptr<CNetList> netlist = *Item(index);
    const QString oldName = NameOf(&netlist);
    // Removing and re-adding under the new key puts the netlist last.
    Base::Remove(index);
    if (netlist) netlist->SetNetlistName(newName);
    Base::Add(std::move(netlist), newName);
    Report([&](NetlistCollectionObserver& o) { o.NetlistRenamed(oldName, newName); });
    return true;
}

void NetlistCollection::RemoveFromLast() {
    while (Count() > 0) Remove(Count());
}

void NetlistCollection::Clear() {
    // Clearing an empty collection reports nothing.
    if (IsEmpty()) return;
    Base::Clear();
    Report([](NetlistCollectionObserver& o) { o.NetlistsCleared(); });
}

void NetlistCollection::AddObserver(NetlistCollectionObserver* observer) {
    // Null observers and ones already registered are ignored, so each is told once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void NetlistCollection::RemoveObserver(NetlistCollectionObserver* observer) {
    // Removing an observer that was never registered does nothing.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}
