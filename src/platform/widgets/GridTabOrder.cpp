#include "platform/widgets/GridTabOrder.h"

#include <QTableView>

void GridTabOrder::SetColumns(const QVector<GridColumn>& columns) {
    untyped_.resize(columns.size());
    for (int c = 0; c < columns.size(); ++c) untyped_[c] = columns[c].locked;
}

bool GridTabOrder::TakesTyping(int col) const {
    return col >= 0 && col < untyped_.size() && !view_.isColumnHidden(col) && !untyped_[col];
}

int GridTabOrder::TypingColumn(bool first) const {
    const int columns = view_.model()->columnCount();
    int found = -1;
    for (int i = 0; i < columns; ++i) {
        const int col = first ? i : columns - 1 - i;
        if (TakesTyping(col)) return col;
        // A grid that takes no typing anywhere still moves from cell to cell.
        if (found < 0 && !view_.isColumnHidden(col)) found = col;
    }
    return found;
}

QModelIndex GridTabOrder::Target(const QModelIndex& current, const QModelIndex& target,
                                 bool forward) const {
    // Within the row the cursor moves as the view moves it (over hidden columns only); wrapping
    // back within the row (only hidden columns after or before the current one) means the row is
    // done.
    const bool wrapped =
        target.row() == current.row() &&
        (forward ? target.column() <= current.column() : target.column() >= current.column());
    if (!wrapped && target.row() == current.row()) return target;
    // On to the next (previous) row, at its first (last) cell that takes typing: never a set's
    // number or another column where no typing goes.
    const int row = current.row() + (forward ? 1 : -1);
    if (row < 0) return current;
    const QAbstractItemModel* model = view_.model();
    if (row >= model->rowCount()) return QModelIndex();
    return model->index(row, TypingColumn(forward));
}
