// The text rules of label job conversion, one by one.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/CLabelJob.h"

using wvcomp::CLabelJob;

namespace {

// Expects ReadEjfLines to succeed; a failure still returns whatever entries were filled, but it
// marks the test failed.
std::vector<std::string> Read(const std::string& text) {
    std::vector<std::string> entries;
    EXPECT_TRUE(CLabelJob::ReadEjfLines(text, entries));
    return entries;
}

// Lines B0..B(count-1), each ended by CRLF. None is empty or starts with F, so every one counts as
// a data line.
std::string DataLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "B" + std::to_string(i) + "\r\n";
    return text;
}

// Copies the map into the lookup. Keys are the digits exactly as typed, so "05" never finds "5",
// and an absent key yields nullopt.
CLabelJob::MessageLookup Messages(std::map<std::string, std::string> table) {
    return [table](std::string_view digits) -> std::optional<std::string> {
        auto it = table.find(std::string(digits));
        if (it == table.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

// The reader always brackets the entries with N first and P1 last.
TEST(LabelJobRead, EmptyJobHoldsOnlyTheFrame) {
    EXPECT_EQ(Read(""), (std::vector<std::string>{"N", "P1"}));
}

// CRLF, LF and a lone CR each end a line, and the final unterminated line is still kept. Empty
// lines and lines starting with F are dropped.
TEST(LabelJobRead, SkipsEmptyAndFLinesAcceptsEveryLineEnd) {
    EXPECT_EQ(Read("A1\r\n\r\nFxyz\nB2\rC3\n\nD4"),
              (std::vector<std::string>{"N", "A1", "B2", "C3", "D4", "P1"}));
}

TEST(LabelJobRead, CtrlZEndsTheFileAndAZeroByteEndsALine) {
    using namespace std::string_literals;
    // The Ctrl-Z line ends reading, so C3 never appears.
    EXPECT_EQ(Read("A1\r\nB2\r\n\x1a\r\nC3\r\n"s),
              (std::vector<std::string>{"N", "A1", "B2", "P1"}));
    // A zero byte cuts the rest of its line, so A1\0xyz gives A1. A line holding only a zero byte
    // yields an empty entry that is kept, unlike a truly empty line.
    EXPECT_EQ(Read("A1\0xyz\r\n\0\r\n"s), (std::vector<std::string>{"N", "A1", "", "P1"}));
}

TEST(LabelJobRead, NinetyEightDataLinesFitNinetyNineDoNot) {
    std::vector<std::string> entries;
    ASSERT_TRUE(CLabelJob::ReadEjfLines(DataLines(98), entries));
    // 98 data lines plus N and P1 give 100 entries. Index 98 holds B97 because N sits at index 0.
    EXPECT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries[98], "B97");
    EXPECT_EQ(entries.back(), "P1");
    // The same vector is reused; a refusal returns false.
    EXPECT_FALSE(CLabelJob::ReadEjfLines(DataLines(99), entries));
    // Skipped lines do not count.
    EXPECT_TRUE(CLabelJob::ReadEjfLines(DataLines(98) + "F\r\n\r\nF2\r\n", entries));
}

TEST(LabelJobRead, LongLineGoesOnInPiecesOfEightyWithoutLosingACharacter) {
    std::string line;
    for (int i = 0; i < 200; ++i) line += static_cast<char>('a' + i % 26);
    const auto entries = Read(line + "\r\nZ\r\n");
    // The 200 characters split into 80 + 80 + 40. With N, Z and P1 that makes 6 entries.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1], line.substr(0, 80));
    EXPECT_EQ(entries[2], line.substr(80, 80));
    EXPECT_EQ(entries[3], line.substr(160));
    EXPECT_EQ(entries[4], "Z");
    // Exactly 80 characters and the line end make one entry.
    EXPECT_EQ(Read(line.substr(0, 80) + "\r\nZ").size(), 4u);
}

TEST(LabelJobText, MessageReferences) {
    const auto lookup = Messages({{"12", "Hello"}, {"120", "Wrong"}, {"5", "Five"}});
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"x$M12y", "xHelloy"},  {"$M13", "MESSAGE 13"},
        {"$M05", "MESSAGE 05"},  // digits as typed: 05 is not message 5
        {"$M1205", "Wrong5"},    // at most three digits
        {"$Mx $M", "$Mx $M"},    // no digit: unchanged
        {"$m12", "$m12"},        // only a capital M
        {"$$M12", "$Hello"},
    };
    for (const Case& c : cases) {
        // Each case is checked on its own, with the input named on failure.
        EXPECT_EQ(CLabelJob::ResolveMessageRefs(c.in, lookup), c.out) << c.in;
    }
    // The digits and the text together keep to 81 characters.
    const auto longText = Messages({{"7", std::string(100, 'q')}});
    // One digit plus 80 characters of text is 81, so the 100-character text is cut to 80.
    EXPECT_EQ(CLabelJob::ResolveMessageRefs("$M7", longText), std::string(80, 'q'));
}

