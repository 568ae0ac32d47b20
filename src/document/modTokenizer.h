#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

class Document;

// The line tokenizer of the old text files (legacy import, blank mode) and of the VORN.DEV and
// VORN.MAC loaders (comma mode). Only the blank (space) is trimmed, never tabs.

// A line holds at most this many fields.
constexpr int kMaxFields = 21;
using FieldArray = std::array<QString, kMaxFields>;
// SplitFields' answer for a line with a 22nd field.
constexpr int kTooManyFields = -1;

// The first token of the line; the line becomes the rest. The delimiter is the comma when
// useComma is set, else the blank. In comma mode blanks before the comma stay in the token.
QString NextToken(QString& line, bool useComma);

// Empties all 21 fields, then fills them with the line's tokens and answers their number; the
// line is consumed. A 22nd field answers kTooManyFields, with the first 21 fields kept.
// Blank mode: runs of blanks separate like one, a blank line gives 0 fields. Comma mode: an
// empty text between two commas is an empty field, a trailing comma adds none.
int SplitFields(QString& line, FieldArray& fields, bool useComma);

// The number in the text (nearest whole number, halves to even) when above 0, else 0.
qint32 FieldCount(const QString& text);

// The lines of a text file: CR LF, LF and CR each end a line; a final line end adds no empty
// line, so an empty text has no lines.
QStringList SplitTextLines(const QString& text);

// A run of characters (or bytes) of a text: where it starts and how long it is.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where each line of a text lies (the same lines as SplitTextLines), for a reader of a large
// file that looks at its lines in place instead of making a text of each; of a file's bytes
// likewise, before they are decoded.
std::vector<TextSpan> TextLineSpans(QStringView text);
std::vector<TextSpan> TextLineSpans(QByteArrayView bytes);
// The line of `bytes` that starts at `from` (before their end), in place, and `from` moved on to
// where the next line starts: line after line, the lines of TextLineSpans.
QByteArrayView NextTextLine(QByteArrayView bytes, qsizetype& from);

// The text as a 16-bit whole number: a fraction goes to the nearest, a half to the even one.
// False for an empty text, a text that is no number, or a number out of range.
bool WholeNumber(const QString& text, qint16& value);

// Empty when the text begins with "-", else the text.
QString DashToEmpty(const QString& text);

// Writes label + " record " + n into the status bar's message panel (SetStatusText) of the
// document being read.
void ShowRecordStatus(Document& document, const QString& label, qint32 n);
