/*
 * Makes a netlist's table on the first Get by asking the owning netlist to build it.
 */
#include "model/TableSlot.h"

#include "model/CNetList.h"

TableSlotBase::operator bool() const { return table_ || owner_->HasTables(); }

CTable* TableSlotBase::Get(int16_t tableIndex) const {
    if (!table_) table_ = owner_->MakeTable(tableIndex);
    return table_.get();
}