TEST(LabelJobText, Escapes) {
    // A quote becomes \34, and each digit in the run right after a quote becomes its character
    // code: 1 gives \49 and 2 gives \50. A digit with no quote before it, as in "plain 1", stays
    // as is.
    EXPECT_EQ(CLabelJob::EscapeLabelText("a\"12b"), "a\\34\\49\\50b");
    EXPECT_EQ(CLabelJob::EscapeLabelText("\"x1"), "\\34x1");
    // A single backslash is doubled, so c:\d becomes c:\\d.
    EXPECT_EQ(CLabelJob::EscapeLabelText("c:\\d"), "c:\\\\d");
    EXPECT_EQ(CLabelJob::EscapeLabelText("plain 1"), "plain 1");
}

TEST(LabelJobText, QuotedFieldsOfALines) {
    // In job terms: A...,$\"field\" keeps the field in plain quotes after the dollar sign.
    const std::string job = "A1,2,3,4,5,6,7,$\\\"ab\\\" and $\\\"cd\\\"";
    // Escaping first doubles the job's backslashes and turns its quotes into \34. Parsing then
    // turns each $\"...\" field back into $$ and plain quotes, and expansion reduces $$ to $.
    const std::string escaped = CLabelJob::EscapeLabelText(job);
    const std::string parsed = CLabelJob::ParseLabelTextCommand(escaped);
    EXPECT_EQ(parsed, "A1,2,3,4,5,6,7,$$\"ab\" and $$\"cd\"");
    EXPECT_EQ(CLabelJob::ExpandLabelCodes(parsed), "A1,2,3,4,5,6,7,$\"ab\" and $\"cd\"");

    // Only the data part after the seventh comma is rewritten.
    const std::string early = CLabelJob::EscapeLabelText("A$\\\"x\\\",2,3,4,5,6,7,y");
    EXPECT_EQ(CLabelJob::ParseLabelTextCommand(early), early);
    // Fewer than seven commas: after the last one.
    EXPECT_EQ(CLabelJob::ParseLabelTextCommand(CLabelJob::EscapeLabelText("A,$\\\"q\\\"")),
              "A,$$\"q\"");
    // Not an A line, an escaped dollar sign before the field, or no closing: unchanged.
    const std::string other = CLabelJob::EscapeLabelText("B1,2,3,4,5,6,7,$\\\"x\\\"");
    EXPECT_EQ(CLabelJob::ParseLabelTextCommand(other), other);
    const std::string dollar = CLabelJob::EscapeLabelText("A1,2,3,4,5,6,7,$$\\\"x\\\"");
    EXPECT_EQ(CLabelJob::ParseLabelTextCommand(dollar), dollar);
    const std::string open = CLabelJob::EscapeLabelText("A1,2,3,4,5,6,7,$\\\"x");
    EXPECT_EQ(CLabelJob::ParseLabelTextCommand(open), open);
}

TEST(LabelJobText, DollarCodes) {
    struct Code {
        const char* job;
        char letter;
        int width;
    };
    const Code codes[] = {
        {"SC", 's', 2}, {"MI", 'm', 2},  {"HR", 'h', 2},  {"DD", 'a', 2},  {"DW", 'A', 9},
        {"MM", 'n', 2}, {"MO", 'N', 9},  {"YY", 'y', 2},  {"YR", 'Y', 4},  {"TS", 't', 8},
        {"DS", 'd', 8}, {"ES", 'T', 38}, {"PL", 'b', 16}, {"PT", 'p', 5},  {"HV", 'l', 5},
        {"SV", 'q', 5}, {"RV", 'r', 5},  {"ID", 'u', 3},  {"OP", 'o', 2},  {"ST", 'x', 40},
        {"EE", 'B', 5}, {"EF", 'C', 12}, {"ET", 'D', 12}, {"EC", 'E', 19}, {"EX", 'F', 19},
        {"JD", 'J', 2},
    };
    // Each code must expand in upper case and in all lower case. The resulting pair must then
    // reckon the fixed width, for example $ST gives |x, which counts 40.
    for (const Code& code : codes) {
        const std::string expected = std::string("|") + code.letter;
        std::string upper = std::string("$") + code.job;
        std::string lower = upper;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(CLabelJob::ExpandLabelCodes(upper), expected) << upper;
        EXPECT_EQ(CLabelJob::ExpandLabelCodes(lower), expected) << lower;
        EXPECT_EQ(CLabelJob::LabelTextLength(expected), code.width) << upper;
    }
    EXPECT_EQ(CLabelJob::ExpandLabelCodes("a$$b"), "a$b");
    // A dollar sign before anything that is not a code is dropped, and so is a trailing one. Mixed
    // case such as $Ds is not a code.
    EXPECT_EQ(CLabelJob::ExpandLabelCodes("$QQ"), "QQ");
    EXPECT_EQ(CLabelJob::ExpandLabelCodes("$Ds"), "Ds");
    EXPECT_EQ(CLabelJob::ExpandLabelCodes("$$DS"), "$DS");
    EXPECT_EQ(CLabelJob::ExpandLabelCodes("x$"), "x");
}

