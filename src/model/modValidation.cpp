/*
 * Turns validation codes into the message texts and titled boxes users see, and holds the value
 * checks and table look-ups that the table checks call. CheckText and CheckNumeric answer a code,
 * which GetValidationMessage or TellValidationError turn into text. A look-up asks a
 * CellMatchIndex when the caller passes one; otherwise it walks rows 1 to UpperBound of the grid
 * itself, so both paths must count the same rows. NullToString and CellIs are the common way these
 * functions read a cell as text.
 */
#include "model/modValidation.h"

#include <QSet>
#include <cmath>

#include "model/CFieldDef.h"
#include "model/CParamList.h"
#include "model/CellMatchIndex.h"
#include "model/Document.h"
#include "model/modText.h"
#include "platform/MessageReport.h"
#include "platform/StorableText.h"

// Only the WindowShowsRefusal bit decides, and other bits are ignored: options 1 or 3 give false,
// and 0 or 2 give true.
bool ShowMessages(int32_t options) { return (options & CellCheckOptions::WindowShowsRefusal) == 0; }

bool ShowMessages(const Variant& options) {
    VariantError error = VariantError::None;
    const int32_t value = options.ToLong(&error);
    // An options value that cannot be read as a number counts as 0, so the check shows its own
    // box.
    return ShowMessages(error == VariantError::None ? value : 0);
}

QString GetValidationMessage(int32_t code, const CFieldDef* fieldDef) {
    using namespace ValidationCode;
    switch (code) {
        case TooLong:
            // With a definition the limit is shown, so Length 20 gives "...Length of 20 char!".
            // Without one, the text names no limit.
            if (fieldDef) {
                return QStringLiteral("Entered data exceeds Maximum allowed Length of ") +
                       QString::number(fieldDef->Length) + QStringLiteral(" char!");
            }
            return QStringLiteral("Entered data exceeds Maximum allowed Length!");
        case NotUnique:
            return QStringLiteral("Value already Exists! Enter a unique value.");
        case Required:
            return QStringLiteral("Valid value must be entered!");
        case NotNumeric:
            return QStringLiteral("Numeric value must be Entered!");
        case BelowMinimum:
            if (fieldDef) {
                return QStringLiteral("Number must be Greater Than or Equal To ") +
                       NullToString(fieldDef->MinValue) + QStringLiteral("!");
            }
            return QStringLiteral("Number is Below the Lower Limit!");
        case AboveMaximum:
            if (fieldDef) {
                return QStringLiteral("Number must be Less Than or Equal To ") +
                       NullToString(fieldDef->MaxValue) + QStringLiteral("!");
            }
            return QStringLiteral("Number is Above the Upper Limit!");
        case InvalidNumber:
            return QStringLiteral("Invalid Number!");
        case TooManyPins:
            return QStringLiteral(
                "This Pin Exceeds the Maximum Number of Pins defined for this Connector !");
        case DuplicateTestPoint:
            return QStringLiteral("No Duplicate Test Pin Locations!");
        case InvalidTestPoint:
            return QStringLiteral("Invalid Test Pin Format or Value!");
        case NoConnector:
            return QStringLiteral("Connector Name Does Not Exist!");
        case PinsOverConnector:
            return QStringLiteral("Number of Pins Exceeded Quantity Defined in Connectors Table!");
        case GroupRequired:
            return QStringLiteral("Group ID is a Required Field!");
        case ConnectorRequired:
            return QStringLiteral("Connector Name is a Required Field!");
        case PinRequired:
            return QStringLiteral("Pin Number is a Required Field!");
        case DuplicateConnectorPin:
            return QStringLiteral("No Duplicate Connector/Pin Designations!");
        case DuplicateSwitch:
            return QStringLiteral("No Duplicate Switch Names!");
        case NoWire:
            return QStringLiteral("Wire Does Not Exist!");
        case NoComponent:
            return QStringLiteral("Component Does Not Exist!");
        case WireUsedTwice:
            return QStringLiteral("Wire Can Not Appear More than Twice!");
        case InvalidNetlist:
            return QStringLiteral("Enter Valid Netlist!");
        case NoSequentialInstruction:
            return QStringLiteral("Sequential Instruction Does Not Exist!");
        case InvalidParameter:
            return QStringLiteral("Enter Valid Parameter!");
        case ParameterBelowRange:
        case ParameterAboveRange:
            return QStringLiteral("Parameter must be from  to ");
        case NoMessage:
            return QStringLiteral("Message Does Not Exist!");
        case BranchToItself:
            return QStringLiteral("Can Not Branch to Itself!");
        case WireAlreadyDouble:
            return QStringLiteral("Wire Already Exists as Double!");
        case PinWireExists:
            return QStringLiteral("Connector/Pin/Wire Exists!");
        case PinHasWire:
            return QStringLiteral("Connector/Pin Already Contains Wire Definition!");
        case PinUnconnectedElsewhere:
            return QStringLiteral("Connector/Pin is Unconnected Elsewhere!");
        default:
            return QString();  // Valid, the warnings and unknown codes
    }
}

