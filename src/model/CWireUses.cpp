/*
 * Finds where a wire name is already used across the pin, splice and component tables. Add records
 * each column to search, keeping a pointer to its rows and an optional row to leave out. Count
 * sums CountMatches over those columns, using index_ when one is given. Describe walks the same
 * columns row by row to build the refusal's cause line. The recorded RecordArrays must outlive the
 * object, because only their addresses are kept.
 */
#include "model/CWireUses.h"

#include <QStringList>

#include "model/CComponentTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

QString Cell(const RecordArray& rows, int row, int32_t column) {
    // A Null cell becomes text before trimming, so it compares as that text.
    return Trim(NullToString(rows.At(row, column)));
}

// "Pins row 1 (J1 pin 1)", "Splices row 2 (splice 2)", "Components row 3 (Wire 1)".
QString Place(CWireUses::Table table, const RecordArray& rows, int row, int32_t column) {
    switch (table) {
        case CWireUses::Table::Pins:
            return QStringLiteral("Pins row %1 (%2 pin %3)")
                .arg(row)
                .arg(Cell(rows, row, CPinTable::colConnector), Cell(rows, row, CPinTable::colPin));
        case CWireUses::Table::Splices:
            return QStringLiteral("Splices row %1 (splice %2)")
                .arg(row)
                .arg(Cell(rows, row, CSpliceTable::colNumber));
        case CWireUses::Table::Components:
            return QStringLiteral("Components row %1 (Wire %2)")
                .arg(row)
                .arg(column == CComponentTable::colWire1 ? 1 : 2);
    }
    // Reached only for a value outside the enum.
    return QString();
}

}  // namespace

CWireUses& CWireUses::Add(Table table, const RecordArray& rows, int32_t column,
                          int32_t excludeRow) {
    // Only the address of rows is kept; the array itself is not copied.
    columns_.append(Column{table, &rows, column, excludeRow});
    return *this;
}

int32_t CWireUses::Count(const QString& wire) const {
    int32_t uses = 0;
    for (const Column& c : columns_) {
        // excludeRow is passed through, so the edited row is not counted against itself.
        uses += CountMatches(index_, *c.rows, wire, c.column, std::nullopt, 0, std::nullopt, 0,
                             c.excludeRow);
    }
    return uses;
}

QString CWireUses::Describe(const QString& wire) const {
    QStringList places;
    for (const Column& c : columns_) {
        for (int row = 1; row <= c.rows->RowCount(); ++row) {
            // Rows run from 1 to RowCount. The excluded row and Null cells are skipped, and
            // trimmed text must equal wire exactly, the same test Count applies.
            if (row == c.excludeRow || c.rows->At(row, c.column).IsNull()) continue;
            if (Cell(*c.rows, row, c.column) == wire)
                places << Place(c.table, *c.rows, row, c.column);
        }
    }
    QString where = places.join(QStringLiteral(", "));
    // Three places A, B and C read "A, B and C". A single place stays as it is, and no places give
    // an empty list.
    if (places.size() > 1) {
        where = places.mid(0, places.size() - 1).join(QStringLiteral(", ")) +
                QStringLiteral(" and ") + places.last();
    }
    return QStringLiteral(
               "\"%1\" already appears in %2, and a wire has only two ends: free one "
               "of those places first, or use another wire.")
        .arg(wire, where);
}
