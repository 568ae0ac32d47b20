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
    TableKind kind = TableKind::Groups;
    const char* title = nullptr;    // lblHeader3; the kind's caption where it is nullptr
    const char* caption = nullptr;  // the preview window's caption
    int across = 1;                 // page columns
    std::vector<ReportColumn> columns = {};
    int detailHeight = 270;
    bool errorNumberFirst = false;  // "ARERROR" + number + description before the usual box
    bool refillPath = false;        // lblHeader4 filled once more after the header

    // The fifteen layouts.
    static const std::vector<TableLayout>& All();
    // The layout of a table kind, or nullptr.
    static const TableLayout* ForTable(TableKind kind);
    // What lblHeader3 shows.
    QString Title() const;
};