QString GetValidationMessage(int32_t code, const Variant& limit1, const Variant& limit2) {
    // Only codes 83 and 84 use the limits, so limits 1 and 99 give "Parameter must be from 1 to
    // 99". Any other code gets the first overload's text without a column, and its limits are
    // ignored.
    if (code == ValidationCode::ParameterBelowRange ||
        code == ValidationCode::ParameterAboveRange) {
        return QStringLiteral("Parameter must be from ") + NullToString(limit1) +
               QStringLiteral(" to ") + NullToString(limit2);
    }
    return GetValidationMessage(code);
}

static QString ErrorTitle(int32_t code) {
    return QStringLiteral("VORN Error - ") + QString::number(code);
}

void TellValidationError(MessageReport& report, int32_t code, const CFieldDef* fieldDef,
                         const QString& cause) {
    QString text = GetValidationMessage(code, fieldDef);
    // The cause goes on its own line under the code's text. For a code with no text, such as a
    // warning, the box holds only the line break and the cause.
    if (!cause.isEmpty()) text += QLatin1Char('\n') + cause;
    report.Tell(text, MsgIcon::None, ErrorTitle(code));
}

// Empty, Null, or a text that is blank after trimming.
static bool IsBlankValue(const Variant& value) {
    if (value.IsEmpty() || value.IsNull()) return true;
    // Only blanks are trimmed, so a value made of tabs is not blank and goes on to the length
    // checks.
    return Trim(NullToString(value)).isEmpty();
}

int32_t CheckText(const Variant& value, bool Required, const Variant& Length, CParamList* params) {
    // A blank value passes unless it is Required; a required blank gives code 12.
    if (IsBlankValue(value)) return Required ? ValidationCode::Required : ValidationCode::Valid;
    // Whatever the column allows, a document cannot store a longer text: no save could succeed.
    const QString text = NullToString(value);
    if (!StorableText::FitsInDocument(text)) return ValidationCode::TooLong;
    if (Length.IsEmpty()) return ValidationCode::Valid;
    const QString trimmed = Trim(text);
    VariantError error = VariantError::None;
    const int32_t limit = Length.ToLong(&error);
    // A Length that cannot be read as a number sets no limit, so the text passes.
    if (error != VariantError::None) return ValidationCode::Valid;
    // The limit is compared with the trimmed length, so surrounding blanks do not count: with
    // Length 5, "  ABCDE  " passes.
    if (trimmed.size() > limit) {
        const bool anyLength = params && params->ValEquals(QStringLiteral("SwitchType"), 3);
        return anyLength ? ValidationCode::Valid : ValidationCode::TooLong;
    }
    return ValidationCode::Valid;
}

