#pragma once

#include <QModelIndex>
#include <QVector>

#include "platform/widgets/GridModel.h"

class QTableView;

// Where typing and Tab go in a grid: the columns that take typing (shown, and not locked when
// the columns were set; a window's passing lock of a column does not count) and the cell that
// Tab or Shift+Tab moves to. The grid decides whether the cursor may leave its cell.
class GridTabOrder {
public:
    explicit GridTabOrder(const QTableView& view) : view_(view) {}
    GridTabOrder(const GridTabOrder&) = delete;
    GridTabOrder& operator=(const GridTabOrder&) = delete;

    // The grid's columns as set: a locked one never takes typing.
    void SetColumns(const QVector<GridColumn>& columns);
    // Whether column `col` shows and takes typing.
    bool TakesTyping(int col) const;
    // The first (or last) column that takes typing; the first (last) shown one when none does,
    // -1 when no column shows.
    int TypingColumn(bool first) const;
    // Where Tab (Shift+Tab) goes from `current`, given the view's own move to `target`: past
    // the row's end to the next row's first cell that takes typing (before its start, to the
    // previous row's last); no cell past the last row.
    QModelIndex Target(const QModelIndex& current, const QModelIndex& target, bool forward) const;

private:
    const QTableView& view_;
    QVector<bool> untyped_;  // by grid column: locked by SetColumns
};
