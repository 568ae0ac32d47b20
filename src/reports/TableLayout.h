#pragma once

#include <QString>
#include <Qt>
#include <vector>

#include "model/TableKind.h"

// What a printed column does to its cell text besides showing it.
enum class ColumnRule {
    None,
    Number00,      // through the number format "0.00"; a text that is no number unchanged
    BlankRepeats,  // empty when the cell equals the text this column printed last
};

// One printed column: caption, the record array column, the caption's width in twips and the
// field's alignment. The field shares the caption's left edge; it is as wide as the caption
// unless fieldWidth says otherwise.
struct ReportColumn {
    const char* caption;
    int arrayColumn;
    int width;
    Qt::Alignment alignment;
    int fieldWidth = 0;
    ColumnRule rule = ColumnRule::None;
    double fieldPoints = 8.25;
};

// The report layout of one table kind.
struct TableLayout {
    TableKind kind;
    const char* className;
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
