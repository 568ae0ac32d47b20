/*
 * Sets up the connector columns, writes rows, reads a connector's pin count, formats cell text and
 * keeps connector names unique. After the add-new dialog saves a connector, DetailSaved passes its
 * name and switch count to the current netlist's switches table, but only while the document's
 * "Switches" parameter is 1. StoreRow passes a read row's cells to AddRecord_v1 in column order.
 */
#include "model/CConnectorTable.h"

#include <algorithm>

#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"

CConnectorTable::CConnectorTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(0)), Variant(int16_t(999))),
        NewFieldDef(CFieldDef::Integer, false, 3, Variant(int16_t(0)), Variant(int16_t(128))),
        NewFieldDef(CFieldDef::Integer, false, 2, Variant(int16_t(0)), Variant(int16_t(15))),
        NewFieldDef(CFieldDef::Integer, false, 3, Variant(int16_t(0)), Variant(int16_t(127))),
        NewFieldDef(CFieldDef::Text, false, 6, Variant(), Variant(), Variant(int16_t(2))),
    };
    FieldDefs.Share(kDefinitions);
}

void CConnectorTable::DetailSaved(const QStringList& texts) {
    // The dialog has already brought the switch rows up to the count; this finds them in
    // place and changes nothing.
    Document* document = OwningDocument();
    // Nothing happens without an owning document or when "Switches" is anything but 1.
    if (!document || !document->ParamList().ValEquals(QStringLiteral("Switches"), 1)) return;
    CNetList* current = document->CurrentNetlist().get();
    if (current && current->SwitchesTable) {
        // A missing text gives an empty value. The count is clamped into 0..32767 to fit the
        // 16-bit argument, so 40000 becomes 32767 and -3 becomes 0.
        const int32_t count = ToLong(Variant(texts.value(colSwitches)));
        current->SwitchesTable->AddNewSwitch(texts.value(colConnector),
                                             int16_t(std::clamp<int32_t>(count, 0, 32767)));
    }
}

bool CConnectorTable::AddRecord_v1(int16_t iRowNumber, const QString& Connector, int16_t numPins,
                                   int16_t numSwitches, int16_t PDCBoard, int16_t PDCPoint,
                                   const QString& grid, int32_t sequenceNum, int16_t netlist) {
    // The answer from SetRowCells is passed on, and the texts are trimmed before they are stored.
    return gridarray.SetRowCells(iRowNumber, Trim(Connector), numPins, numSwitches, PDCBoard,
                                 PDCPoint, Trim(grid), sequenceNum, netlist);
}

int32_t CConnectorTable::GetMaxPins(const QString& ConnectorID, bool* ok,
                                    CellMatchIndex* index) const {
    // Set first, so a missing connector or an empty pin cell answers 0 with *ok still true.
    if (ok) *ok = true;
    const int row = FirstRowIs(index, gridarray, colConnector, ConnectorID);
    // Rows count from 1; 0 means no row holds the name.
    if (row == 0) return 0;
    const Variant& pins = gridarray.At(row, colPins);
    if (pins.IsEmpty()) return 0;
    VariantError error = VariantError::None;
    const int32_t count = pins.IsNull() ? 0 : pins.ToLong(&error);
    // Null, or text such as "abc" that fails the conversion, answers 0 with *ok false, so callers
    // can tell it from a real 0.
    if (pins.IsNull() || error != VariantError::None) {
        if (ok) *ok = false;
        return 0;
    }
    return count;
}

QString CConnectorTable::FormatField(int32_t fld, const QString& fldData) const {
    const CFieldDef* def = FieldDef(fld);
    // A column with no definition returns the text unchanged.
    return def ? def->Format(fldData) : fldData;
}

void CConnectorTable::FieldRules(FieldCheck& check) {
    // Only the Connector column has a rule of its own: its name must not repeat in another row.
    if (check.fld == colConnector) UniqueRule(check, colConnector);
}

bool CConnectorTable::StoreRow(int16_t row, const RowCells& cells,
                               RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Text(colConnector), cells.Integer(colPins),
                        cells.Integer(colSwitches), cells.Integer(colLampBoard),
                        cells.Integer(colLampPoint), cells.Text(colGrid), cells.Long(colSequence),
                        cells.Integer(colNetlist));
}
