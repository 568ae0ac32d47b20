#include "platform/Cp1252.h"

#include <cstdint>
#include <cstring>

namespace {

// 0x80..0x9F; the undefined bytes map to themselves (C1 controls).
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

QChar Cp1252::DecodeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

unsigned char Cp1252::EncodeChar(QChar c, bool* ok) {
    const char16_t u = c.unicode();
    if (ok) *ok = true;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u) return static_cast<unsigned char>(0x80 + i);
    }
    if (ok) *ok = false;
    return '?';
}

QString Cp1252::Decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // A whole file is decoded at once: every byte first as the character of its own number (a
    // loop the compiler widens many bytes at a time), then the rare bytes 0x80..0x9F (bit 7 set,
    // bits 6 and 5 clear) mended, eight bytes tested at a time.
    for (qsizetype i = 0; i < n; ++i) dst[i] = src[i];
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, src + i, sizeof word);
        if ((word & ~(word << 1) & ~(word << 2) & 0x8080808080808080ULL) == 0) continue;
        for (qsizetype k = i; k < i + 8; ++k) dst[k] = DecodeByte(src[k]).unicode();
    }
    for (; i < n; ++i) dst[i] = DecodeByte(src[i]).unicode();
    return out;
}

QByteArray Cp1252::Encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(EncodeInto(text, out.data()));
    return out;
}

qsizetype Cp1252::EncodeInto(QStringView text, char* out) {
    qsizetype n = 0;
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars[i] < 0x80) {  // the common case, the same byte
            out[n++] = static_cast<char>(chars[i]);
            continue;
        }
        const QChar c = text[i];
        // A character outside the basic plane is one '?' for its surrogate pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out[n++] = static_cast<char>(EncodeChar(c));
    }
    return n;
}

bool Cp1252::CanEncode(QStringView text) {
    for (QChar c : text) {
        // Pasted blocks bring hundreds of thousands of values: Latin-1 needs no table.
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) continue;
        bool ok;
        EncodeChar(c, &ok);
        if (!ok) return false;
    }
    return true;
}
