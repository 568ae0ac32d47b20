/*
 * Tests for the tokenizer's parts. SplitFields empties a line into a fixed array of fields,
 * splitting on runs of blanks or on commas, and reports how many it found or kTooManyFields.
 * NextToken takes one token off the front of a line and leaves the rest in place. TextLineSpans
 * finds the same line spans in raw bytes as in decoded text. FieldCount and DashToEmpty turn
 * single cells into values. ShowRecordStatus writes to the status panel of the window that follows
 * the document's announcer.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>

#include "HeadlessMainWindow.h"
#include "TestSessionDocument.h"
#include "document/modTokenizer.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"

namespace {

// One SplitFields case: `count` is the expected return value and `fields` the expected leading
// fields. Every array slot past `fields.size()` must come back empty.
struct SplitCase {
    const char* what;
    bool useComma;
    QString line;
    int count;
    QStringList fields;
};

// Lets gtest name a failing parameter by its `what` text instead of printing the struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitFieldsCase : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsCase, GivesFieldsAndConsumesTheLine) {
    const SplitCase& c = GetParam();
    QString line = c.line;
    FieldArray fields;
    // Every slot is filled with "stale" first. A slot that SplitFields forgot to clear would then
    // fail the empty-slot check below.
    fields.fill("stale");
    EXPECT_EQ(SplitFields(line, fields, c.useComma), c.count);
    // In both modes SplitFields consumes the whole line, whatever the count.
    EXPECT_TRUE(line.isEmpty());
    for (int i = 0; i < kMaxFields; ++i) {
        const QString expected = i < c.fields.size() ? c.fields[i] : QString();
        EXPECT_EQ(fields[i], expected) << "field " << i;
    }
}

// Words(3, ' ') gives "w1 w2 w3". WordList(3) gives the same words as a list, so long lines and
// their expected fields come from one pattern.
QString Words(int n, QChar separator) {
    QStringList words;
    for (int i = 1; i <= n; ++i) words << QString("w%1").arg(i);
    return words.join(separator);
}

QStringList WordList(int n) {
    QStringList words;
    for (int i = 1; i <= n; ++i) words << QString("w%1").arg(i);
    return words;
}

// In comma mode a field loses its leading blanks but keeps those before its comma ("X ,Y" gives "X
// "). The last field also loses its trailing blanks, and trailing empty fields are not counted:
// "A, B,,C," gives 4 and "A,," gives 1, yet "A,,C" keeps its middle empty field.
const SplitCase kSplitCases[] = {
    {"blank mode: two words between runs of blanks",
     false,
     "   alpha     beta  ",
     2,
     {"alpha", "beta"}},
    {"blank mode: blanks only", false, "     ", 0, {}},
    {"blank mode: empty line", false, "", 0, {}},
    {"blank mode: a tab is not a separator", false, "a\tb c", 2, {"a\tb", "c"}},
    {"blank mode: commas are ordinary characters", false, "A,B C", 2, {"A,B", "C"}},
    {"comma mode: A, B,,C,", true, "A, B,,C,", 4, {"A", "B", "", "C"}},
    {"comma mode: blanks only", true, "     ", 0, {}},
    {"comma mode: blank before a comma stays", true, "X ,Y", 2, {"X ", "Y"}},
    {"comma mode: leading comma gives empty field 0", true, ",a", 2, {"", "a"}},
    {"comma mode: blanks inside a field stay",
     true,
     " Silicon diode , x y ",
     2,
     {"Silicon diode ", "x y"}},
    {"comma mode: library line",
     true,
     "DIODE, Anode ,Cathode,Silicon diode",
     4,
     {"DIODE", "Anode ", "Cathode", "Silicon diode"}},
    {"comma mode: A,,C", true, "A,,C", 3, {"A", "", "C"}},
    {"comma mode: two commas at the end give one field", true, "A,,", 1, {"A"}},
    {"blank mode: 21 fields", false, Words(21, u' '), 21, WordList(21)},
    {"comma mode: 21 fields", true, Words(21, u','), 21, WordList(21)},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitFieldsCase, ::testing::ValuesIn(kSplitCases));

// A file's bytes are split into lines eight bytes at a time: every line end, at any place
// and across those groups, ends the line where it does in the decoded text.
TEST(Tokenizer, LinesOfBytesLieWhereTheTextsLinesDo) {
    // Spans are equal when every start and length match. The text comes from fromLatin1, so one
    // byte is one character and the offsets can be compared directly.
    const auto same = [](const std::vector<TextSpan>& a, const std::vector<TextSpan>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (a[k].start != b[k].start || a[k].length != b[k].length) return false;
        }
        return true;
    };
    // Each line ending is tried at every position of every length from 0 to 20. When length
    // exceeds 3, a second '\n' is written at length-2, wherever that lands relative to the
    // inserted ending, so pairs and neighbours of endings are covered too.
    for (const char* end : {"\r", "\n", "\r\n", "\n\r", "\r\r"}) {
        for (int length = 0; length <= 20; ++length) {
            for (int place = 0; place <= length; ++place) {
                QByteArray bytes(length, 'a');
                bytes.insert(place, end);
                if (length > 3) bytes[length - 2] = '\n';
                const QString text = QString::fromLatin1(bytes);
                EXPECT_TRUE(same(TextLineSpans(QByteArrayView(bytes)), TextLineSpans(text)))
                    << bytes.toStdString();
            }
        }
    }
    // Mixed endings: "\r\n" ends one line, not two, and the final lone "\r" ends the last line
    // without adding an empty fourth.
    const QByteArray bytes = "first line\r\nsecond\nthird and last\r";
    const std::vector<TextSpan> lines = TextLineSpans(QByteArrayView(bytes));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(bytes.mid(lines[1].start, lines[1].length), "second");
    EXPECT_EQ(bytes.mid(lines[2].start, lines[2].length), "third and last");
}

// In both modes a 22-word line returns kTooManyFields, yet the first 21 words are still stored.
TEST(Tokenizer, TwentySecondFieldFailsAndKeepsTheFirst21) {
    for (bool useComma : {false, true}) {
        QString line = Words(22, useComma ? u',' : u' ');
        FieldArray fields;
        EXPECT_EQ(SplitFields(line, fields, useComma), kTooManyFields);
        const QStringList expected = WordList(21);
        for (int i = 0; i < kMaxFields; ++i) EXPECT_EQ(fields[i], expected[i]);
    }
}

// In comma mode the token loses its leading blanks but keeps the blank before the comma. The rest
// loses its leading and trailing blanks, so "  A , B , C  " leaves "B , C". In blank mode the rest
// is trimmed the same way.
TEST(Tokenizer, NextTokenLeavesTheRest) {
    struct {
        bool useComma;
        QString line;
        QString token;
        QString rest;
    } cases[] = {
        {true, "X ,Y", "X ", "Y"},
        {true, "  A , B , C  ", "A ", "B , C"},
        {true, "only", "only", ""},
        {true, ",", "", ""},
        {false, "  first   second third ", "first", "second third"},
        {false, "single", "single", ""},
        {false, "", "", ""},
    };
    for (const auto& c : cases) {
        QString line = c.line;
        EXPECT_EQ(NextToken(line, c.useComma), c.token) << c.line.toStdString();
        EXPECT_EQ(line, c.rest) << c.line.toStdString();
    }
}

// The text is read as a number and rounded: "2.5" gives 2 and "3.5" gives 4, so halves go to the
// even neighbour. "1e3" gives 1000. Negative numbers, zero, words, trailing letters and values
// past 32 bits all give 0.
TEST(Tokenizer, FieldCount) {
    struct {
        QString text;
        qint32 expected;
    } cases[] = {
        {"-1", 0},  {"", 0},    {"word", 0},   {"0", 0},     {"3", 3},           {" 12 ", 12},
        {"2.5", 2}, {"3.5", 4}, {"1e3", 1000}, {"12abc", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldCount(c.text), c.expected) << c.text.toStdString();
}

// Only a text whose first character is '-' becomes empty. " -1", with its leading blank, and "A-1"
// stay as they are.
TEST(Tokenizer, DashToEmpty) {
    struct {
        QString text;
        QString expected;
    } cases[] = {
        {"-", ""}, {"-1", ""}, {"-abc", ""}, {"", ""}, {"A-1", "A-1"}, {"12", "12"}, {" -1", " -1"},
    };
    for (const auto& c : cases) EXPECT_EQ(DashToEmpty(c.text), c.expected) << c.text.toStdString();
}

// Clear empties the panels left by earlier tests. The label and record number go into the third
// panel as "<label> record <n>", and the first panel stays empty.
TEST(Tokenizer, ShowRecordStatusWritesLabelRecordNumberIntoPanel3) {
    HeadlessMainWindow& window = HeadlessMainWindow::Installed();
    window.Clear();
    // A document read now tells the session's windows, which follow its announcer.
    Document document(SessionAnnouncer());
    ShowRecordStatus(document, "Pin", 7);
    EXPECT_EQ(window.Panels[2], "Pin record 7");
    ShowRecordStatus(document, "Sequence", 1024);
    EXPECT_EQ(window.Panels[2], "Sequence record 1024");
    EXPECT_EQ(window.Panels[0], "");
}

}  // namespace
