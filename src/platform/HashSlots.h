#pragma once

#include <cstdint>
#include <vector>

// The look-up half of a hash table whose keys the caller keeps in a list of its own: each slot
// holds a key's hash and its number (1-based place in the caller's list). A slot is 8 bytes, so
// a table of some thousand keys stays in the cache and a look-up costs a probe or two.
class HashSlots {
public:
    HashSlots() : slots_(kFirstSize) {}

    // The number of the key with this hash that `matches(number)` accepts, or 0 when none does.
    template <class Matches>
    std::uint32_t Find(std::uint32_t hash, Matches&& matches) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.number == 0) return 0;
            if (slot.hash == hash && matches(slot.number)) return slot.number;
        }
    }

    // Adds key number `number` (not already in) with its hash.
    void Insert(std::uint32_t hash, std::uint32_t number);
    void Clear();
    std::size_t Count() const { return count_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;  // 0: free
    };
    static constexpr std::size_t kFirstSize = 1024;

    void Place(Slot slot);

    std::vector<Slot> slots_;  // open addressing; size a power of two, at most half full
    std::size_t count_ = 0;
};
