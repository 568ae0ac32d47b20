/*
 * Reads and writes numbers as text with C-locale rules, whatever Qt's locale is. IsNumber and
 * Parse accept only a strict form: an optional sign, digits with at most one point, an optional e
 * or d exponent, and blanks only around it; NormaliseNumber rewrites that form to ASCII for
 * std::from_chars, and Parse tells a wrong form from an out-of-range value through VariantError.
 * Val is lenient: it skips blanks anywhere, reads &H and &O numbers, and takes the longest leading
 * number, giving 0 when there is none. Format writes the general form at a given precision with an
 * upper-case E.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Parses an ASCII number (sign, digits, '.', exponent) that has already been checked.
bool FromChars(const std::string& text, double* out, bool* overflow) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading plus, so it is stepped over.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, *out, std::chars_format::general);
    *overflow = ec == std::errc::result_out_of_range;
    if (*overflow) {
        // from_chars does not say which way: tiny values become 0, huge ones overflow.
        bool tiny = text.find("e-") != std::string::npos;
        if (tiny) {
            *out = 0.0;
            *overflow = false;
            return true;
        }
        return false;
    }
    // Characters left unread after the number also fail.
    return ec == std::errc() && ptr == last;
}

// Checks the strict number form (after trimming) and returns it as plain ASCII for from_chars.
bool NormaliseNumber(QStringView text, std::string* out) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // An empty or all-blank text is no number.
    if (begin == end) return false;
    std::string buf;
    buf.reserve(end - begin);
    qsizetype i = begin;
    if (text[i] == u'+' || text[i] == u'-') buf.push_back(char(text[i++].unicode()));
    int digits = 0;
    while (i < end && text[i] >= u'0' && text[i] <= u'9') {
        buf.push_back(char(text[i++].unicode()));
        ++digits;
    }
    if (i < end && text[i] == u'.') {
        buf.push_back('.');
        ++i;
        while (i < end && text[i] >= u'0' && text[i] <= u'9') {
            buf.push_back(char(text[i++].unicode()));
            ++digits;
        }
    }
    // A digit is needed on one side of the point: "5." and ".5" pass, "." and "+" fail.
    if (digits == 0) return false;
    // A d or D exponent marker is written as e: "1.5D3" becomes "1.5e3".
    if (i < end && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        buf.push_back('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            buf.push_back(char(text[i++].unicode()));
        int expDigits = 0;
        while (i < end && text[i] >= u'0' && text[i] <= u'9') {
            buf.push_back(char(text[i++].unicode()));
            ++expDigits;
        }
        // An exponent marker needs digits: "2e" and "2e+" fail.
        if (expDigits == 0) return false;
    }
    // Any leftover character, such as a second point or a unit, rejects the whole text.
    if (i != end) return false;
    *out = std::move(buf);
    return true;
}

}  // namespace

bool NumberText::IsNumber(QStringView text) {
    std::string buf;
    return NormaliseNumber(text, &buf);
}

double NumberText::Parse(QStringView text, VariantError* error) {
    // The error is set to None first, so a success leaves no earlier error behind.
    SetVariantError(error, VariantError::None);
    std::string buf;
    if (!NormaliseNumber(text, &buf)) {
        SetVariantError(error, VariantError::TypeMismatch);
        return 0.0;
    }
    double d = 0.0;
    bool overflow = false;
    if (!FromChars(buf, &d, &overflow)) {
        SetVariantError(error, overflow ? VariantError::Overflow : VariantError::TypeMismatch);
        return 0.0;
    }
    return d;
}

double NumberText::Val(const QString& text) {
    // Blanks anywhere are skipped; the number is the longest leading run that reads as one.
    std::string buf;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skip();
    // &H or &O in either case starts a hex or octal number; any other character after & falls
    // through to the decimal reading, which finds no digit there and gives 0.
    if (i + 1 < n && text[i] == u'&') {
        QChar kind = text[i + 1].toUpper();
        int base = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        if (base != 0) {
            i += 2;
            qint64 value = 0;
            int digits = 0;
            for (;; ++i) {
                skip();
                if (i >= n) break;
                char16_t c = text[i].unicode();
                int d = -1;
                if (c >= u'0' && c <= u'9')
                    d = c - u'0';
                else if (c >= u'a' && c <= u'f')
                    d = c - u'a' + 10;
                else if (c >= u'A' && c <= u'F')
                    d = c - u'A' + 10;
                // A digit outside the base ends the number: in octal, 8 and 9 stop it.
                if (d < 0 || d >= base) break;
                value = value * base + d;
                // Reading stops once a seventeenth digit has been taken.
                if (++digits > 16) break;
            }
            // Up to four hex digits are a 16-bit value, up to eight a 32-bit one (signed).
            if (base == 16 && digits <= 4) return double(std::int16_t(value & 0xFFFF));
            // Octal up to &O177777 wraps the same way, so &O177777 gives -1.
            if (base == 8 && value <= 0xFFFF) return double(std::int16_t(value & 0xFFFF));
            return double(std::int32_t(value & 0xFFFFFFFF));
        }
    }
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        buf.push_back(char(text[i].unicode()));
        ++i;
    }
    bool seenDot = false;
    std::string mantissa;
    for (; i < n; ++i) {
        // Blanks inside the digits are skipped: "1 2.5" reads as 12.5.
        skip();
        if (i >= n) break;
        QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            mantissa.push_back(char(c.unicode()));
        } else if (c == u'.' && !seenDot) {
            seenDot = true;
            mantissa.push_back('.');
        } else {
            break;
        }
    }
    // Without a digit, as in "." or "-x", the value is 0.
    bool anyDigit = mantissa.find_first_of("0123456789") != std::string::npos;
    if (!anyDigit) return 0.0;
    buf += mantissa;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        std::string exp = "e";
        // The exponent is read with its own index, so a marker without digits after it is dropped:
        // "3e" reads as 3.
        qsizetype j = i + 1;
        while (j < n && IsBlank(text[j])) ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) exp.push_back(char(text[j++].unicode()));
        std::string digits;
        for (; j < n; ++j) {
            while (j < n && IsBlank(text[j])) ++j;
            if (j < n && text[j] >= u'0' && text[j] <= u'9') {
                digits.push_back(char(text[j].unicode()));
            } else {
                break;
            }
        }
        if (!digits.empty()) buf += exp + digits;
    }
    // A trailing point, as in "5.", is removed before parsing.
    if (buf.back() == '.') buf.pop_back();
    double d = 0.0;
    bool overflow = false;
    // Overflow, or any other failure of the parse, gives 0 rather than an error.
    if (!FromChars(buf, &d, &overflow)) return 0.0;
    return d;
}

QString NumberText::Format(double value, int precision) {
    // Zero, -0.0 included since it compares equal, always shows as "0".
    if (value == 0.0) return QStringLiteral("0");
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    char buf[64];
    auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    // A text that does not fit the buffer gives an empty string.
    if (ec != std::errc()) return QString();
    // The exponent letter is upper-cased: 1.5e+20 shows as 1.5E+20.
    for (char* p = buf; p != ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    return QString::fromLatin1(buf, ptr - buf);
}
