#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ColumnHeadings.h"
#include "model/TableColumn.h"
#include "model/TableKind.h"

class CNetList;
class CTable;
class TableSlotBase;

// What makes a table kind, said once: its TableIndex, its record type, its class, the name the
// debug trace gives it, its caption and its columns (TableColumn: heading, document field, copy
// text, report column, hiding option). The model makes and finds tables through it; the document
// file's reader and writer, the table import, the copy text and the reports take its columns
// from here; the editors and the reports key their own parts (window, add-new dialog, report
// layout) by its kind.
struct TableDescription {
    static constexpr int16_t kCount = 15;
    // The most columns a table kind has.
    static constexpr int kMaxColumns = 10;

    // The field of each record-array column in one record version; -1 where it has none.
    struct FieldMap {
        std::array<int8_t, kMaxColumns> at;
        int operator[](int column) const { return at[std::size_t(column)]; }
    };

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
    // Its columns, by record-array column.
    std::vector<TableColumn> columns;
    // What the windows show over its columns, by record-array column (from `columns`).
    ColumnHeadings headings;
    // The fixed texts of its PID line, by field (from 1), between its columns' fields.
    struct PidFixed {
        int field;
        const char* text;
    };
    std::vector<PidFixed> pidFixed;
    // The record version the writer writes, and the oldest one the reader takes (record type 0:
    // none).
    int16_t recordVersion;
    int16_t oldestRecordVersion;
    // A new empty table of the kind.
    std::unique_ptr<CTable> (*make)();
    // Where a netlist keeps its table of the kind.
    const TableSlotBase& (*slot)(const CNetList&);

    // Whether records of `version` are read.
    bool ReadsVersion(int16_t version) const {
        return recordIndex != 0 && version >= oldestRecordVersion && version <= recordVersion;
    }
    // The field kinds of a record version, one letter a field ("ittt"); empty for a version
    // that is not read.
    std::string_view RecordFields(int16_t version) const {
        return ReadsVersion(version) ? std::string_view(recordFields[std::size_t(version - 1)])
                                     : std::string_view();
    }
    // Where the columns lie in records of a version the reader takes.
    const FieldMap& FieldsOf(int16_t version) const { return fieldMaps[std::size_t(version - 1)]; }
    // The field of a column on the PID line (from 1); 0 where the line holds none of it.
    int PidField(int column) const { return columns[std::size_t(column)].pidField; }
    // The columns that travel in the copy text, in order; the colour columns.
    QVector<int> CopiedColumns() const;
    QVector<int> ColourColumns() const;

    // Made from `columns` once the description is whole; one per record version (1 and 2).
    std::array<std::string, 2> recordFields;
    std::array<FieldMap, 2> fieldMaps;

private:
    static const std::array<TableDescription, kCount>& Build();
};
