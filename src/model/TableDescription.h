#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "model/ColumnHeadings.h"
#include "model/TableKind.h"

class CNetList;
class CTable;
class TableSlotBase;

// What makes a table kind, said once: its TableIndex, its record type, its class, the name the
// debug trace gives it, its caption and its column headings. The model makes and finds tables
// through it; the editors and the reports key their own parts (window, add-new dialog, report
// layout) by its kind.
struct TableDescription {
    static constexpr int16_t kCount = 15;

    // The description of a TableIndex; nullptr for any other number. Inline: the netlist finds
    // its tables through it at every step of a document's open and close.
    static const TableDescription* Of(int tableIndex) {
        return tableIndex >= 1 && tableIndex <= kCount ? &All()[std::size_t(tableIndex - 1)]
                                                       : nullptr;
    }
    static const TableDescription& Of(TableKind kind) { return All()[std::size_t(kind) - 1]; }
    // The fifteen, in TableIndex order.
    static const std::array<TableDescription, kCount>& All() {
        static const std::array<TableDescription, kCount>& kinds = Build();
        return kinds;
    }

    int16_t Index() const { return int16_t(kind); }

    TableKind kind;
    // The record type of its rows in the document file; 0 where the file holds none.
    int16_t recordIndex;
    // What the debug trace calls it ("Groups", "Fixture", ...); empty for the code table.
    QString name;
    // The name the user knows it by ("Splices", "Fixture Connections", ...): its window's
    // caption, and how messages point at its rows.
    QString caption;
    // Every netlist has its own; else the table lives on MAIN and is empty elsewhere.
    bool perNetlist;
    // What the windows show over its columns, by record-array column.
    ColumnHeadings headings;
    // A new empty table of the kind.
    std::unique_ptr<CTable> (*make)();
    // Where a netlist keeps its table of the kind.
    const TableSlotBase& (*slot)(const CNetList&);

private:
    static const std::array<TableDescription, kCount>& Build();
};
