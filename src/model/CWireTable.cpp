#include "model/CWireTable.h"

#include "model/CColorTable.h"
#include "model/modText.h"

CWireTable::CWireTable() : CTable(kTableIndex, kRecordIndex, kColumns, true) {
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
}

int16_t CWireTable::ShowDetail(const QString& Name) { return RunDetailForm(Name); }

bool CWireTable::AddRecord_v1(int16_t iRowNumber, const QString& Wire, const QString& baseColor,
                              int32_t sequenceNum, int16_t netlist, const QString& stripeColor) {
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    gridarray.Set(iRowNumber, colWire, Variant(Trim(Wire)));
    gridarray.Set(iRowNumber, colBaseColor, Variant(CColorTable::StoredColor(baseColor)));
    gridarray.Set(iRowNumber, colStripeColor, Variant(CColorTable::StoredColor(stripeColor)));
    gridarray.Set(iRowNumber, colSequence, Variant(sequenceNum));
    gridarray.Set(iRowNumber, colNetlist, Variant(netlist));
    return true;
}

void CWireTable::FieldRules(FieldCheck& check) {
    if (check.fld == colWire) UniqueRule(check, colWire);
}
