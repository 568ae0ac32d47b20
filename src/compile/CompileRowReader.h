#pragma once

#include <QString>
#include <cstdint>

#include "compile/CompilerFacade.h"
#include "model/modValidation.h"
#include "platform/RecordArray.h"
#include "platform/Variant.h"

class CNetList;
class CTable;

// Reads the cells of one table row for the compile run; a cell that does not convert fails the
// run naming the table, the row and the column as its window shows them, and what the cell
// holds.
class CompileRowReader {
public:
    CompileRowReader(const QString& place, const RecordArray& grid, int row)
        : place_(place), grid_(grid), row_(row) {}

    // Where a table's rows are, as the user finds them: its window's caption and its netlist.
    static QString TablePlace(const CTable& table, const CNetList& netlist);
    // The name of a conversion's failure, as the old runtime named it.
    static QString ErrorName(VariantError error);
    // Adds the place of a failed call outside a table row (a library entry) to its description.
    [[noreturn]] static void Rethrow(const CompileRunError& e, const QString& place);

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
    // Adds this row's place to the description of a failed call.
    [[noreturn]] void Rethrow(const CompileRunError& e) const;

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
