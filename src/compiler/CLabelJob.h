#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wvcomp {

// Turns one label-printer job (EJF text) into analyzer message texts.
// The text rules are kept free of the control so they can be checked one by one;
// the control's DoCLabel feeds the file and takes the packed messages.
class CLabelJob {
public:
    // Entry 0 is "N" and the last entry "P1", so 98 data lines fit in 100 entries.
    static constexpr int kMaxEntries = 100;
    static constexpr int kMaxDataLines = kMaxEntries - 2;
    // A job line is read in pieces of at most this many characters.
    static constexpr int kLineChars = 80;
    // A message is closed once its reckoned width would reach this.
    static constexpr int kPackLimit = 78;
    // Longest message text the analyzer takes.
    static constexpr int kMessageChars = 80;
    // Every conversion fills at least this many message numbers.
    static constexpr int kMinMessages = 20;

    // Text of the first message numbered as typed, or nothing when there is none.
    using MessageLookup = std::function<std::optional<std::string>(std::string_view digits)>;

    // Splits the job text into the label line table. Returns false when the job holds more
    // than kMaxDataLines data lines. Accepts LF, CR LF and CR line ends.
    static bool ReadEjfLines(std::string_view text, std::vector<std::string>& entries);

    // "$M" and one to three digits become the message text, or "MESSAGE " and the digits.
    static std::string ResolveMessageRefs(std::string_view entry, const MessageLookup& lookup);

    // Quotes, the digits right after a quote, and backslashes in the analyzer's notation.
    static std::string EscapeLabelText(std::string_view entry);

    // On "A" lines, a dollar sign before a backslash-quoted field keeps the field quoted.
    static std::string ParseLabelTextCommand(std::string_view entry);

    // "$$" becomes "$", "$" and a known code becomes "|" and its letter, any other "$" is dropped.
    static std::string ExpandLabelCodes(std::string_view entry);

    // Width the analyzer will print for the entry ("|" codes count their field width).
    static int LabelTextLength(std::string_view entry);

    // Packs the entries, each followed by "\10", into messages of limited width.
    static std::vector<std::string> PackLabelLines(const std::vector<std::string>& entries);

    // Runs the four rewriting steps over the whole table, one step after the other.
    static void RewriteEntries(std::vector<std::string>& entries, const MessageLookup& lookup);

    // 80 for kind 1 (PLABEL), 100 for any other kind (PLABEL2).
    static int FirstMessageNumber(int kind);

    // Reckoned width of the code letter after "|", or 0 when the letter is no code.
    static int CodeWidth(char letter);

    // The longest prefix of at most maxChars characters that splits no "\ddd", "\\" or "|x".
    static std::string_view CutWhole(std::string_view text, std::size_t maxChars);
};

}  // namespace wvcomp
