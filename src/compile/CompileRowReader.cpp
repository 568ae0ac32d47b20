/*
 * Turns a failed cell conversion or call of the compile feed into a Failure that names where it
 * happened. Fail throws the message built from the table's place, the row, the column caption, the
 * cell's text and a cause. The two Placed overloads add a place to a failure only once, so one
 * that crosses several borders is not tagged again.
 */
#include "compile/CompileRowReader.h"

#include "model/CNetList.h"
#include "model/CTable.h"

namespace {

// What a cell that does not convert holds, in the user's words.
QString ConversionCause(VariantError error) {
    // Any error other than Overflow and Null is reported as text that is not a number.
    switch (error) {
        case VariantError::Overflow:
            return QStringLiteral("is out of range");
        case VariantError::InvalidUseOfNull:
            return QStringLiteral("is empty");
        default:
            return QStringLiteral("is not a number");
    }
}

}  // namespace

QString CompileRowReader::TablePlace(const CTable& table, const CNetList& netlist) {
    return QStringLiteral("the %1 table of netlist %2").arg(table.Caption(), netlist.NetlistName());
}

QString CompileRowReader::ErrorName(VariantError error) {
    switch (error) {
        case VariantError::Overflow:
            return QStringLiteral("Overflow");
        case VariantError::InvalidUseOfNull:
            return QStringLiteral("Invalid use of Null");
        default:
            return QStringLiteral("Type mismatch");
    }
}

Failure CompileRowReader::Placed(const Failure& e, const QString& place) {
    // A message that already holds ", row " names its place, so it comes back unchanged with its
    // code.
    if (e.Message().contains(QLatin1String(", row "))) return e;
    return Failure::Said(QStringLiteral("%1 (%2)").arg(e.Message(), place)).WithCode(e.Code());
}

void CompileRowReader::Fail(int column, const char* caption, const QString& what,
                            const QString& cause) const {
    // For example: Overflow in the Pins table of netlist MAIN, row 4, column Qty: "99999" is out
    // of range.
    throw Failure::Said(QStringLiteral("%1 in %2, row %3, column %4: \"%5\" %6.")
                            .arg(what, place_)
                            .arg(row_)
                            .arg(QLatin1String(caption), Text(column), cause));
}

void CompileRowReader::FailConversion(int column, const char* caption, VariantError error) const {
    Fail(column, caption, ErrorName(error), ConversionCause(error));
}

// This follows the same rule as the static overload, but adds this reader's row as well.
Failure CompileRowReader::Placed(const Failure& e) const {
    if (e.Message().contains(QLatin1String(", row "))) return e;
    return Failure::Said(QStringLiteral("%1 (%2, row %3)").arg(e.Message(), place_).arg(row_))
        .WithCode(e.Code());
}
