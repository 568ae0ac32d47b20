#pragma once

// Text helpers of the compiler control: the trimmed copy into a field, the classic leading
// integer reading, case-blind comparison and printf-style formatting into a string.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wvcomp {

// The white space that the trimmed copy and the word splitters skip.
bool IsBlankChar(char c);

// Trims leading and trailing white space, then keeps at most `width` characters.
std::string TrimmedCopy(std::string_view text, size_t width);

// Reads a leading decimal integer: leading blanks and a sign allowed, stops at the first
// non-digit, 0 when there is none. Saturates at the 32-bit limits instead of overflowing.
int32_t LeadingInt(std::string_view text);

// Upper case of the 7-bit letters only (the C locale).
std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Removes trailing white space.
std::string TrimRight(std::string_view text);

// Splits at runs of white space (blank, tab, CR, LF, VT, FF); at most maxWords words
// (0 = all).
std::vector<std::string> SplitWords(std::string_view text, size_t maxWords = 0);

// printf-style formatting into a string of any length.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%d-%03d" of a test point given as board * 128 + point.
std::string PointText(int point);

// Reads a point text back: a single leading "-" is skipped; the number at the start, and when
// the rest holds a "-", that number * 128 plus the number after the first "-".
int32_t ParsePointText(std::string_view text);

// A file's name (the system's bytes, UTF-8) in the analyzer's code page (Windows-1252): a
// letter it lacks as '?'; bytes that are no UTF-8 are kept as they are.
std::string NameToCodePage(std::string_view name);

}  // namespace wvcomp