int32_t CheckNumeric(const Variant& value, bool Required, const Variant& MinValue,
                     const Variant& MaxValue) {
    // Empty, or a text of blanks only, counts as no value. When Required it answers NotNumeric
    // (13), not Required (12).
    if (value.IsEmpty() || (value.IsString() && Trim(NullToString(value)).isEmpty())) {
        return Required ? ValidationCode::NotNumeric : ValidationCode::Valid;
    }
    // Null is refused even when the value is not Required, unlike Empty.
    if (value.IsNull() || !value.IsNumeric()) return ValidationCode::NotNumeric;

    VariantError error = VariantError::None;
    const double number = value.ToDouble(&error);
    if (error != VariantError::None) return ValidationCode::InvalidNumber;
    if (!MinValue.IsEmpty()) {
        const double minimum = MinValue.ToDouble(&error);
        if (error != VariantError::None) return ValidationCode::InvalidNumber;
        // The minimum is inclusive: 5 with MinValue 5 passes, while 4.9 gives BelowMinimum.
        if (minimum > number) return ValidationCode::BelowMinimum;
    }
    if (!MaxValue.IsEmpty()) {
        const int32_t maximum = MaxValue.ToLong(&error);
        if (error != VariantError::None) return ValidationCode::InvalidNumber;
        if (number > maximum) return ValidationCode::AboveMaximum;
    }
    return ValidationCode::Valid;
}

namespace {

// The columns and values a look-up compares: the second pair only when given, the third only
// with the second.
CellMatchIndex::LookUp MakeLookUp(const QString& value, int32_t col,
                                  const std::optional<QString>& value2, int32_t col2,
                                  const std::optional<QString>& value3, int32_t col3) {
    CellMatchIndex::LookUp look;
    look.Add(col, value);
    if (value2) {
        look.Add(col2, *value2);
        if (value3) look.Add(col3, *value3);
    }
    return look;
}

int32_t CountRows(CellMatchIndex* index, const RecordArray& grid, CellMatchIndex::Compare compare,
                  const CellMatchIndex::LookUp& look, int32_t excludeRow) {
    // With an index the count comes from it. Without one, rows 1 to UpperBound are walked, and row
    // 0 is never looked at.
    if (index) return index->Count(grid, compare, look, excludeRow);
    int32_t count = 0;
    for (int row = 1; row <= grid.UpperBound(); ++row) {
        // The default excludeRow of -1 equals no walked row, so no row is skipped.
        if (row != excludeRow && CellMatchIndex::RowMatches(grid, row, compare, look)) ++count;
    }
    return count;
}

}  // namespace

int32_t CountMatches(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                     int32_t col, const std::optional<QString>& value2, int32_t col2,
                     const std::optional<QString>& value3, int32_t col3, int32_t excludeRow) {
    // This differs from CountExactMatches only in the Compare mode it hands on.
    return CountRows(index, grid, CellMatchIndex::Compare::Trimmed,
                     MakeLookUp(value, col, value2, col2, value3, col3), excludeRow);
}

int32_t CountExactMatches(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                          int32_t col, const std::optional<QString>& value2, int32_t col2,
                          const std::optional<QString>& value3, int32_t col3, int32_t excludeRow) {
    return CountRows(index, grid, CellMatchIndex::Compare::Exact,
                     MakeLookUp(value, col, value2, col2, value3, col3), excludeRow);
}

int FirstRowIs(CellMatchIndex* index, const RecordArray& grid, int32_t col, const QString& value) {
    if (index) return index->FirstRow(grid, col, value);
    // The walk stops at the first match, so among duplicates the lowest row is answered. Since
    // rows start at 1, 0 can only mean none.
    for (int row = 1; row <= grid.UpperBound(); ++row) {
        if (CellIs(grid.At(row, col), value)) return row;
    }
    return 0;
}

