#include "document/DocumentTextDecoder.h"

#include <cstring>

#include "platform/Cp1252.h"
#include "platform/QtTextBlockLayout.h"

namespace {

// The most texts kept: beyond this a read decodes every further new text on its own.
constexpr std::size_t kMaxEntries = std::size_t(1) << 17;
// References taken at once for a kept text.
constexpr int kBatch = 1024;

}  // namespace

DocumentTextDecoder::~DocumentTextDecoder() {
    // The decoder's own reference keeps each block alive through this.
    for (Entry& entry : entries_) {
        if (entry.banked > 0) entry.text.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(entry.banked);
    }
}

QString DocumentTextDecoder::Decode(const char* bytes, qsizetype length) {
    const std::uint32_t number = Find(bytes, length);
    return number != 0 ? Take(number) : Cp1252::Decode(QByteArrayView(bytes, length));
}

std::uint32_t DocumentTextDecoder::Find(const char* bytes, qsizetype length) {
    if (length == 0 || length > kMaxKeptLength) return 0;
    const std::uint32_t hash = HashSlots::Hash(bytes, std::size_t(length));
    const std::uint32_t number = slots_.Find(hash, [&](std::uint32_t n) {
        const Entry& entry = entries_[n - 1];
        return entry.length == length && SameBytes(entry.bytes.data(), bytes, length);
    });
    if (number != 0 || entries_.size() >= kMaxEntries) return number;
    QString text = Cp1252::Decode(QByteArrayView(bytes, length));
    if (!text.data_ptr().d_ptr()) return 0;  // no block of its own to share
    Entry& entry = entries_.emplace_back();
    entry.text = std::move(text);
    entry.length = std::uint8_t(length);
    std::memcpy(entry.bytes.data(), bytes, std::size_t(length));
    slots_.Insert(hash, std::uint32_t(entries_.size()));
    return std::uint32_t(entries_.size());
}

QString DocumentTextDecoder::Take(std::uint32_t number) {
    Entry& entry = entries_[number - 1];
    QString::DataPointer& data = entry.text.data_ptr();
    if (entry.banked == 0) {
        data.d_ptr()->ref_.fetchAndAddRelaxed(kBatch);
        entry.banked = kBatch;
    }
    --entry.banked;
    // The new QString owns one of the references taken before.
    return QString(QString::DataPointer(data.d_ptr(), data.data(), data.size));
}
