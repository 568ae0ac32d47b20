/*
 * Keeps one netlist's group rows: a group, a connector pin and its base and stripe colours. Rows
 * arrive through AddRecord_v1, straight from a caller or through StoreRow. FieldRules checks
 * edited connector and pin cells, with CheckRecordColumn supplying the row's connector, and
 * GetLastColor proposes a colour from the stored rows.
 */
#include "model/CGroupTable.h"

#include <utility>

#include "model/CColorTable.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

const QString kNone = QStringLiteral("(none)");

}  // namespace

CGroupTable::CGroupTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2))),
    };
    // Every table of this kind shares this one static list. Group, connector and pin are required
    // texts; the two colours are not.
    FieldDefs.Share(kDefinitions);
}

bool CGroupTable::AddRecord_v1(int16_t iRowNumber, const QString& GroupName,
                               const QString& Connector, const QString& PinName, QString& baseColor,
                               int32_t sequenceNum, int16_t netlist, QString& stripeColor) {
    baseColor = CColorTable::StoredColor(baseColor);
    stripeColor = CColorTable::StoredColor(stripeColor);
    // std::as_const selects the second overload: with plain QString lvalues this call would match
    // this overload again and recurse without end.
    return AddRecord_v1(iRowNumber, GroupName, Connector, PinName, std::as_const(baseColor),
                        sequenceNum, netlist, std::as_const(stripeColor));
}

// The names come by value, so that a reader's texts go into the cells without another
// reference counted on the way.
bool CGroupTable::AddRecord_v1(int16_t iRowNumber, QString GroupName, QString Connector,
                               QString PinName, const QString& baseColor, int32_t sequenceNum,
                               int16_t netlist, const QString& stripeColor) {
    // colNetlist is the last column, so this checks that the row exists before any cell is
    // written.
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    return gridarray.SetRowCells(iRowNumber, Trim(std::move(GroupName)), Trim(std::move(Connector)),
                                 Trim(std::move(PinName)), CColorTable::StoredColor(baseColor),
                                 CColorTable::StoredColor(stripeColor), sequenceNum, netlist);
}

QString CGroupTable::GetLastColor(const QString& groupID, const Variant& currentRow) const {
    (void)currentRow;
    QString color;
    // The loop never stops early, so the colour kept is that of the group's last matching row,
    // even when that colour is empty.
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        if (!CellIs(gridarray.At(row, colGroup), groupID)) continue;
        color = Trim(NullToString(gridarray.At(row, colBaseColor)));
    }
    // A saved document holds 0 for no colour.
    if (color.isEmpty() || color == QStringLiteral("0")) return kNone;
    return color;
}

int32_t CGroupTable::CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) {
    return CheckField(column, Variant(text), check.options, check.optData1,
                      Variant(check.Text(colConnector)), Variant(), Variant(), check.index);
}

void CGroupTable::FieldRules(FieldCheck& check) {
    // A code already set by the general checks is kept; these rules only judge a field that passed
    // them.
    if (check.code != 0) return;
    const QString value = NullToString(check.fldData);
    if (check.fld == colConnector) {
        if (NoConnectorNamed(value, check.index)) check.code = ValidationCode::NoConnector;
    } else if (check.fld == colPin) {
        const QString connector = NullToString(check.optData2);
        const int32_t row = EditedRow(check.optData1);
        // No pin left for a further row of this connector.
        const std::optional<int32_t> pins =
            connector.isEmpty() ? 999 : RuleMaxPins(connector, check.index);
        const bool full = !pins || CountMatches(check.index, gridarray, connector, colConnector,
                                                std::nullopt, 0, std::nullopt, 0, row) >= *pins;
        if (full) {
            check.code = ValidationCode::TooManyPins;
            return;
        }
        // Checked only after the pin count, so a full connector reports TooManyPins even when the
        // pin is also a duplicate.
        const bool duplicate = CountMatches(check.index, gridarray, connector, colConnector, value,
                                            colPin, std::nullopt, 0, row) > 0;
        if (duplicate) check.code = ValidationCode::DuplicateConnectorPin;
    }
}

bool CGroupTable::StoreRow(int16_t row, const RowCells& cells,
                           RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    // The cells' texts are temporaries and bind only to the by-value overload, which stores the
    // colours through StoredColor itself.
    return AddRecord_v1(row, cells.Text(colGroup), cells.Text(colConnector), cells.Text(colPin),
                        cells.Text(colBaseColor), cells.Long(colSequence),
                        cells.Integer(colNetlist), cells.Text(colStripeColor));
}
