#include "document/DocumentTextDecoder.h"

#include <cstring>

#include "platform/Cp1252.h"

namespace {

// The most texts kept: beyond this a read decodes every further new text on its own.
constexpr std::size_t kMaxEntries = std::size_t(1) << 17;
// References taken at once for a kept text.
constexpr int kBatch = 1024;

std::uint32_t HashBytes(const char* bytes, qsizetype length) {
    std::uint64_t h = 14695981039346656037ull;
    for (qsizetype i = 0; i < length; ++i) {
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    }
    return std::uint32_t(h ^ (h >> 32));
}

}  // namespace

DocumentTextDecoder::~DocumentTextDecoder() {
    // The decoder's own reference keeps each block alive through this.
    for (Text& text : texts_) {
        if (text.banked > 0) text.text.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(text.banked);
    }
}

QString DocumentTextDecoder::Decode(const char* bytes, qsizetype length) {
    const std::uint32_t number = Find(bytes, length);
    return number != 0 ? Take(number) : Cp1252::Decode(QByteArrayView(bytes, length));
}

std::uint32_t DocumentTextDecoder::Find(const char* bytes, qsizetype length) {
    if (length == 0 || length > kMaxKeptLength) return 0;
    const std::uint32_t hash = HashBytes(bytes, length);
    const std::uint32_t number = slots_.Find(hash, [&](std::uint32_t n) {
        const Kept& kept = kept_[n - 1];
        return kept.length == length && SameBytes(kept.bytes.data(), bytes, length);
    });
    if (number != 0 || kept_.size() >= kMaxEntries) return number;
    QString text = Cp1252::Decode(QByteArrayView(bytes, length));
    if (!text.data_ptr().d_ptr()) return 0;  // no block of its own to share
    Kept kept;
    std::memcpy(kept.bytes.data(), bytes, std::size_t(length));
    kept.length = std::uint8_t(length);
    kept_.push_back(kept);
    texts_.push_back({std::move(text), 0});
    slots_.Insert(hash, std::uint32_t(kept_.size()));
    return std::uint32_t(kept_.size());
}

QString DocumentTextDecoder::Take(std::uint32_t number) {
    Text& text = texts_[number - 1];
    QString::DataPointer& data = text.text.data_ptr();
    if (text.banked == 0) {
        data.d_ptr()->ref_.fetchAndAddRelaxed(kBatch);
        text.banked = kBatch;
    }
    --text.banked;
    // The new QString owns one of the references taken before.
    return QString(QString::DataPointer(data.d_ptr(), data.data(), data.size));
}
