#pragma once

#include <QString>
#include <Qt>
#include <vector>

#include "model/TableColumn.h"
#include "model/TableKind.h"

// One printed column: the record array column and how it prints (ReportColumnLook).
struct ReportColumn : ReportColumnLook {
    int arrayColumn;
};

// The report layout of one table kind: the page's; its columns are the kind's columns that have
// a report caption (TableDescription), in column order.
struct TableLayout {
    TableKind kind;
    const char* title;    // lblHeader3; the kind's caption where it is nullptr
    const char* caption;  // the preview window's caption
    int across;           // page columns
    std::vector<ReportColumn> columns;
    int detailHeight = 270;
    bool errorNumberFirst = false;  // "ARERROR" + number + description before the usual box
    bool refillPath = false;        // lblHeader4 filled once more after the header

    // The fifteen layouts in TableIndex order.
    static const std::vector<TableLayout>& All();
    // The layout of a TableIndex, or nullptr.
    static const TableLayout* ForTable(int tableIndex);
    // What lblHeader3 shows.
    QString Title() const;
};
