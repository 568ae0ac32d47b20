#pragma once

#include <QList>
#include <QString>

// The table window's grid as the data model uses it. The grid is bound to its
// table's gridarray and follows the array's change reports, so rows written behind its back
// show at once; ReBind/ReOpen/Refresh stay as harmless repaint requests.
//
// The model states intents (begin an edit at a cell, keep a row in view); the grid decides how
// to carry them out.
class IGrid {
public:
    virtual ~IGrid() = default;

    // Row number (in gridarray) of the current row; 0 or less on the add-new line.
    virtual int Bookmark() const = 0;
    virtual void SetBookmark(int row) = 0;
    // 0-based current column.
    virtual int Col() const = 0;
    virtual void SetCol(int col) = 0;
    // Current and first visible row on screen.
    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    virtual int FirstRow() const = 0;
    virtual void SetFirstRow(int row) = 0;

    // The text of the cell being edited and its selection.
    virtual QString Text() const = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;

    // Number of grid columns, and a column's value in the current row as edited (text).
    virtual int ColumnCount() const = 0;
    virtual QString ColumnText(int col) const = 0;
    virtual void SetColumnText(int col, const QString& text) = 0;

    virtual bool EditActive() const = 0;
    virtual void SetEditActive(bool active) = 0;

    // Rows chosen with the row selectors, as gridarray row numbers, in the order chosen.
    virtual QList<int> SelBookmarks() const = 0;
    // The selected text of the cell being edited; setting it replaces that text (through the
    // column's key rules) and opens an edit when none is open.
    virtual QString SelText() const = 0;
    virtual void SetSelText(const QString& text) = 0;

    // Intents. Makes (row, col) current and opens its editor; row is a gridarray row number
    // (past the last row: the add-new line).
    virtual void BeginEdit(int row, int col) = 0;
    // Scrolls so that gridarray row `row` is on screen.
    virtual void KeepRowInView(int row) = 0;

    // Re-read the bound array, repaint, take the focus.
    virtual void ReBind() = 0;
    virtual void ReOpen() = 0;
    virtual void Refresh() = 0;
    virtual void SetFocus() = 0;

    // Number of rows shown.
    virtual int RowCount() const = 0;
    // Enabled and visible state of the grid control.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Size of the second split (the fixture window's split view); 0 while hidden.
    virtual int SecondSplitSize() const = 0;
    virtual void SetSecondSplitSize(int size) = 0;
};
