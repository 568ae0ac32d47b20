#include "model/CSequenceTable.h"

CSequenceTable::CSequenceTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Integer, false, 100);
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(-1)));
    AddFieldDef(CFieldDef::Text, false, 20, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 80);
    AddFieldDef(CFieldDef::Text, false, 13);
}
