#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The clipboard text of copied table rows: "$CopyData", the source window's TableIndex, the
// number N of values (rows times values per row), the N values row after row, and two empty
// fields, joined by "~" without any escaping: "$CopyData~7~4~A~B~C~D~~". The table windows
// make it (as CopyBuffer, its fields) and read it back; the Edit menu joins and splits it.
class CopyDataText {
public:
    // The fields of `count` values copied from the window of table `tableIndex`; `addValues`
    // appends the values to the fields it is given, where they stay (no second copy).
    static QStringList Make(int tableIndex, qsizetype count,
                            const std::function<void(QStringList&)>& addValues);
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
    // The table of a split text, and its count of values (0 for fields that hold none).
    static int TableIndexOf(const QStringList& buffer) { return buffer.at(1).toInt(); }
    static int CountOf(const QStringList& buffer) {
        return buffer.size() > kFirstValue - 1 ? buffer.at(kFirstValue - 1).toInt() : 0;
    }
    // Whether two buffers hold the same table's rows, value for value (what follows the values
    // is left out).
    static bool SameRows(const QStringList& a, const QStringList& b);
    // Value `index` (from 0) of the fields; "" past their end.
    static QString ValueAt(const QStringList& buffer, int index) {
        const qsizetype at = qsizetype(kFirstValue) + index;
        return at < buffer.size() ? buffer.at(at) : QString();
    }

    static constexpr QChar kSeparator = QLatin1Char('~');
    // The field of the first value, after the tag, the table and the count.
    static constexpr int kFirstValue = 3;
};
