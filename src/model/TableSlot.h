#pragma once

#include <cstdint>
#include <memory>

#include "model/CTable.h"

class CNetList;

// One of a netlist's fifteen tables, made on first use: a netlist pays for a table once it holds
// rows or a window shows it, not for being in the document (a document holds up to 32,767
// netlists, most of them with few tables in use). The accessors (->, *, get) make the table;
// Made, RowCount and the bool test answer without making it.
class TableSlotBase {
public:
    TableSlotBase(const TableSlotBase&) = delete;
    TableSlotBase& operator=(const TableSlotBase&) = delete;

    // The table when it was made, else nullptr: a table not made has no rows and no window.
    CTable* MadeTable() const { return table_.get(); }
    // The table's rows; 0 when it was not made.
    int RowCount() const { return table_ ? table_->gridarray.RowCount() : 0; }
    // Whether the netlist has this table, made or to be made when asked.
    explicit operator bool() const;

protected:
    explicit TableSlotBase(CNetList& owner) : owner_(&owner) {}
    ~TableSlotBase() = default;
    // The table, made now if it was not; nullptr when the netlist has no tables.
    CTable* Get(int16_t tableIndex) const;

private:
    friend class CNetList;
    CNetList* owner_;
    mutable std::unique_ptr<CTable> table_;
};

template <class T>
class TableSlot final : public TableSlotBase {
public:
    explicit TableSlot(CNetList& owner) : TableSlotBase(owner) {}
    T* get() const { return static_cast<T*>(Get(T::kTableIndex)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    T* Made() const { return static_cast<T*>(MadeTable()); }
};
