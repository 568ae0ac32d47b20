#pragma once

#include <QList>
#include <QSet>
#include <Qt>

class GridModel;
class QTableView;

// The row selectors of a grid (its vertical header) and the rows chosen with them, in the order
// chosen, highlighted through the view's selection model. The choice names rows by number, so
// any change of the rows makes it void. The grid decides whether a click may choose (the cursor
// must be able to leave its cell first); this class only keeps and shows the choice.
class GridRowSelectors {
public:
    // Sets up `view`'s vertical header as the selectors: clickable, one fixed width.
    GridRowSelectors(QTableView& view, GridModel& model);
    GridRowSelectors(const GridRowSelectors&) = delete;
    GridRowSelectors& operator=(const GridRowSelectors&) = delete;

    // The chosen rows, in the order chosen.
    QList<int> Rows() const { return selected_; }
    // Whether clicks choose rows; turning it off clears the choice.
    void SetEnabled(bool enabled);
    // A click on row `row`'s selector: with Ctrl it toggles the row, with Shift it adds the rows
    // from the last one chosen up to it, else it chooses the row alone. Nothing while disabled.
    void Click(int row, Qt::KeyboardModifiers modifiers);
    // Chooses these rows of the table, each once, in this order (an empty list clears).
    void Select(const QList<int>& rows);
    void Clear();

private:
    void Add(int row);
    void Show();

    QTableView& view_;
    GridModel& model_;
    QList<int> selected_;    // selection order
    QSet<int> selectedSet_;  // the same rows, for membership
    bool enabled_ = true;
};
