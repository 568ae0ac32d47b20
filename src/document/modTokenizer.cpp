/*
 * Splits the old text files into lines and fields. Line ends are found either in decoded text or
 * in raw bytes, with the bytes scanned eight at a time, and SplitFields builds each line's fields
 * from repeated NextToken calls. Small helpers turn fields into counts and 16-bit numbers and show
 * reading progress in the status bar.
 */
#include "document/modTokenizer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "model/Document.h"
#include "model/StatusText.h"
#include "platform/Variant.h"

namespace {

// Only the blank is trimmed; tabs and other white space stay.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QString NextToken(QString& line, bool useComma) {
    const QString s = TrimBlanks(line);
    // "  A, B ,C" in comma mode: s is "A, B ,C", the token is "A" and the line becomes "B ,C"; the
    // next call gives "B " with its blank.
    const qsizetype pos = s.indexOf(useComma ? u',' : u' ');
    if (pos < 0) {
        line.clear();
        return s;
    }
    line = TrimBlanks(s.mid(pos + 1));
    return s.left(pos);
}

int SplitFields(QString& line, FieldArray& fields, bool useComma) {
    for (QString& field : fields) field.clear();
    int n = 0;
    for (;;) {
        QString token = NextToken(line, useComma);
        // An empty token ends the line only when nothing is left: "a,,b" gives "a", "" and "b",
        // while "a," stops after "a".
        if (token.isEmpty() && line.isEmpty()) return n;
        // Checked before storing, so the 22nd token answers kTooManyFields and the first 21 fields
        // stay.
        if (n == kMaxFields) return kTooManyFields;
        fields[n++] = std::move(token);
    }
}

qint32 FieldCount(const QString& text) {
    VariantError error = VariantError::None;
    const qint32 value = Variant(text).ToLong(&error);
    // A text that is no number, 0, or anything below 0 counts as 0.
    if (error != VariantError::None || value <= 0) return 0;
    return value;
}

namespace {

template <class Char>
bool IsLineBreak(Char c) {
    return c == Char('\r') || c == Char('\n');
}

// The first CR or LF at `i` or after it; n when none.
qsizetype NextLineBreak(const char16_t* chars, qsizetype i, qsizetype n) {
    while (i < n && !IsLineBreak(chars[i])) ++i;
    return i;
}

// The same for bytes, eight tested at a time: a line of a large file is passed over in a few
// steps instead of byte by byte.
qsizetype NextLineBreak(const unsigned char* bytes, qsizetype i, qsizetype n) {
    // Only on a little-endian machine is the word's lowest byte the first in memory; elsewhere,
    // and for a tail shorter than eight bytes, the byte loop below does the work.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            // A byte of `lf` or `cr` is zero where the word holds that byte; the lowest byte the
            // test marks is the first such place.
            const std::uint64_t lf = word ^ (kOnes * '\n');
            const std::uint64_t cr = word ^ (kOnes * '\r');
            // (x - ones) & ~x sets the high bit of each zero byte; a borrow can mark a byte above
            // a true zero but never one below it, so the lowest mark is exact. A break at byte 3
            // marks bit 31, and 31 / 8 = 3.
            const std::uint64_t marks = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
            if (marks != 0) return i + std::countr_zero(marks) / 8;
        }
    }
    while (i < n && !IsLineBreak(bytes[i])) ++i;
    return i;
}

// The line that starts at `from` (before n); `from` moves on to the next line's start.
template <class Char>
TextSpan NextLine(const Char* chars, qsizetype n, qsizetype& from) {
    const qsizetype end = NextLineBreak(chars, from, n);
    const TextSpan line{from, end - from};
    // At the end of the text `from` becomes n, so the caller's loop stops.
    from = end < n ? end + 1 : n;
    // CR LF counts as one break: in "a\r\nb" the line is "a" and `from` moves from 2 to 3.
    if (end < n && chars[end] == Char('\r') && from < n && chars[from] == Char('\n')) ++from;
    return line;
}

template <class Char>
std::vector<TextSpan> LineSpans(const Char* chars, qsizetype n) {
    std::vector<TextSpan> lines;
    qsizetype next = 0;
    while (next < n) lines.push_back(NextLine(chars, n, next));
    return lines;
}

}  // namespace

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    const std::vector<TextSpan> spans = TextLineSpans(text);
    lines.reserve(qsizetype(spans.size()));
    for (const TextSpan& line : spans) lines.append(text.mid(line.start, line.length));
    return lines;
}

std::vector<TextSpan> TextLineSpans(QStringView text) {
    return LineSpans(text.utf16(), text.size());
}

std::vector<TextSpan> TextLineSpans(QByteArrayView bytes) {
    return LineSpans(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

QByteArrayView NextTextLine(QByteArrayView bytes, qsizetype& from) {
    const TextSpan line =
        NextLine(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), from);
    return bytes.sliced(line.start, line.length);
}

bool WholeNumber(const QString& text, qint16& value) {
    VariantError error = VariantError::None;
    const double number = Variant::ParseNumber(text, &error);
    if (error != VariantError::None) return false;
    const qint16 whole = Variant::RoundToInteger(number, &error);
    if (error != VariantError::None) return false;
    // `value` is written only on success, so a failed parse leaves it as it was.
    value = whole;
    return true;
}

QString DashToEmpty(const QString& text) { return text.startsWith(u'-') ? QString() : text; }

void ShowRecordStatus(Document& document, const QString& label, qint32 n) {
    // "Pins" and 12 show "Pins record 12".
    SetStatusText(document.Announcer(), label + " record " + QString::number(n));
}
