/*
 * Turns single cells into text or numbers, giving "" or 0 when a cell holds none of that kind, and
 * copies a row out of a record array.
 */
#include "model/RowCells.h"

#include <algorithm>

#include "model/modValidation.h"
#include "platform/RecordArray.h"

QString RowCells::Text(int column) const { return NullToString((*this)[column]); }

int16_t RowCells::Integer(int column) const { return WholeInteger((*this)[column]).value_or(0); }

int32_t RowCells::Long(int column) const { return ToLong((*this)[column]); }

double RowCells::Real(int column) const {
    bool ok = false;
    const double value = (*this)[column].ToDouble(&ok);
    return ok ? value : 0;
}

RowCells RowCells::Of(const RecordArray& rows, int row) {
    RowCells cells;
    // Columns past kMaxColumns are dropped, and cells past the array's own columns stay Empty.
    const int columns = std::min(rows.ColumnCount(), TableDescription::kMaxColumns);
    for (int column = 0; column < columns; ++column) cells[column] = rows.At(row, column);
    return cells;
}
