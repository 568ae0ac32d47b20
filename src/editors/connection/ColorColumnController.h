#pragma once

#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "platform/KeyDecision.h"

class CColorTable;
class Document;
class TableEditorWindow;
class TableGrid;

// Colour entry in the two colour columns of a table window (wires, groups). The colours are
// MAIN's colour table's, whatever netlist the window belongs to. The controller keeps the
// columns' value lists ("(none)" and the colour names), completes a typed name, takes "*n" as
// colour number n, offers to add a typed new colour, and writes "(none)" for no colour.
//
// The window owns one and hands it its grid notifications: KeyPress after its key filter,
// KeyDown, ValueItemError (unless the window is escaping), PostEvent, and FillNoColor when a
// new row starts and when a row was accepted. Work that must wait until the grid has finished
// the event in progress goes through the grid's posted messages 2 (completion) and 3 (write
// PendingColor and move on). The controller moves the cursor through the window (MoveOn), as
// the key it stands for would.
class ColorColumnController {
public:
    static constexpr int kCompleteMessage = 2;
    static constexpr int kPendingColorMessage = 3;
    static const QString& NoColor();

    // `columns`: the grid columns that hold colours (base, stripe).
    ColorColumnController(TableEditorWindow& window, QVector<int> columns);

    bool IsColorColumn(int col) const { return columns_.contains(col); }
    const QVector<int>& Columns() const { return columns_; }
    // The colour table of `document`'s MAIN; nullptr while it has none.
    static CColorTable* Colors(const Document& document);

    // Refills both value lists from MAIN's colour table (load, grid focus, after an addition).
    void LoadColorValueItems();
    // A character typed into the current cell, after the window's key filter took or refused
    // it: in a colour column "/" and Backspace are held back for the completion, and message 2
    // is posted for every key.
    KeyDecision KeyPress(KeyDecision typed);
    // Every key the grid sees: the last one is the move made again after an emptied cell.
    void KeyDown(int key) { lastKey_ = key; }
    // A colour cell is being left with a text that is not in its list.
    void ValueItemError(int col, const QString& text);
    // Messages 2 and 3; false for any other.
    bool PostEvent(int message);
    // "(none)" into the current row's empty colour cells.
    void FillNoColor();
    // Edit Colors: shows MAIN's Wire Colors window and gives it the focus.
    void ShowColorWindow();

    void SetPendingColor(const QString& color) { pendingColor_ = color; }

private:
    TableGrid& Grid() const;
    // Message 2: the type-ahead completion of the cell being edited.
    void Complete();
    // `color` into the cell as the user's entry, committed, then on to the next cell; "(none)"
    // goes on as the last key went (message 3 writes PendingColor).
    void WriteColor(const QString& color);
    // The typed text as a new colour: checked, offered, added.
    void OfferNewColor(const QString& text);

    TableEditorWindow& window_;
    QVector<int> columns_;
    QString pendingColor_;
    int lastKey_ = 0;
};
