#include "model/CConnectorTable.h"

CConnectorTable::CConnectorTable() : CTable(kTableIndex, kRecordIndex, kColumns, true) {
    AddFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2)));
    AddFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(0)), Variant(int16_t(999)));
    AddFieldDef(CFieldDef::Integer, false, 3, Variant(int16_t(0)), Variant(int16_t(128)));
    AddFieldDef(CFieldDef::Integer, false, 2, Variant(int16_t(0)), Variant(int16_t(15)));
    AddFieldDef(CFieldDef::Integer, false, 3, Variant(int16_t(0)), Variant(int16_t(127)));
    AddFieldDef(CFieldDef::Text, false, 6, Variant(), Variant(), Variant(int16_t(2)));
}
