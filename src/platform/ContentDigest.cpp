/*
 * Feeds bytes in 16-byte blocks through two 64-bit lanes, each lane taking one 8-byte word of each
 * block. AddData keeps a partial block in pending_ between calls, so the bytes can come in any
 * pieces. Result zero-pads what is left, mixes in the total length, then cross-mixes and finishes
 * both lanes into 16 bytes without changing the state.
 */
#include "platform/ContentDigest.h"

#include <cstring>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Load(const unsigned char* bytes) {
    std::uint64_t word;
    // memcpy reads an unaligned word safely, in the machine's byte order.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// For a given word, a one-to-one map of the lane: words that differ leave lanes that differ.
std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
    // Xor with the word, multiplication by an odd constant modulo 2^64 and the xor-shift are each
    // reversible, which makes the map one-to-one for a fixed word.
    lane = (lane ^ word) * kMultiplier;
    return lane ^ (lane >> 29);
}

std::uint64_t Finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace

void ContentDigest::Block(const unsigned char* block) {
    lanes_[0] = Mix(lanes_[0], Load(block));
    lanes_[1] = Mix(lanes_[1], Load(block + 8));
}

void ContentDigest::AddData(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::uint64_t size = std::uint64_t(bytes.size());
    length_ += size;
    if (pendingSize_ > 0) {
        // The partial block is filled first: with 10 bytes pending and 3 new, take is 3, 13 stays
        // below 16 and the call returns with no block run.
        const std::uint64_t take = std::min<std::uint64_t>(size, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, data, take);
        pendingSize_ += take;
        data += take;
        size -= take;
        if (pendingSize_ < sizeof pending_) return;
        Block(pending_);
        pendingSize_ = 0;
    }
    for (; size >= sizeof pending_; data += sizeof pending_, size -= sizeof pending_) Block(data);
    std::memcpy(pending_, data, size);
    pendingSize_ = size;
}

QByteArray ContentDigest::Result() const {
    unsigned char last[16] = {};
    std::memcpy(last, pending_, pendingSize_);
    // The length tells apart inputs that differ only by trailing zero bytes, which the padding of
    // last would otherwise make equal.
    std::uint64_t a = Mix(Mix(lanes_[0], Load(last)), length_);
    std::uint64_t b = Mix(Mix(lanes_[1], Load(last + 8)), length_ ^ kMultiplier);
    a = Finish(a ^ (b >> 17));
    b = Finish(b ^ a);
    QByteArray digest(16, Qt::Uninitialized);
    std::memcpy(digest.data(), &a, 8);
    std::memcpy(digest.data() + 8, &b, 8);
    return digest;
}
