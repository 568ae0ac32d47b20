#include "model/CFixtureTable.h"

CFixtureTable::CFixtureTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 6);
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, true, 12);
}
