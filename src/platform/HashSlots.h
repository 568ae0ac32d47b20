#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The look-up half of a hash table whose keys the caller keeps in a list of its own: each slot
// holds a key's hash and its number (1-based place in the caller's list). A slot is 8 bytes, so
// a table of some thousand keys stays in the cache and a look-up costs a probe or two.
//
// A table holds no slots until its first key: a document makes one per fixture table and per
// read, and most hold a few keys or none. It then grows with its keys (Reserve sizes it at once
// when the count is known).
class HashSlots {
public:
    HashSlots() = default;
    // A table's look-up points into its own slots.
    HashSlots(const HashSlots&) = delete;
    HashSlots& operator=(const HashSlots&) = delete;

    // The number of the key with this hash that `matches(number)` accepts, or 0 when none does.
    template <class Matches>
    std::uint32_t Find(std::uint32_t hash, Matches&& matches) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = table_[i];
            if (slot.number == 0) return 0;
            if (slot.hash == hash && matches(slot.number)) return slot.number;
        }
    }

    // A hash of `size` bytes for this table, quick for the short keys (names of a few characters)
    // it mostly holds, with every byte reaching the low bits it looks at. `seed` chains the parts
    // of a key: pass the hash of the part before.
    static std::uint32_t Hash(const void* data, std::size_t size, std::uint32_t seed = 0) {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        std::uint64_t h = (std::uint64_t(seed) << 32 | size) * kMultiplier;
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            h = (h ^ Load<std::uint64_t>(bytes + i)) * kMultiplier;
            h ^= h >> 29;
        }
        // The last 1-7 bytes in two reads that may overlap: every byte is in one of them.
        const std::size_t rest = size - i;
        const unsigned char* tail = bytes + i;
        std::uint64_t word = 0;
        if (rest >= 4) {
            word = Load<std::uint32_t>(tail) | std::uint64_t(Load<std::uint32_t>(tail + rest - 4))
                                                   << 32;
        } else if (rest > 0) {
            word =
                tail[0] | std::uint64_t(tail[rest / 2]) << 8 | std::uint64_t(tail[rest - 1]) << 16;
        }
        h = (h ^ word) * kMultiplier;
        h ^= h >> 32;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        return std::uint32_t(h);
    }

    // Adds key number `number` (not already in) with its hash.
    void Insert(std::uint32_t hash, std::uint32_t number);
    // Room for `keys` keys in all, so that adding up to that many does not grow the table.
    void Reserve(std::size_t keys);
    // No key; the slots are given back.
    void Clear();

private:
    template <class Word>
    static Word Load(const unsigned char* bytes) {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    // Value-initialised (Slot{}): free.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t number;  // 0: free
    };
    // The fewest slots a table holds once it holds any.
    static constexpr std::size_t kFewest = 16;
    // What an empty table looks in: one free slot, so that a look-up needs no test of its own.
    static constexpr Slot kNoSlot{};

    // Moves the keys into `size` slots (a power of two).
    void Rehash(std::size_t size);
    void Place(Slot slot);

    std::vector<Slot> slots_;       // open addressing; size a power of two, at most half full
    const Slot* table_ = &kNoSlot;  // slots_.data(), or kNoSlot while there are none
    std::size_t mask_ = 0;          // slots_.size() - 1, or 0 while there are none
    std::size_t count_ = 0;         // keys held
};
