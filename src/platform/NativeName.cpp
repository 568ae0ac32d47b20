#include "platform/NativeName.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

// The length of the well-formed UTF-8 sequence at `at` (no overlong form, no surrogate, nothing
// past U+10FFFF), 0 when there is none; its code point goes to `code`.
int SequenceAt(const QByteArray& bytes, qsizetype at, char32_t& code) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

QByteArray NativeName(const QString& path) {
    if (!HasForeignBytes(path)) return path.toUtf8();
    QByteArray out;
    out.reserve(path.size() * 3);
    qsizetype run = 0;  // start of the text not yet encoded
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path.at(i).unicode();
        if (!IsEscape(u)) continue;
        // A low surrogate after a high one is half of a character, not a byte.
        if (i > 0 && path.at(i - 1).isHighSurrogate()) continue;
        out += QStringView(path).mid(run, i - run).toUtf8();
        out += char(u - kEscapeBase);
        run = i + 1;
    }
    out += QStringView(path).mid(run).toUtf8();
    return out;
}

QString NameFromNative(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype run = 0;  // start of the well-formed bytes not yet decoded
    qsizetype i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        if (const int length = SequenceAt(bytes, i, code)) {
            i += length;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + run, i - run);
        out += QChar(char16_t(kEscapeBase + lead));
        run = ++i;
    }
    out += QString::fromUtf8(bytes.constData() + run, bytes.size() - run);
    return out;
}

bool HasForeignBytes(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (IsEscape(path.at(i).unicode()) && !(i > 0 && path.at(i - 1).isHighSurrogate())) {
            return true;
        }
    }
    return false;
}

QString ShownName(const QString& path) {
    // Decoded as Qt decodes every name, so that a name shown here reads as in Qt's own dialogs.
    return HasForeignBytes(path) ? QString::fromUtf8(NativeName(path)) : path;
}
