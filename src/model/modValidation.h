#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/RecordArray.h"
#include "platform/Variant.h"

class CFieldDef;
class CellMatchIndex;
class CParamList;
class MessageReport;

// Validation codes of the table checks, their texts and the value checks shared by every
// table. The numbers are those the boxes' titles show ("VORN Error - 30"). PinMultiple,
// PinDouble and PinNotInPinTable are warnings without a text of their own.
namespace ValidationCode {
constexpr int32_t Valid = 0;
constexpr int32_t TooLong = 10;
constexpr int32_t NotUnique = 11;
constexpr int32_t Required = 12;
constexpr int32_t NotNumeric = 13;
constexpr int32_t BelowMinimum = 14;
constexpr int32_t AboveMaximum = 15;
constexpr int32_t KeyRefused = 16;  // answer of CFieldDef::KeyPress, never shown
constexpr int32_t InvalidNumber = 18;
constexpr int32_t TooManyPins = 20;
constexpr int32_t DuplicateTestPoint = 21;
constexpr int32_t InvalidTestPoint = 22;
constexpr int32_t NoConnector = 30;
constexpr int32_t PinsOverConnector = 31;
constexpr int32_t GroupRequired = 32;
constexpr int32_t ConnectorRequired = 33;
constexpr int32_t PinRequired = 34;
constexpr int32_t DuplicateConnectorPin = 36;
constexpr int32_t DuplicateSwitch = 37;
constexpr int32_t NoWire = 70;
constexpr int32_t NoComponent = 71;
constexpr int32_t WireUsedTwice = 72;
constexpr int32_t InvalidNetlist = 80;
constexpr int32_t NoSequentialInstruction = 81;
constexpr int32_t InvalidParameter = 82;
constexpr int32_t ParameterBelowRange = 83;  // the two limits are given with the code
constexpr int32_t ParameterAboveRange = 84;
constexpr int32_t NoMessage = 85;
constexpr int32_t BranchToItself = 86;
constexpr int32_t WireAlreadyDouble = 90;
constexpr int32_t PinMultiple = 112;
constexpr int32_t PinDouble = 113;
constexpr int32_t PinWireExists = 114;
constexpr int32_t PinHasWire = 115;
constexpr int32_t PinUnconnectedElsewhere = 116;
constexpr int32_t PinNotInPinTable = 120;
}  // namespace ValidationCode

// Options of a cell check (CTable::CheckField).
namespace CellCheckOptions {
constexpr int16_t CheckShowsRefusal = 0;   // the check shows its refusal in a box
constexpr int16_t WindowShowsRefusal = 1;  // the window that asked shows it, or none is shown
}  // namespace CellCheckOptions

// True when the options leave the refusal's box to the check (no WindowShowsRefusal).
bool ShowMessages(int32_t options);
bool ShowMessages(const Variant& options);

// The text of a code. For 10, 14 and 15 the column's definition adds its limits; for 83 and 84
// the two limits are given as values.
QString GetValidationMessage(int32_t code, const CFieldDef* fieldDef = nullptr);
QString GetValidationMessage(int32_t code, const Variant& limit1, const Variant& limit2);

// Tells the box of a refusal into `report`: the code's text with an OK button and no icon,
// titled "VORN Error - " and the code; a cause line, when given, goes on a second line.
void TellValidationError(MessageReport& report, int32_t code, const CFieldDef* fieldDef = nullptr,
                         const QString& cause = QString());

// Value checks of the field definitions. Length, MinValue and MaxValue count as not given when
// Empty.
// `params`: the document's parameters; with one common per switch ("SwitchType" 3) a text over
// its length passes. Asked only for a text over its length, which few are. None: held to it.
int32_t CheckText(const Variant& value, bool Required, const Variant& Length = Variant(),
                  CParamList* params = nullptr);
int32_t CheckNumeric(const Variant& value, bool Required, const Variant& MinValue = Variant(),
                     const Variant& MaxValue = Variant());

// Look-ups over a whole table. Those given an `index` (a command checking row after row) answer
// from its counts; without one they walk the table.

