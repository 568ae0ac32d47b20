/*
 * Text routines the compiler applies to argument strings: trimming into fixed field widths,
 * reading saturated leading integers, ASCII-only case folding, word splitting, printf-style
 * formatting, test points to and from their "board-point" text, and UTF-8 names to single
 * code-page bytes. Trimming, integer reading and word splitting all use IsBlankChar, so they agree
 * on what counts as a gap.
 */
#include "compiler/CompileText.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

namespace wvcomp {

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string TrimmedCopy(std::string_view text, size_t width) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && IsBlankChar(text[b])) ++b;
    while (e > b && IsBlankChar(text[e - 1])) --e;
    std::string out(text.substr(b, e - b));
    // The cut comes after trimming, so with width 5 the text "  ABCDEFG " becomes "ABCDE".
    if (out.size() > width) out.resize(width);
    return out;
}

int32_t LeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlankChar(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // The accumulator is capped at 2^31 rather than 2^31-1 so that "-2147483648" still reads
    // exactly. A positive text that reaches the cap is pulled back to the int32 maximum below:
    // "99999999999" gives 2147483647.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
        ++i;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string TrimRight(std::string_view text) {
    size_t e = text.size();
    while (e > 0 && IsBlankChar(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::vector<std::string> SplitWords(std::string_view text, size_t maxWords) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlankChar(text[i])) ++i;
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && !IsBlankChar(text[i])) ++i;
        words.emplace_back(text.substr(start, i - start));
        // With maxWords 2 the text " a b c " yields only "a" and "b"; the scan stops there.
        if (maxWords != 0 && words.size() >= maxWords) break;
    }
    return words;
}

std::string StrFormat(const char* format, ...) {
    // One pass into a buffer on the stack for the usual short text; a second only when longer.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf consumes its va_list, so it runs on a copy and keeps the original usable
    // for the second, longer pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string out;
    // n counts characters without the terminator; a negative n (encoding error) or an empty result
    // leaves out empty.
    if (n > 0 && static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

std::string PointText(int point) {
    // The analyzer's 2048 points from a table made once; anything else is formatted.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> texts;
        texts.reserve(2048);
        // Point 300 is board 300 / 128 = 2 and point 300 % 128 = 44, so its text is "2-044".
        for (int p = 0; p < 2048; ++p) texts.push_back(StrFormat("%d-%03d", p / 128, p % 128));
        return texts;
    }();
    if (point >= 0 && point < 2048) return table[static_cast<size_t>(point)];
    return StrFormat("%d-%03d", point / 128, point % 128);
}

int32_t ParsePointText(std::string_view text) {
    // Only a single leading "-" is dropped, so "-2-044" reads like "2-044".
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    int32_t value = LeadingInt(text);
    // For "2-044" the first dash is at index 1, so the value is 2 * 128 + 44 = 300, the inverse of
    // PointText. Without a dash the plain number is kept, so "300" also gives 300.
    size_t dash = text.find('-');
    if (dash != std::string_view::npos) {
        int64_t v = int64_t{value} * 128 + LeadingInt(text.substr(dash + 1));
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    return value;
}

namespace {

// The code page's byte for a character; '?' when it has none.
char CodePageByte(uint32_t code) {
    // The letters of 0x80 to 0x9F (0: none), which Latin-1 leaves to control characters.
    static constexpr uint16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // The upper half of Latin-1 matches the code page, so these code points become their own byte
    // value.
    if (code >= 0xA0 && code <= 0xFF) return static_cast<char>(code);
    for (uint32_t i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == code) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string NameToCodePage(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte fixes the length: 0xF0 and up means four bytes, 0xE0 three, 0xC2 two;
        // ASCII and 0x80 to 0xC1 count as single bytes.
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        bool sequence = length > 1 && lead < 0xF5 && i + length <= name.size();
        // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For "é" as C3 A9 this gives (0x03 << 6) | 0x29 = 0xE9, which is written as the
        // byte 0xE9.
        uint32_t code = lead & (0x7F >> length);
        for (size_t k = 1; sequence && k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            sequence = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!sequence) {
            // A byte that starts no complete sequence is copied unchanged, and the scan advances
            // by one byte, so each following byte is judged on its own.
            out += name[i++];
            continue;
        }
        out += CodePageByte(code);
        i += length;
    }
    return out;
}

}  // namespace wvcomp