int32_t ExcludedRow(const Variant& excludeRow) {
    if (excludeRow.IsNull() || excludeRow.IsEmpty()) return -1;
    VariantError error = VariantError::None;
    const int32_t number = excludeRow.ToLong(&error);
    // A value that fails to convert, for example one past 32 bits, leaves no row out rather than a
    // wrong one.
    return error == VariantError::None ? number : -1;
}

int32_t CountMatchesExcluding(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                              int32_t col, const Variant& excludeRow) {
    return CountMatches(index, grid, value, col, std::nullopt, 0, std::nullopt, 0,
                        ExcludedRow(excludeRow));
}

int32_t CountDistinct(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                      int32_t col, const QString& key, int32_t col2, int16_t flag) {
    if (index) return index->Distinct(grid, value, col, key, col2, flag);
    QSet<QString> keys;  // folded: keys are compared without regard to case
    auto add = [&keys](const QString& text) { keys.insert(text.toCaseFolded()); };
    for (int row = 1; row <= grid.UpperBound(); ++row) {
        bool ok = false;
        const Variant cell = grid.Get(row, col, &ok);
        // A row whose cell in col cannot be got is skipped whole, so it adds neither a col2 text
        // nor key.
        if (!ok) continue;
        // A matching row adds its col2 text unless that cell is Null or cannot be got. A
        // non-matching Empty cell stands for key instead.
        if (!cell.IsNull() && NullToString(cell) == value) {
            const Variant other = grid.Get(row, col2, &ok);
            if (ok && !other.IsNull()) add(NullToString(other));
        } else if (cell.IsEmpty()) {
            add(key);
        }
    }
    // Key is added even when no row added it, and the set holds it once. For example, col2 texts
    // "A", "a", "B" with flag 0 and key "K" fold to a, b, k and give 3.
    if (flag < 1) add(key);
    return int32_t(keys.size());
}

int32_t ToLong(const Variant& value, VariantError* error) {
    // The error is reset first, so a caller sees None after a Null or non-numeric value answers 0.
    if (error) *error = VariantError::None;
    // Null and non-numeric values answer 0 with no error, so 0 alone cannot tell them from a
    // stored 0.
    if (value.IsNull() || !value.IsNumeric()) return 0;
    VariantError local = VariantError::None;
    const int32_t result = value.ToLong(&local);
    if (local != VariantError::None) {
        if (error) *error = local;
        return 0;
    }
    return result;
}

std::optional<int16_t> WholeInteger(const Variant& value) {
    VariantError error = VariantError::None;
    const double number = value.ToDouble(&error);
    // The trunc test refuses fractions without rounding: 3.0 gives 3, 3.5 gives nullopt, and 32768
    // is past the range and also gives nullopt.
    if (error != VariantError::None || number != std::trunc(number) || number < -32768.0 ||
        number > 32767.0) {
        return std::nullopt;
    }
    return int16_t(number);
}

QString NullToString(const Variant& value) {
    if (value.IsNull()) return QString();
    VariantError error = VariantError::None;
    return value.ToString(&error);
}

bool CellIs(const Variant& cell, const QString& text) {
    return !cell.IsNull() && NullToString(cell) == text;
}

int FindNumberRow(const RecordArray& grid, int32_t col, double number) {
    for (int row = 1; row <= grid.UpperBound(); ++row) {
        const Variant& cell = grid.At(row, col);
        // Empty, Null and non-numeric cells are skipped before any conversion, so a blank cell
        // never matches the number 0.
        if (cell.IsEmpty() || cell.IsNull() || !cell.IsNumeric()) continue;
        VariantError error = VariantError::None;
        const double value = cell.ToDouble(&error);
        // Equality is exact on doubles: a cell of 2.50 matches 2.5, but no tolerance is applied.
        if (error == VariantError::None && value == number) return row;
    }
    return 0;
}

// Both tests must hold: "1234" passes, "12345" fails with 5 characters, and "AB" fails as no
// number.
bool IsShortNumber(const QString& text) { return Variant::IsNumericText(text) && text.size() < 5; }
