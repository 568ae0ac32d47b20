#include "model/CPinTable.h"

CPinTable::CPinTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, false, 12);
    AddFieldDef(CFieldDef::Text, false, 12);
}
