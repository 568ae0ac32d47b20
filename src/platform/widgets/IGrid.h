#pragma once

#include <QList>
#include <QString>

class QTableView;

// A move of the grid's cursor, as the user's key makes it: Tab, Shift+Tab and the arrows.
enum class GridMove { NextCell, PreviousCell, Left, Right, Up, Down };

// A table window's grid as the data model speaks to it: what it wants done (show a row, begin
// or finish an edit, keep a row in view, select rows) and what it asks (the current row, the
// selection, the row being edited). The grid is bound to its table's record array and follows
// the array's change reports, so it is never told to repaint; how it carries an intent out is
// its own affair.
//
// Rows are record array row numbers (1..N); N+1 stands for the add-new line.
class IGrid {
public:
    virtual ~IGrid() = default;

    // --- queries ---
    // The current row; 0 on the add-new line or when no cell is current.
    virtual int CurrentRow() const = 0;
    // The rows the grid shows, without the add-new line (a linked fixture shows MAIN's).
    virtual int RowCount() const = 0;
    // The first row on screen (1 when the grid shows all its rows).
    virtual int FirstRowInView() const = 0;
    // Rows chosen with the row selectors, in the order chosen.
    virtual QList<int> SelectedRows() const = 0;
    // The selected text of the cell being edited ("" without one).
    virtual QString SelectedText() const = 0;
    // A column's text in the current row as edited (the stored text where it is unchanged).
    virtual QString EditedText(int col) const = 0;
    // Whether a second split of the grid shows (the fixture window's view of MAIN).
    virtual bool SecondSplitShown() const { return false; }

    // --- intents ---
    // Makes `row` current (out of range: the add-new line) and brings it into view.
    virtual void ShowRow(int row) = 0;
    // Makes column `col` of the current row current, finishing the open cell edit first (a
    // check that refuses it keeps the cursor where it is).
    virtual void ShowColumn(int col) = 0;
    // Scrolls so that `row` is on screen; the current cell stays.
    virtual void KeepRowInView(int row) = 0;
    // Makes (row, col) current and opens its editor.
    virtual void BeginEdit(int row, int col) = 0;
    // Finishes the open edit as leaving the row would; false when a check refused it.
    virtual bool CommitEdit() = 0;
    // Commits the open cell edit as leaving the cell would and closes the cell's editor (the
    // row stays open); false when a check refused it, and the editor stays open.
    virtual bool CommitCellEdit() = 0;
    // Moves the cursor as the move's key would, committing first what leaving the cell or the
    // row commits (a check that refuses keeps the cursor). Left and Right move the caret of an
    // open cell editor, not the cursor: as intents they then do nothing.
    virtual void Move(GridMove move) = 0;
    // Writes `text` into column `col` of the current row's edit (opening it when needed).
    virtual void SetEditedText(int col, const QString& text) = 0;
    // Replaces the selected text of the cell being edited through the column's key rules,
    // opening the cell's editor when none is open.
    virtual void ReplaceSelectedText(const QString& text) = 0;
    // Chooses these rows as the row selectors would (an empty list clears the choice).
    virtual void SelectRows(const QList<int>& rows) = 0;

    // --- the view ---
    // The view that shows the grid, for the window layout (column widths, the grid's place in
    // its window); nullptr for a grid no view shows.
    virtual QTableView* View() { return nullptr; }
};
