/*
 * Keeps the wires of a netlist. The constructor shares one static list of definitions for the name
 * and the two colour columns. AddRecord_v1 and StoreRow write a row, trimming the name and passing
 * both colours through CColorTable::StoredColor. FieldRules adds a uniqueness check on the wire
 * name.
 */
#include "model/CWireTable.h"

#include "model/CColorTable.h"
#include "model/modText.h"

CWireTable::CWireTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2))),
    };
    FieldDefs.Share(kDefinitions);
}

bool CWireTable::AddRecord_v1(int16_t iRowNumber, QString Wire, QString baseColor,
                              int32_t sequenceNum, int16_t netlist, QString stripeColor) {
    // The parameters are not in column order: stripeColor comes last but is written to the third
    // column. SetRowCells reports false when the row does not exist.
    return gridarray.SetRowCells(
        iRowNumber, Trim(std::move(Wire)), CColorTable::StoredColor(std::move(baseColor)),
        CColorTable::StoredColor(std::move(stripeColor)), sequenceNum, netlist);
}

void CWireTable::FieldRules(FieldCheck& check) {
    // Only the wire name has a table rule; the colour columns rely on their definitions.
    if (check.fld == colWire) UniqueRule(check, colWire);
}

bool CWireTable::StoreRow(int16_t row, const RowCells& cells,
                          RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Text(colWire), cells.Text(colBaseColor), cells.Long(colSequence),
                        cells.Integer(colNetlist), cells.Text(colStripeColor));
}
