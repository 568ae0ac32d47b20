/*
 * Runs Add, Insert, Delete, DeleteLines and Clear for a table window through IRowEditing, each
 * command first showing the description's refusal text when there is one. Ctrl+End, Ctrl+Ins and
 * Ctrl+Del go to the form's cmd handlers rather than straight here. Delete picks one of three
 * paths: the window's own single-row delete, a confirmed DeleteLines over the selection, or the
 * grid's DeleteRow.
 */
#include "editors/common/RowCommands.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "editors/common/IRowEditing.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableEditorDescription.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modGridSupport.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/Prompter.h"
#include "platform/widgets/TableGrid.h"

namespace {

const QString kNoRowTitle = QStringLiteral("No Row Selected");

}  // namespace

bool RowCommands::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Only Ctrl chords are row commands; any other key is left to the grid.
    if (!(modifiers & Qt::ControlModifier)) return false;
    if (key != Qt::Key_End && key != Qt::Key_Insert && key != Qt::Key_Delete) return false;
    // While any window edits, the row commands do nothing (and the grid does not move).
    if (TableWindowState::Current().EditingInProcess) return true;
    switch (key) {
        case Qt::Key_End:
            window_.Form().cmdAdd_Click();
            return true;
        case Qt::Key_Insert:
            window_.Form().cmdInsert_Click();
            return true;
        case Qt::Key_Delete:
            window_.Form().cmdDelete_Click();
            return true;
        default:
            return false;
    }
}

bool RowCommands::Refused(const QString& refusal, bool focusGrid) {
    // An empty refusal means the command is allowed.
    if (refusal.isEmpty()) return false;
    MsgBox(refusal, MsgButtons::OKOnly, MsgIcon::Critical);
    // Clear passes false here, so a refused Clear leaves the focus where it was.
    if (focusGrid) window_.Grid()->setFocus();
    return true;
}

void RowCommands::Add() {
    if (Refused(window_.Description().addRefusal, true)) return;
    CTable* table = window_.Form().ParentTable();
    if (!table || RefuseFullTable(table->gridarray)) return;
    TableGrid* grid = window_.Grid();
    grid->SetBookmark(0);  // the add-new line
    grid->SetCol(0);
    grid->setFocus();
}

void RowCommands::Insert() {
    if (Refused(window_.Description().insertRefusal, true)) return;
    // There is no row to insert above on the add-new line or in an empty table, so nothing happens
    // and no message is shown.
    if (window_.OnAddNewLine() || window_.Rows() == 0) return;
    if (!window_.GridFocused()) {
        MsgBox(QStringLiteral("Select row to insert new row above"), MsgButtons::OKOnly,
               MsgIcon::Exclamation, kNoRowTitle);
        return;
    }
    if (window_.InsertRowAbove()) window_.SetEditingInProcess(true);
}

void RowCommands::Delete() {
    const TableEditorDescription& description = window_.Description();
    TableGrid* grid = window_.Grid();
    if (Refused(description.deleteRefusal, true)) return;
    // Delete also does nothing while a row inserted by Ins is still open.
    if (window_.OnAddNewLine() || window_.InsertPending() || window_.Rows() == 0) return;
    if (!window_.GridFocused()) {
        MsgBox(QStringLiteral("Select row to delete"), MsgButtons::OKOnly, MsgIcon::Exclamation,
               kNoRowTitle);
        return;
    }
    const QList<int> selected = grid->SelBookmarks();
    // With zero or one selected row, the window may delete it itself; with no selection the
    // cursor's row is offered. If the window declines a single selected row, the confirmed
    // DeleteLines path below handles it.
    if (selected.size() <= 1 &&
        window_.DeleteOneRow(selected.isEmpty() ? grid->Bookmark() : selected.first())) {
        return;
    }
    if (!selected.isEmpty()) {
        if (MsgBox(description.deleteManyPrompt, MsgButtons::OKCancel) == MsgResult::OK) {
            window_.Form().DeleteLines();
        }
        return;
    }
    // This is reached only with no selection and after the window declined the cursor's row.
    grid->DeleteRow(grid->Bookmark());
    grid->setFocus();
}

void RowCommands::DeleteLines() {
    CTable* table = window_.Form().ParentTable();
    if (!table) return;
    TableGrid* grid = window_.Grid();
    const QList<int> selected = grid->SelBookmarks();
    const int row = grid->Bookmark();
    const int col = grid->Col();
    std::vector<int> rows(selected.begin(), selected.end());
    table->gridarray.RemoveRowSet(rows);
    if (window_.Description().addNewAfterDeleteLines) {
        window_.Form().cmdAdd_Click();
    } else if (row > 0) {
        // The cursor keeps its row number, within the rows left.
        grid->SetBookmark(std::min(row, table->gridarray.RowCount()));
        grid->SetCol(col);
    }
}

void RowCommands::Clear() {
    const TableEditorDescription& description = window_.Description();
    if (Refused(description.clearRefusal, false)) return;
    CTable* table = window_.Form().ParentTable();
    if (!table) return;
    // Cancel leaves the table untouched.
    if (MsgBox(description.clearPrompt, MsgButtons::OKCancel) != MsgResult::OK) return;
    // All rows are dropped while the table's column count is kept.
    table->ReDimGrid(0, table->gridColumns);
}
