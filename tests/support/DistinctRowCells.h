#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/CFixtureTable.h"
#include "model/CTable.h"
#include "model/RowCells.h"
#include "model/TableDescription.h"
#include "platform/RecordArray.h"
#include "platform/Variant.h"

// Rows with a value of their own in every column, for the tests that follow a row through a path
// that builds or copies rows (a document's save and open, a PID file, an old archive's members,
// the macro merge, the sequential build's rewrite). The columns come from the table kind's
// description, so a column added there is followed as well: one a path loses or moves shows as
// a column that no longer holds its value.
namespace distinctrow {

// Whether the column holds a number: a numeric field in the document, or the row's place (its
// sequence number and netlist).
inline bool HoldsNumber(const CTable& table, const TableColumn& column) {
    return column.fieldKind == 'h' || column.fieldKind == 'i' || column.fieldKind == 'd' ||
           column.column == table.SequenceColumn() || column.column == table.NetlistColumn();
}

// The value handed to column `column` of row `row` (from 1): a number or a name that no other
// column or row of the table holds; a fixture's test point in its canonical form.
inline Variant HandedCell(const CTable& table, const TableColumn& column, int row) {
    const int kind = int(table.Description().kind);
    if (table.Description().kind == TableKind::Fixture &&
        column.column == CFixtureTable::colTestPoint) {
        return Variant(QStringLiteral("%1-%2").arg(row).arg(kind * 7 + 3, 3, 10, QLatin1Char('0')));
    }
    if (HoldsNumber(table, column)) {
        return Variant(int16_t(100 + row * 10 + column.column));
    }
    return Variant(QStringLiteral("K%1R%2C%3").arg(kind).arg(row).arg(column.column));
}

// Fills rows 1..rows of `table` (sized to them) through its AddRow with the handed values.
inline void Fill(CTable& table, int rows) {
    table.ReDimGrid(int16_t(rows), table.gridColumns);
    for (int row = 1; row <= rows; ++row) {
        RowCells cells;
        for (const TableColumn& column : table.Description().columns) {
            cells[column.column] = HandedCell(table, column, row);
        }
        table.AddRow(int16_t(row), cells);
    }
}

// The text of a cell ("" for Empty and Null).
inline QString CellText(const RecordArray& rows, int row, int column) {
    const Variant& cell = rows.At(row, column);
    return cell.IsEmpty() || cell.IsNull() ? QString() : cell.ToString();
}

// Every cell of `rows` as its text, by row and column.
using Kept = std::vector<QStringList>;
inline Kept Cells(const RecordArray& rows) {
    Kept kept;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows.ColumnCount(); ++column) {
            cells << CellText(rows, row, column);
        }
        kept.push_back(cells);
    }
    return kept;
}
inline Kept Cells(const CTable& table) { return Cells(table.gridarray); }

// Of the columns of table kind `kind` a path carries, those whose cells differ between `before`
// and `rows` now, a line each, "row R Heading (column): before -> now"; a row count that differs
// is said too; "" when none does. The carried cells of a row of `before` must be told apart (else a
// moved cell would go unseen): a value two of them share is said as well.
inline std::string Lost(const Kept& before, const TableDescription& kind, const RecordArray& rows,
                        const std::function<bool(const TableColumn&)>& carried) {
    QStringList lost;
    if (std::none_of(kind.columns.begin(), kind.columns.end(), carried)) return {};
    const Kept now = Cells(rows);
    if (now.size() != before.size()) {
        lost << QStringLiteral("%1 rows, not %2").arg(now.size()).arg(before.size());
        return lost.join(u'\n').toStdString();
    }
    for (std::size_t row = 0; row < before.size(); ++row) {
        QStringList seen;
        for (const TableColumn& column : kind.columns) {
            if (!carried(column)) continue;
            const QString was = before[row].value(column.column);
            const QString is = now[row].value(column.column);
            const QString name = QStringLiteral("row %1 %2 (%3)")
                                     .arg(row + 1)
                                     .arg(column.heading.trimmed())
                                     .arg(column.column);
            if (!was.isEmpty() && seen.contains(was)) {
                lost << name + QStringLiteral(" not told apart");
            }
            seen << was;
            if (was != is) lost << name + QStringLiteral(": ") + was + QStringLiteral(" -> ") + is;
        }
    }
    return lost.join(u'\n').toStdString();
}
inline std::string Lost(const Kept& before, const CTable& table,
                        const std::function<bool(const TableColumn&)>& carried) {
    return Lost(before, table.Description(), table.gridarray, carried);
}

}  // namespace distinctrow
