#include "document/DocumentTextDecoder.h"

#include <cstring>

#include "platform/Cp1252.h"

namespace {

// The most texts kept: beyond this a read decodes every further new text on its own.
constexpr qsizetype kMaxEntries = qsizetype(1) << 17;

size_t HashBytes(const char* bytes, qsizetype length) {
    size_t h = 14695981039346656037ull;
    for (qsizetype i = 0; i < length; ++i) {
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    }
    return h ^ (h >> 29);
}

}  // namespace

DocumentTextDecoder::DocumentTextDecoder() : entries_(1024) {}

QString DocumentTextDecoder::Decode(const char* bytes, qsizetype length) {
    if (length == 0) return Cp1252::Decode(QByteArrayView());
    if (length > kMaxKeptLength) return Cp1252::Decode(QByteArrayView(bytes, length));
    const size_t mask = entries_.size() - 1;
    for (size_t i = HashBytes(bytes, length) & mask;; i = (i + 1) & mask) {
        Entry& entry = entries_[i];
        if (!entry.bytes) {
            QString text = Cp1252::Decode(QByteArrayView(bytes, length));
            if (used_ >= kMaxEntries) return text;
            entry.bytes = bytes;
            entry.length = length;
            entry.text = text;
            // At most half full, so that a probe stays short.
            if (++used_ * 2 > qsizetype(entries_.size())) Grow();
            return text;
        }
        if (entry.length == length && std::memcmp(entry.bytes, bytes, size_t(length)) == 0) {
            return entry.text;
        }
    }
}

void DocumentTextDecoder::Grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    const size_t mask = entries_.size() - 1;
    for (Entry& entry : old) {
        if (!entry.bytes) continue;
        size_t i = HashBytes(entry.bytes, entry.length) & mask;
        while (entries_[i].bytes) i = (i + 1) & mask;
        entries_[i] = std::move(entry);
    }
}
