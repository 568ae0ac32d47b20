/*
 * Keeps the open-addressing slot array at most half full, growing it by doubling and re-placing
 * every key with linear probing.
 */
#include "platform/HashSlots.h"

#include <utility>

void HashSlots::Insert(std::uint32_t hash, std::uint32_t number) {
    // Example: 16 slots take 8 keys. The 9th key finds (8+1)*2 = 18 > 16, so the table doubles to
    // 32 before placing it.
    if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? kFewest : slots_.size() * 2);
    Place({hash, number});
    ++count_;
}

void HashSlots::Reserve(std::size_t keys) {
    if (keys == 0) return;
    std::size_t size = kFewest;
    while (size < keys * 2) size *= 2;
    if (size > slots_.size()) Rehash(size);
}

void HashSlots::Clear() {
    std::vector<Slot>().swap(slots_);
    table_ = &kNoSlot;
    mask_ = 0;
    count_ = 0;
}

void HashSlots::Rehash(std::size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    // table_ must follow the new array, since Find reads through it.
    table_ = slots_.data();
    mask_ = size - 1;
    for (const Slot& slot : old) {
        if (slot.number != 0) Place(slot);
    }
}

void HashSlots::Place(Slot slot) {
    std::size_t i = slot.hash & mask_;
    while (slots_[i].number != 0) i = (i + 1) & mask_;
    slots_[i] = slot;
}
