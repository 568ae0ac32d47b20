#pragma once

#include <QString>
#include <cstdint>

#include "model/modValidation.h"
#include "platform/Expected.h"
#include "platform/RecordArray.h"
#include "platform/Variant.h"

class CNetList;
class CTable;

// Reads the cells of one table row for the compile run's feed; a cell that does not convert
// fails the feed naming the table, the row and the column as its window shows them, and what the
// cell holds. The failure is thrown inside the feed's walk over the rows, and the feed's border
// (CompileTableFeed) catches it and answers it.
class CompileRowReader {
public:
    CompileRowReader(const QString& place, const RecordArray& grid, int row)
        : place_(place), grid_(grid), row_(row) {}

    // Where a table's rows are, as the user finds them: its window's caption and its netlist.
    static QString TablePlace(const CTable& table, const CNetList& netlist);
    // The name of a conversion's failure, as the old runtime named it.
    static QString ErrorName(VariantError error);
    // A failed call outside a table row (a library entry) with its place added to its words.
    static Failure Placed(const Failure& e, const QString& place);

    QString Text(int column) const { return NullToString(grid_.At(row_, column)); }
    const Variant& Cell(int column) const { return grid_.At(row_, column); }
    int32_t Long(int column, const char* caption) const {
        return Convert(column, caption, &Variant::ToLong);
    }
    float Single(int column, const char* caption) const {
        return Convert(column, caption, &Variant::ToSingle);
    }
    [[noreturn]] void Fail(int column, const char* caption, const QString& what,
                           const QString& cause) const;
    // A failed call with this row's place added to its words.
    Failure Placed(const Failure& e) const;

private:
    template <class T>
    T Convert(int column, const char* caption, T (Variant::*convert)(VariantError*) const) const {
        VariantError error = VariantError::None;
        const T value = (grid_.At(row_, column).*convert)(&error);
        if (error != VariantError::None) FailConversion(column, caption, error);
        return value;
    }
    [[noreturn]] void FailConversion(int column, const char* caption, VariantError error) const;

    QString place_;
    const RecordArray& grid_;
    int row_;
};
