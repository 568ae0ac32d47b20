/*
 * Converts a label job's text into analyzer message texts in stages. ReadEjfLines splits the job
 * into entries framed by "N" and "P1". RewriteEntries runs four string rewrites over every entry
 * in a fixed order, and PackLabelLines joins the entries into messages of limited reckoned width.
 * The kCodes table serves two steps: code expansion maps a dollar code to "|" and a letter, and
 * the width count reads each letter's field width back.
 */
#include "compiler/CLabelJob.h"

#include <cctype>

namespace wvcomp {

namespace {

// One job code: its two characters, the analyzer letter it becomes and the width reckoned for that
// letter.
struct LabelCode {
    char first;
    char second;
    char letter;
    int width;
};

// Job codes ($ and two letters, all upper or all lower case) and the analyzer code they become.
constexpr LabelCode kCodes[] = {
    {'S', 'C', 's', 2},  {'M', 'I', 'm', 2},  {'H', 'R', 'h', 2},  {'D', 'D', 'a', 2},
    {'D', 'W', 'A', 9},  {'M', 'M', 'n', 2},  {'M', 'O', 'N', 9},  {'Y', 'Y', 'y', 2},
    {'Y', 'R', 'Y', 4},  {'T', 'S', 't', 8},  {'D', 'S', 'd', 8},  {'E', 'S', 'T', 38},
    {'P', 'L', 'b', 16}, {'P', 'T', 'p', 5},  {'H', 'V', 'l', 5},  {'S', 'V', 'q', 5},
    {'R', 'V', 'r', 5},  {'I', 'D', 'u', 3},  {'O', 'P', 'o', 2},  {'S', 'T', 'x', 40},
    {'E', 'E', 'B', 5},  {'E', 'F', 'C', 12}, {'E', 'T', 'D', 12}, {'E', 'C', 'E', 19},
    {'E', 'X', 'F', 19}, {'J', 'D', 'J', 2},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The code letter for a job code written exactly as listed (both upper or both lower case).
char LookupJobCode(char a, char b) {
    for (const LabelCode& code : kCodes) {
        // Mixed case such as "Sc" matches no code, so ExpandLabelCodes drops its dollar sign.
        if ((a == code.first && b == code.second) ||
            (a == Lower(code.first) && b == Lower(code.second))) {
            return code.letter;
        }
    }
    return 0;
}

}  // namespace

int CLabelJob::CodeWidth(char letter) {
    for (const LabelCode& code : kCodes) {
        if (code.letter == letter) return code.width;
    }
    return 0;
}

int CLabelJob::FirstMessageNumber(int kind) { return kind == 1 ? 80 : 100; }

bool CLabelJob::ReadEjfLines(std::string_view text, std::vector<std::string>& entries) {
    entries.clear();
    // The "N" entry counts toward the limit below, so a data line is refused once 98 are already
    // stored.
    entries.emplace_back("N");
    // As a text-mode read: Ctrl-Z ends the file, and a line's text ends at a zero byte.
    text = text.substr(0, text.find('\x1a'));
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos < n) {
        // One piece: up to the next line end, at most kLineChars characters before it.
        const std::size_t start = pos;
        while (pos < n && text[pos] != '\n' && text[pos] != '\r' &&
               pos - start < static_cast<std::size_t>(kLineChars)) {
            ++pos;
        }
        const std::size_t end = pos;
        if (pos < n && text[pos] == '\r') {
            ++pos;
            if (pos < n && text[pos] == '\n') ++pos;
        } else if (pos < n && text[pos] == '\n') {
            ++pos;
        }
        // A piece cut at kLineChars goes on in the next piece; no character is dropped.
        if (end == start || text[start] == 'F') continue;
        if (static_cast<int>(entries.size()) > kMaxDataLines) return false;
        const std::string_view piece = text.substr(start, end - start);
        entries.emplace_back(piece.substr(0, piece.find('\0')));
    }
    entries.emplace_back("P1");
    return true;
}

std::string CLabelJob::ResolveMessageRefs(std::string_view entry, const MessageLookup& lookup) {
    std::string out;
    out.reserve(entry.size());
    std::size_t i = 0;
    while (i < entry.size()) {
        // Up to three digits are read: "$M1234" looks up "123" and leaves "4" as text, and "$M"
        // without a digit is copied as it stands.
        if (entry[i] == '$' && i + 1 < entry.size() && entry[i + 1] == 'M') {
            std::size_t digits = 0;
            while (digits < 3 && i + 2 + digits < entry.size() && IsDigit(entry[i + 2 + digits])) {
                ++digits;
            }
            if (digits > 0) {
                const std::string_view number = entry.substr(i + 2, digits);
                std::optional<std::string> text = lookup ? lookup(number) : std::nullopt;
                if (text) {
                    // The number's digits and the text together keep to 81 characters.
                    out += text->substr(0, 81 - digits);
                } else {
                    out += "MESSAGE ";
                    out += number;
                }
                i += 2 + digits;
                continue;
            }
        }
        out += entry[i];
        ++i;
    }
    return out;
}

std::string CLabelJob::EscapeLabelText(std::string_view entry) {
    std::string out;
    out.reserve(entry.size() * 2);
    std::size_t i = 0;
    while (i < entry.size()) {
        const char c = entry[i];
        if (c == '"') {
            // A quote becomes \34 and each digit after it becomes a backslash and its character
            // code, so a quote followed by 5 becomes \34\53.
            out += "\\34";
            ++i;
            // Digits right after the quote are written by code, so "\34" is never read on.
            while (i < entry.size() && IsDigit(entry[i])) {
                out += '\\';
                out += std::to_string(static_cast<int>(entry[i]));
                ++i;
            }
            continue;
        }
        if (c == '\\') {
            // Backslashes are doubled, and CutWhole keeps each doubled pair together as one unit.
            out += "\\\\";
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

std::string CLabelJob::ParseLabelTextCommand(std::string_view entry) {
    if (entry.empty() || entry[0] != 'A') return std::string(entry);
    // The data part follows the seventh comma (or the last one, when there are fewer).
    std::size_t dataStart = std::string_view::npos;
    int commas = 0;
    for (std::size_t k = 0; k < entry.size() && commas < 7; ++k) {
        if (entry[k] == ',') {
            ++commas;
            dataStart = k + 1;
        }
    }
    // An "A" line with no comma also comes back unchanged.
    if (dataStart == std::string_view::npos) return std::string(entry);

    static constexpr std::string_view kOpening = "$\\\\\\34";  // $ \ \ \ 3 4
    static constexpr std::string_view kClosing = "\\\\\\34";   // \ \ \ 3 4
    const std::string_view data = entry.substr(dataStart);
    std::string out(entry.substr(0, dataStart));
    std::size_t from = 0;
    for (;;) {
        // After EscapeLabelText, a source dollar sign, backslash and quote read as the opening,
        // and a source backslash and quote read as the closing.
        const std::size_t open = data.find(kOpening, from);
        // A dollar sign before the opening makes it an escaped dollar sign: the rest stays.
        if (open == std::string_view::npos || (open > 0 && data[open - 1] == '$')) break;
        const std::size_t inner = open + kOpening.size();
        const std::size_t close = data.find(kClosing, inner);
        // An opening with no closing leaves the rest of the data unchanged.
        if (close == std::string_view::npos) break;
        out.append(data.substr(from, open - from));
        // The field is wrapped in "$$" and plain quotes, and ExpandLabelCodes later turns the "$$"
        // into a single dollar sign before the quote.
        out.append("$$\"");
        out.append(data.substr(inner, close - inner));
        out.push_back('"');
        from = close + kClosing.size();
    }
    out.append(data.substr(from));
    return out;
}

std::string CLabelJob::ExpandLabelCodes(std::string_view entry) {
    std::string out;
    out.reserve(entry.size());
    std::size_t i = 0;
    while (i < entry.size()) {
        const char c = entry[i];
        if (c != '$') {
            out += c;
            ++i;
            continue;
        }
        // Example: "$$SC" gives "$SC", while "$SC" gives "|s".
        if (i + 1 < entry.size() && entry[i + 1] == '$') {
            out += '$';
            i += 2;
            continue;
        }
        // Two characters must follow the dollar sign, so a dollar sign among the last two
        // characters is dropped.
        if (i + 2 < entry.size()) {
            const char letter = LookupJobCode(entry[i + 1], entry[i + 2]);
            if (letter != 0) {
                out += '|';
                out += letter;
                i += 3;
                continue;
            }
        }
        ++i;  // a dollar sign before anything else is dropped
    }
    return out;
}

int CLabelJob::LabelTextLength(std::string_view entry) {
    int width = 0;
    std::size_t i = 0;
    while (i < entry.size()) {
        if (entry[i] == '|' && i + 1 < entry.size()) {
            const int code = CodeWidth(entry[i + 1]);
            // A letter with no code counts 2, while "|T" counts 38.
            width += code > 0 ? code : 2;
            i += 2;
        } else {
            ++width;
            ++i;
        }
    }
    return width;
}

std::string_view CLabelJob::CutWhole(std::string_view text, std::size_t maxChars) {
    std::size_t cut = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t unit = 1;
        // Units are never split: "\\" is two characters, a backslash and its digits form one unit,
        // and "|" with its letter counts as two.
        if (text[i] == '\\' && i + 1 < text.size()) {
            if (text[i + 1] == '\\') {
                unit = 2;
            } else {
                while (i + unit < text.size() && IsDigit(text[i + unit])) ++unit;
            }
        } else if (text[i] == '|' && i + 1 < text.size()) {
            unit = 2;
        }
        // Example: "ab\34c" with maxChars 4 keeps "ab", since the three-character "\34" would end
        // at 5.
        if (i + unit > maxChars) break;
        i += unit;
        cut = i;
    }
    return text.substr(0, cut);
}

std::vector<std::string> CLabelJob::PackLabelLines(const std::vector<std::string>& entries) {
    static constexpr std::string_view kLineEnd = "\\10";
    std::vector<std::string> messages;
    std::string current;
    int width = 0;
    for (const std::string& entry : entries) {
        const int w = LabelTextLength(entry);
        // Each entry adds its width plus 3 for the line end. With width 70, an entry of width 10
        // reaches 80, so the current message is closed first.
        if (width + w >= kPackLimit) {
            if (!current.empty()) {
                messages.push_back(current);
                current.clear();
                width = 0;
            }
            // Such an entry never joins a message: it gets its own, cut to 77 characters so that
            // the line end still fits within 80.
            if (w >= kPackLimit) {
                // Too wide for any message: it goes alone, cut to the message width.
                std::string alone(CutWhole(entry, kMessageChars - kLineEnd.size()));
                alone += kLineEnd;
                messages.push_back(std::move(alone));
                continue;
            }
        }
        current += entry;
        current += kLineEnd;
        width += w + 3;
    }
    // An empty entry list gives no messages.
    if (!current.empty()) messages.push_back(current);
    return messages;
}

void CLabelJob::RewriteEntries(std::vector<std::string>& entries, const MessageLookup& lookup) {
    // Order matters: message texts are escaped with the rest of the line, EscapeLabelText produces
    // the forms ParseLabelTextCommand looks for, and the "$$" that step writes is undone last.
    for (std::string& entry : entries) entry = ResolveMessageRefs(entry, lookup);
    for (std::string& entry : entries) entry = EscapeLabelText(entry);
    for (std::string& entry : entries) entry = ParseLabelTextCommand(entry);
    for (std::string& entry : entries) entry = ExpandLabelCodes(entry);
}

}  // namespace wvcomp
