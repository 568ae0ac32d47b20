#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The clipboard text of copied table rows: "$CopyData", the source window's TableIndex, the
// number N of values (rows times values per row), the N values row after row, and two empty
// fields, joined by "~" without any escaping: "$CopyData~7~4~A~B~C~D~~".
class CopyDataText {
public:
    // Whether the text's first field is exactly "$CopyData".
    static bool IsCopyData(const QString& text);
    // CopyBuffer joined into the clipboard text.
    static QString Join(const QStringList& buffer);
    // The text split back into CopyBuffer for a table of `valuesPerRow` values a row: at most
    // N + 4 fields, the last taking the rest of the text. Nothing for a malformed text: no
    // "$CopyData" field, fewer than three fields, a table or count that is no number, a table
    // beyond 16 bits, a negative count, one that is no whole number of rows or more than 32,767
    // rows, or more values announced than the text holds.
    static std::optional<QStringList> Split(const QString& text, int valuesPerRow);
    // The table of a split text, and its count of values.
    static int TableIndexOf(const QStringList& buffer) { return buffer.at(1).toInt(); }
    static int CountOf(const QStringList& buffer) { return buffer.at(2).toInt(); }

    static constexpr QChar kSeparator = QLatin1Char('~');
};
