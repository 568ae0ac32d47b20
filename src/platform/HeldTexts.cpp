#include "platform/HeldTexts.h"

#include <sys/mman.h>

#include <array>
#include <type_traits>

#include "platform/QtTextBlockLayout.h"
#include "platform/Variant.h"

// References to one text that values gave back, not yet handed to the text's block.
struct HeldTexts::Slot {
    Variant::TextBlock* block = nullptr;
    std::uint32_t size = 0;
    int count = 0;

    void GiveBack() noexcept {
        if (!block) return;
        if (count > 1) block->ref_.fetchAndSubRelease(count - 1);
        // The last reference goes through a QString, which frees the block with its last user.
        QString::DataPointer owner(block, Variant::BlockStart(block), size);
        *this = Slot{};
    }
};

namespace {

thread_local HeldTexts::Deferred* currentDeferred = nullptr;
// A small document's texts fit the first table; a large one's grow it, up to the last size.
constexpr std::size_t kFirstDeferredSlots = std::size_t(1) << 8;
constexpr std::size_t kMostDeferredSlots = std::size_t(1) << 14;
static_assert(kMostDeferredSlots <= 65536, "a slot's place is listed in 16 bits");

}  // namespace

template <bool kListed>
void HeldTexts::Hold(Variant* values, std::size_t count, Slot* held, std::size_t slotCount,
                     std::uint16_t* used, std::size_t* taken) noexcept {
    // A text takes its own slot or the first free one among a few from the one its block's
    // address picks; only when all are taken by others is the first given back to make room.
    constexpr std::size_t kProbes = 4;
    const std::size_t mask = slotCount - 1;
    for (Variant* v = values; v != values + count; ++v) {
        if (v->type_ != Variant::Type::String || v->staticText_) continue;
        Variant::TextBlock* block = v->v_.block;
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(block) * 0x9E3779B97F4A7C15ull;
        const std::size_t first = (key >> 32) & mask;
        Slot* slot = nullptr;
        for (std::size_t p = 0; p < kProbes && !slot; ++p) {
            Slot& h = held[(first + p) & mask];
            if (h.block == block || !h.block) slot = &h;
        }
        if (!slot) {
            slot = &held[first];
            slot->GiveBack();
        } else if constexpr (kListed) {
            if (!slot->block) used[(*taken)++] = std::uint16_t(slot - held);
        }
        if (!slot->block) {
            slot->block = block;
            slot->size = v->textSize_;
        }
        ++slot->count;
        v->v_.chars = nullptr;
        v->textSize_ = 0;
        v->staticText_ = true;
    }
}

void HeldTexts::Release(Variant* values, std::size_t count) noexcept {
    if (Deferred* deferred = currentDeferred; deferred && deferred->Room()) {
        Hold<true>(values, count, deferred->held_, deferred->slots_, deferred->used_,
                   &deferred->taken_);
        return;
    }
    std::array<Slot, 256> held{};
    Hold<false>(values, count, held.data(), held.size(), nullptr, nullptr);
    for (Slot& h : held) h.GiveBack();
}

HeldTexts::Deferred::Deferred() {
    if (currentDeferred) return;  // an outer one gives the texts back
    currentDeferred = this;
    outermost_ = true;
}

HeldTexts::Deferred::~Deferred() {
    if (!outermost_) return;
    currentDeferred = nullptr;
    GiveBackAll();
    FreeTable();
}

void HeldTexts::Deferred::GiveBackAll() noexcept {
    for (std::size_t i = 0; i < taken_; ++i) held_[used_[i]].GiveBack();
    taken_ = 0;
}

void HeldTexts::Deferred::FreeTable() noexcept {
    if (table_) ::munmap(table_, tableBytes_);
    table_ = nullptr;
    held_ = nullptr;
    used_ = nullptr;
    slots_ = 0;
}

bool HeldTexts::Deferred::Room() noexcept {
    // Made on the first texts given back, so that a deferral with nothing to hold costs little.
    // Three quarters taken: the texts held go back, and the largest table takes the next ones;
    // that one makes room as Hold does, a text at a time.
    if (held_ && (slots_ == kMostDeferredSlots || taken_ * 4 < slots_ * 3)) return true;
    const std::size_t size = held_ ? kMostDeferredSlots : kFirstDeferredSlots;
    // Zeroed memory is all a slot needs, and nothing to do when it goes.
    static_assert(std::is_trivially_destructible_v<Slot>);
    static_assert(alignof(Slot) >= alignof(std::uint16_t));
    const std::size_t bytes = size * (sizeof(Slot) + sizeof(std::uint16_t));
    void* table =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (table == MAP_FAILED) return held_ != nullptr;  // the table it has serves on
    GiveBackAll();
    FreeTable();
    table_ = table;
    tableBytes_ = bytes;
    held_ = static_cast<Slot*>(table);
    used_ = reinterpret_cast<std::uint16_t*>(held_ + size);
    slots_ = size;
    return true;
}
