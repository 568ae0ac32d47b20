#include "model/CComponentTable.h"

CComponentTable::CComponentTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(1)), Variant(int16_t(999)));
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Integer, false, 5, Variant(int16_t(0)), Variant(int32_t(99999)));
    AddFieldDef(CFieldDef::Integer, false, 2, Variant(int16_t(0)), Variant(int16_t(99)));
    AddFieldDef(CFieldDef::Integer, false, 2, Variant(int16_t(0)), Variant(int16_t(99)));
    AddFieldDef(CFieldDef::Integer, true, 2, Variant(int16_t(0)), Variant(int16_t(15)));
}