TEST(LabelJobText, ReckonedWidth) {
    EXPECT_EQ(CLabelJob::LabelTextLength(""), 0);
    EXPECT_EQ(CLabelJob::LabelTextLength("abc"), 3);
    // Plain characters count 1 each and |x counts 40, so 1 + 40 + 1 = 42.
    EXPECT_EQ(CLabelJob::LabelTextLength("a|xb"), 42);
    EXPECT_EQ(CLabelJob::LabelTextLength("|Z"), 2);  // not a code: still a pair
    // An escape counts its three written characters.
    EXPECT_EQ(CLabelJob::LabelTextLength("\\34"), 3);
}

TEST(LabelJobPack, EmptyJobIsOneMessage) {
    // Every entry gets \10 appended, and entries are joined in order into one message.
    EXPECT_EQ(CLabelJob::PackLabelLines({"N", "P1"}), (std::vector<std::string>{"N\\10P1\\10"}));
}

TEST(LabelJobPack, ClosesAMessageBeforeTheWidthReachesTheLimit) {
    // 1 + 3, then 70 + 3 = 77; the next entry of width 1 would make 78.
    const std::string wide(70, 'w');
    const auto messages = CLabelJob::PackLabelLines({"N", wide, "x", "P1"});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "N\\10" + wide + "\\10");
    EXPECT_EQ(messages[1], "x\\10P1\\10");
    // Checks the written length of every message, not only the reckoned width.
    for (const auto& m : messages) EXPECT_LE(m.size(), 80u);
}

TEST(LabelJobPack, AnEntryTooWideForAnyMessageGoesAloneAndNeverLoops) {
    const std::string huge(100, 'h');
    // The 100-character entry is cut to 77 characters plus \10 (80 in all), and the remaining 23
    // characters do not appear in any message. |x|x is only four characters long but reckons 80,
    // so it takes a message of its own without being cut.
    const auto messages = CLabelJob::PackLabelLines({"N", huge, "|x|x", "P1"});
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "N\\10");
    EXPECT_EQ(messages[1], std::string(77, 'h') + "\\10");
    EXPECT_EQ(messages[2], "|x|x\\10");  // reckoned 80, four characters
    EXPECT_EQ(messages[3], "P1\\10");
}

TEST(LabelJobPack, CutsOnlyBetweenWholeEscapes) {
    // 76 characters, then an escape that would straddle the cut at 77.
    const std::string entry = std::string(76, 'a') + "\\34" + std::string(10, 'b');
    const auto messages = CLabelJob::PackLabelLines({entry});
    ASSERT_EQ(messages.size(), 1u);
    // Cutting at 77 would split \34, so the cut falls after the 76 a's, and nothing after it
    // appears.
    EXPECT_EQ(messages[0], std::string(76, 'a') + "\\10");
    // CutWhole never splits a |x pair or an escaped backslash, so the result can be shorter than
    // the limit.
    EXPECT_EQ(CLabelJob::CutWhole("ab|x", 3), "ab");
    EXPECT_EQ(CLabelJob::CutWhole("a\\\\b", 2), "a");
}

TEST(LabelJobPack, RewritingRunsEachStepOverTheWholeTable) {
    // A message text holding a quote and a code is escaped and expanded like job text.
    std::vector<std::string> entries{"N", "T$M3", "$ds \"1", "P1"};
    // T$M3 resolves to T=$ST, which expands to T=|x. $ds "1 escapes to $ds \34\49 and then expands
    // to |d \34\49.
    CLabelJob::RewriteEntries(entries, Messages({{"3", "=$ST"}}));
    EXPECT_EQ(entries, (std::vector<std::string>{"N", "T=|x", "|d \\34\\49", "P1"}));
}

TEST(LabelJobNumbers, KindSelectsTheFirstNumber) {
    EXPECT_EQ(CLabelJob::FirstMessageNumber(1), 80);
    EXPECT_EQ(CLabelJob::FirstMessageNumber(2), 100);
    // Only kind 1 starts at 80; the other kinds shown start at 100.
    EXPECT_EQ(CLabelJob::FirstMessageNumber(0), 100);
}
