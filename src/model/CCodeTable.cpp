#include "model/CCodeTable.h"

CCodeTable::CCodeTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 24, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 50, Variant(), Variant(), Variant(int16_t(2)));
}
