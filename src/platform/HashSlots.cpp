#include "platform/HashSlots.h"

void HashSlots::Insert(std::uint32_t hash, std::uint32_t number) {
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.number != 0) Place(slot);
        }
    }
    Place({hash, number});
    ++count_;
}

void HashSlots::Clear() {
    slots_.assign(kFirstSize, Slot{});
    count_ = 0;
}

void HashSlots::Place(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].number != 0) i = (i + 1) & mask;
    slots_[i] = slot;
}
