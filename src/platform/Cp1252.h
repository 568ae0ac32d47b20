#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1252 code page, the encoding of every file this system reads and writes.
// Lossless for all 256 byte values: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number and back. Characters the
// code page cannot hold are written as '?'.
class Cp1252 {
public:
    static QString Decode(QByteArrayView bytes);
    static QByteArray Encode(QStringView text);
    // Encodes into `out`, which has room for text.size() bytes; answers the bytes written.
    static qsizetype EncodeInto(QStringView text, char* out);
    static QChar DecodeByte(unsigned char byte);
    // The byte for `c`; '?' and *ok = false when the code page has none.
    static unsigned char EncodeChar(QChar c, bool* ok = nullptr);
    // True when every character of `text` has a byte in the code page.
    static bool CanEncode(QStringView text);
};