// Rows of `grid` whose cell in `col`, trimmed, equals `value` (exact, case-sensitive), and
// likewise for the optional second and third column; row `excludeRow` is left out (-1: none).
// A cell that cannot be read as text (Null) never matches.
int32_t CountMatches(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                     int32_t col, const std::optional<QString>& value2 = std::nullopt,
                     int32_t col2 = 0, const std::optional<QString>& value3 = std::nullopt,
                     int32_t col3 = 0, int32_t excludeRow = -1);
// The same with the cells compared as stored (not trimmed), as CellIs compares them.
int32_t CountExactMatches(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                          int32_t col, const std::optional<QString>& value2 = std::nullopt,
                          int32_t col2 = 0, const std::optional<QString>& value3 = std::nullopt,
                          int32_t col3 = 0, int32_t excludeRow = -1);
// The first row whose cell in `col` CellIs `value`; 0 when none.
int FirstRowIs(CellMatchIndex* index, const RecordArray& grid, int32_t col, const QString& value);
// Same, with the excluded row given as a value (Null, Empty or not numeric: no row left out).
int32_t CountMatchesExcluding(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                              int32_t col, const Variant& excludeRow);
// The row such a value leaves out; -1 for none.
int32_t ExcludedRow(const Variant& excludeRow);

// Number of distinct texts (compared without regard to case) in `col2` among the rows whose
// cell in `col` equals `value`; a never-written row and a `flag` below 1 add `key`.
int32_t CountDistinct(CellMatchIndex* index, const RecordArray& grid, const QString& value,
                      int32_t col, const QString& key, int32_t col2, int16_t flag);

// The same look-ups walking the table.
inline int32_t CountMatches(const RecordArray& grid, const QString& value, int32_t col,
                            const std::optional<QString>& value2 = std::nullopt, int32_t col2 = 0,
                            const std::optional<QString>& value3 = std::nullopt, int32_t col3 = 0,
                            int32_t excludeRow = -1) {
    return CountMatches(nullptr, grid, value, col, value2, col2, value3, col3, excludeRow);
}
inline int32_t CountExactMatches(const RecordArray& grid, const QString& value, int32_t col,
                                 const std::optional<QString>& value2 = std::nullopt,
                                 int32_t col2 = 0,
                                 const std::optional<QString>& value3 = std::nullopt,
                                 int32_t col3 = 0, int32_t excludeRow = -1) {
    return CountExactMatches(nullptr, grid, value, col, value2, col2, value3, col3, excludeRow);
}
inline int FirstRowIs(const RecordArray& grid, int32_t col, const QString& value) {
    return FirstRowIs(nullptr, grid, col, value);
}
inline int32_t CountMatchesExcluding(const RecordArray& grid, const QString& value, int32_t col,
                                     const Variant& excludeRow) {
    return CountMatchesExcluding(nullptr, grid, value, col, excludeRow);
}
inline int32_t CountDistinct(const RecordArray& grid, const QString& value, int32_t col,
                             const QString& key, int32_t col2, int16_t flag) {
    return CountDistinct(nullptr, grid, value, col, key, col2, flag);
}

// The value as a whole number (half to even) when it is numeric, else 0. A number beyond the
// 32-bit range answers 0 and sets *error to Overflow.
int32_t ToLong(const Variant& value, VariantError* error = nullptr);

// The value as a whole 16-bit number: a number, or a text that reads as one, without a
// fraction and within -32768..32767 (never rounded); nullopt otherwise.
std::optional<int16_t> WholeInteger(const Variant& value);

// "" for Null, else the value as text.
QString NullToString(const Variant& value);
// Whether the cell as stored (not trimmed) is exactly `text`; Null never matches.
bool CellIs(const Variant& cell, const QString& text);
// The first row whose cell in `col` is a number equal to `number` (a number stored as text
// counts; Empty, Null and texts that are no number never match); 0 when none.
int FindNumberRow(const RecordArray& grid, int32_t col, double number);

// The text reads as a number and has fewer than 5 characters.
bool IsShortNumber(const QString& text);
