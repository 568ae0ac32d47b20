#pragma once

#include <QString>

class ITableForm;
class TableGrid;
struct TableEditorDescription;

// A table window as its row commands (RowCommands) and its numbering (KeyNumbering) see it:
// what they read of it and the changes of its editing state they ask for. The window keeps the
// state; they change it only through these.
class IRowEditing {
public:
    virtual ~IRowEditing() = default;

    // The window as the Edit menu calls it (its row commands, which a window may change) and as
    // the grid helpers take it.
    virtual ITableForm& Form() = 0;
    virtual const TableEditorDescription& Description() const = 0;
    // The grid over the table's gridarray.
    virtual TableGrid* Grid() const = 0;
    // The table's rows, and whether the cursor is on the add-new line.
    virtual int Rows() const = 0;
    virtual bool OnAddNewLine() const = 0;
    // Whether the grid had the focus since the window was last activated (a row is chosen).
    virtual bool GridFocused() const = 0;
    // Whether a row that Ins inserted is open.
    virtual bool InsertPending() const = 0;
    // Inserts an empty row above the current one and keeps it pending until it is stored or
    // given up; false when nothing was inserted.
    virtual bool InsertRowAbove() = 0;
    // The row that Next or Same numbers (the new row's number, counted from 1).
    virtual int NextRow() const = 0;
    virtual void SetNextRow(int row) = 0;
    // The text of the key column of table row `row`.
    virtual QString KeyText(int row) const = 0;
    // Writes `text` into the current cell as if typed: it is checked when the cursor leaves it.
    virtual void SetCurrentCellText(const QString& text) = 0;
    virtual void SetEditingInProcess(bool editing) = 0;
    // Del of a single row, where the window takes care of it itself; false to leave it to the
    // row commands.
    virtual bool DeleteOneRow(int row) = 0;
};
