#include "model/CTestParameterTable.h"

CTestParameterTable::CTestParameterTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(0, false, 0);
    AddFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(2)), Variant(int16_t(12)));
    AddFieldDef(CFieldDef::Decimal, true, 4, Variant(0.04), Variant(int16_t(6)));
    AddFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(0)), Variant(int16_t(10)));
    AddFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(0)), Variant(int16_t(10)));
}
