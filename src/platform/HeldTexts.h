#pragma once

#include <cstddef>
#include <cstdint>

class Variant;

// Gives back the texts of many values at once. Values in a table share few texts, so the
// references to each text are given back together: one atomic operation per text instead of
// one per value.
class HeldTexts {
public:
    HeldTexts() = delete;

    // Gives up the texts of `count` values at `values` (each is then a String without text, as a
    // moved-from one is).
    static void Release(Variant* values, std::size_t count) noexcept;

private:
    struct Slot;

public:
    // While one lives on a thread, the texts that Release gives back are counted across calls
    // and mostly handed back when it ends (a text is handed back early when another takes its
    // place in the count): tables that share their texts (the netlists of a document) are then
    // dropped at the cost of about one atomic operation per distinct text, not one per text and
    // table. Inside another one it does nothing.
    class Deferred {
    public:
        Deferred();
        ~Deferred();
        Deferred(const Deferred&) = delete;
        Deferred& operator=(const Deferred&) = delete;

    private:
        friend class HeldTexts;
        // Whether the table has room for more texts, made or grown if need be; false when
        // memory for a first one is not there (the texts then go back at once).
        bool Room() noexcept;
        void GiveBackAll() noexcept;
        void FreeTable() noexcept;

        // One zeroed mapping of its own: `slots_` slots (an empty slot is all zeros), then the
        // places of the slots that hold a text, in the order taken: only those are handed back.
        // Its own pages, so that giving it back stirs nothing in the heap the texts go back to.
        void* table_ = nullptr;
        std::size_t tableBytes_ = 0;
        Slot* held_ = nullptr;
        std::uint16_t* used_ = nullptr;
        std::size_t slots_ = 0;  // a power of two
        std::size_t taken_ = 0;
        bool outermost_ = false;
    };

private:
    // Moves the texts of `count` values into `held` (`slotCount` of them, a power of two), giving
    // back the ones a slot held before. With kListed, each free slot it takes is listed at
    // used[(*taken)++].
    template <bool kListed>
    static void Hold(Variant* values, std::size_t count, Slot* held, std::size_t slotCount,
                     std::uint16_t* used, std::size_t* taken) noexcept;
};
