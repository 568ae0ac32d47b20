/*
 * Turns the view's vertical header into row selectors and keeps the chosen array rows twice:
 * selected_ in the order chosen and selectedSet_ for membership, with Add keeping the two in step.
 * Each change ends in Show, which replaces the view's selection with whole-row ranges. The
 * constructor ties Clear to the model's row insert, remove and reset signals, since row numbers
 * chosen before those no longer fit.
 */
#include "platform/widgets/GridRowSelectors.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

#include "platform/widgets/GridModel.h"

GridRowSelectors::GridRowSelectors(QTableView& view, GridModel& model)
    : view_(view), model_(model) {
    QHeaderView* header = view.verticalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setDefaultSectionSize(view.fontMetrics().height() + 6);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The selectors keep one width whatever mark a row shows, so the cells do not shift
    // sideways when an edit starts or ends.
    int width = 0;
    // Both marks the model's row header can show are measured and the widest section taken.
    for (const QString& mark : {QStringLiteral("*"), QStringLiteral("\u270E")}) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = mark;
        const QSize text(header->fontMetrics().horizontalAdvance(mark),
                         header->fontMetrics().height());
        width =
            std::max(width, view.style()
                                ->sizeFromContents(QStyle::CT_HeaderSection, &option, text, header)
                                .width());
    }
    header->setFixedWidth(width);
    // The view is the connections' context: they go with it.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &view, [this] { Clear(); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &view, [this] { Clear(); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [this] { Clear(); });
}

void GridRowSelectors::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling also drops the current choice.
    if (!enabled) Clear();
}

void GridRowSelectors::Add(int row) {
    // Duplicates are ignored, so each row is listed once, at its first place.
    if (selectedSet_.contains(row)) return;
    selected_.append(row);
    selectedSet_.insert(row);
}

void GridRowSelectors::Click(int row, Qt::KeyboardModifiers modifiers) {
    if (!enabled_) return;
    if (modifiers & Qt::ControlModifier) {
        // Ctrl toggles: the row leaves both containers or is added at the end.
        if (selectedSet_.remove(row)) {
            selected_.removeOne(row);
        } else {
            Add(row);
        }
    } else if ((modifiers & Qt::ShiftModifier) && !selected_.isEmpty()) {
        // The set keeps a Shift-click over thousands of rows linear.
        const int from = selected_.last();
        const int step = row >= from ? 1 : -1;
        for (int r = from + step; r != row + step; r += step) Add(r);
    } else {
        selected_ = {row};
        selectedSet_ = {row};
    }
    Show();
}

void GridRowSelectors::Select(const QList<int>& rows) {
    selected_.clear();
    selectedSet_.clear();
    for (int row : rows) {
        // Rows outside 1..ArrayRows() are skipped silently.
        if (row >= 1 && row <= model_.ArrayRows()) Add(row);
    }
    Show();
}

void GridRowSelectors::Clear() {
    if (selected_.isEmpty()) return;
    selected_.clear();
    selectedSet_.clear();
    Show();
}

void GridRowSelectors::Show() {
    QItemSelection selection;
    // A sorted copy leaves selected_ in choice order.
    QList<int> rows = selected_;
    std::sort(rows.begin(), rows.end());
    const int lastCol = model_.columnCount() - 1;
    // Runs of consecutive rows become one range: rows 2, 3, 4, 7 give 2..4 and 7..7. With no
    // columns no range is built, so the view's selection is only cleared.
    for (int i = 0; i < rows.size() && lastCol >= 0;) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        selection.select(model_.index(GridModel::ToModelRow(rows[i]), 0),
                         model_.index(GridModel::ToModelRow(rows[j]), lastCol));
        i = j + 1;
    }
    view_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}
