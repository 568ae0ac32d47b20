/*
 * The Wire Colors window. Describe lays out the Number and Color columns plus hidden, locked
 * columns, and CheckCell adds the colour limit. Loaded switches the parent table to MAIN's colour
 * table when the window was made for another netlist's table. ownTable_ keeps that table so that
 * Unload, or a close that was accepted, puts it back. RestoreOwnTable clears it before switching,
 * so the restore happens only once.
 */
#include "editors/connection/frmColorTable.h"

#include <QCloseEvent>

#include "editors/connection/ColorColumnController.h"
#include "model/CColorTable.h"
#include "platform/Prompter.h"

frmColorTable::frmColorTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmColorTable::Describe() {
    TableEditorDescription d;
    d.objectName = QStringLiteral("frmColorTable");
    const TableDescription& kind = TableDescription::Of(CColorTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    // A hidden column: the third field is false, and the column is neither resizable nor locked
    // open.
    auto hidden = [&h](int arrayColumn) {
        GridColumn column{h.Shown(arrayColumn), arrayColumn, false};
        column.resizable = false;
        column.locked = true;
        return column;
    };
    // A hidden column over no array column: its heading is the window's own.
    GridColumn unbound = hidden(-1);
    unbound.caption = QStringLiteral("Netlist");
    // Array columns 2, 3 and 4 stay in the grid but are hidden.
    d.columns = {
        {h.Shown(CColorTable::colNumber), CColorTable::colNumber},
        {h.Shown(CColorTable::colColor), CColorTable::colColor},
        hidden(2),
        hidden(3),
        hidden(4),
        unbound,
    };
    d.rowButtons = false;
    d.toolWindow = true;
    d.deleteManyPrompt = QStringLiteral("Delete Wire Color Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Color Record?");
    d.clearPrompt = QStringLiteral("Clear Colors Table?");
    d.addNewAfterDeleteLines = false;
    d.copiedColumns = kind.CopiedColumns();
    d.cellCheckOptions = CellCheckOptions::CheckShowsRefusal;
    return d;
}

int32_t frmColorTable::CheckCell(int col, const QString& text, const Variant& row) {
    const CTable* table = ParentTable();
    // Once the table holds kMaxColors rows, a Number commit shows the message and answers -1
    // without running the base check; below that count it goes on to the base check.
    if (col == CColorTable::colNumber && table &&
        table->gridarray.RowCount() >= CColorTable::kMaxColors) {
        MsgBox(QStringLiteral("Maximum number of colors is ") +
               QString::number(CColorTable::kMaxColors) + QStringLiteral("."));
        return -1;  // refused, the message shown
    }
    return TableEditorWindow::CheckCell(col, text, row);
}

void frmColorTable::Loaded() {
    // A variant netlist's colour window shows (and checks against) MAIN's colours.
    CColorTable* main = ColorColumnController::Colors(Doc());
    if (main && main != ParentTable()) {
        // Set only the first time, so a repeated Loaded keeps the window's own table rather than
        // storing MAIN's.
        if (!ownTable_) ownTable_ = ParentTable();
        SetParentTable(main);
    }
}

void frmColorTable::RestoreOwnTable() {
    if (!ownTable_) return;
    CTable* own = ownTable_;
    // Cleared before the switch, so a second Unload or close does nothing.
    ownTable_ = nullptr;
    SetParentTable(own);
}

void frmColorTable::Unload() {
    TableEditorWindow::Unload();
    RestoreOwnTable();
}

void frmColorTable::closeEvent(QCloseEvent* event) {
    TableEditorWindow::closeEvent(event);
    // A refused close keeps MAIN's table in place.
    if (event->isAccepted()) RestoreOwnTable();
}
