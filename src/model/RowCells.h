#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/TableDescription.h"
#include "platform/Variant.h"

class RecordArray;

// The cells of one row of a table, by record-array column (its class's col... constants): what
// an import or a compile step hands the table's AddRow, which takes each cell as its column's
// kind. A cell not set is Empty.
class RowCells {
public:
    Variant& operator[](int column) { return cells_[std::size_t(column)]; }
    const Variant& operator[](int column) const { return cells_[std::size_t(column)]; }

    // A cell as a text ("" for Empty and Null), a 16-bit whole number and a 32-bit one (0 when it
    // holds none) and a number.
    QString Text(int column) const;
    int16_t Integer(int column) const;
    int32_t Long(int column) const;
    double Real(int column) const;

    // Every cell of row `row` of `rows`, as it is.
    static RowCells Of(const RecordArray& rows, int row);

private:
    std::array<Variant, TableDescription::kMaxColumns> cells_;
};
