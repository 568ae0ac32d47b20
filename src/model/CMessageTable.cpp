#include "model/CMessageTable.h"

CMessageTable::CMessageTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Integer, true, 4, Variant(int16_t(0)), Variant(int16_t(1023)));
    AddFieldDef(CFieldDef::Text, true, 80, Variant(), Variant(), Variant(int16_t(2)));
}
