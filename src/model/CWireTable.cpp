#include "model/CWireTable.h"

#include "model/CColorTable.h"
#include "model/modText.h"

CWireTable::CWireTable() : CTable(kTableIndex, kRecordIndex, kColumns, true) {
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
}

int16_t CWireTable::ShowDetail(const QString& Name) { return RunDetailForm(Name); }

bool CWireTable::AddRecord_v1(int16_t iRowNumber, QString Wire, QString baseColor,
                              int32_t sequenceNum, int16_t netlist, QString stripeColor) {
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    gridarray.Set(iRowNumber, colWire, Variant(Trim(std::move(Wire))));
    gridarray.Set(iRowNumber, colBaseColor,
                  Variant(CColorTable::StoredColor(std::move(baseColor))));
    gridarray.Set(iRowNumber, colStripeColor,
                  Variant(CColorTable::StoredColor(std::move(stripeColor))));
    gridarray.Set(iRowNumber, colSequence, Variant(sequenceNum));
    gridarray.Set(iRowNumber, colNetlist, Variant(netlist));
    return true;
}

void CWireTable::FieldRules(FieldCheck& check) {
    if (check.fld == colWire) UniqueRule(check, colWire);
}
