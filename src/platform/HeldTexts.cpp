#include "platform/HeldTexts.h"

#include <array>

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
constexpr std::size_t kDeferredSlots = std::size_t(1) << 14;

}  // namespace

void HeldTexts::Hold(Variant* values, std::size_t count, Slot* held,
                     std::size_t slotCount) noexcept {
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
    if (Deferred* deferred = currentDeferred) {
        Hold(values, count, deferred->held_.get(), kDeferredSlots);
        return;
    }
    std::array<Slot, 256> held{};
    Hold(values, count, held.data(), held.size());
    for (Slot& h : held) h.GiveBack();
}

HeldTexts::Deferred::Deferred() {
    if (currentDeferred) return;  // an outer one gives the texts back
    held_ = std::make_unique<Slot[]>(kDeferredSlots);
    currentDeferred = this;
}

HeldTexts::Deferred::~Deferred() {
    if (!held_) return;
    currentDeferred = nullptr;
    for (std::size_t i = 0; i < kDeferredSlots; ++i) held_[i].GiveBack();
}
