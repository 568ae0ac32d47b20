#include "model/CReverseTable.h"

CReverseTable::CReverseTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(1)), Variant(int16_t(999)));
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
}
