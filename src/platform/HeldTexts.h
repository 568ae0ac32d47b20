#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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
        std::unique_ptr<Slot[]> held_;
    };

private:
    // Moves the texts of `count` values into `held` (`slotCount` of them, a power of two), giving
    // back the ones a slot held before.
    static void Hold(Variant* values, std::size_t count, Slot* held,
                     std::size_t slotCount) noexcept;
};
