#include "model/CWireTable.h"

CWireTable::CWireTable() : CTable(kTableIndex, kRecordIndex, kColumns, true) {
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Text, false, 12, Variant(), Variant(), Variant(int16_t(2)));
}
