#pragma once

#include <cstdint>
#include <cstring>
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
    void Clear();
    std::size_t Count() const { return count_; }

private:
    template <class Word>
    static Word Load(const unsigned char* bytes) {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;  // 0: free
    };
    static constexpr std::size_t kFirstSize = 1024;

    void Place(Slot slot);

    std::vector<Slot> slots_;  // open addressing; size a power of two, at most half full
    std::size_t count_ = 0;
};
