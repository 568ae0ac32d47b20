#include "model/CGroupTable.h"

CGroupTable::CGroupTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
}
