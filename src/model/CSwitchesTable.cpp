#include "model/CSwitchesTable.h"

CSwitchesTable::CSwitchesTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 6);
    AddFieldDef(CFieldDef::Text, true, 6);
    AddFieldDef(CFieldDef::Text, false, 6);
    AddFieldDef(0, false, 0);
}
