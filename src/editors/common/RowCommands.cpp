#include "editors/common/RowCommands.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "editors/common/TableEditorWindow.h"
#include "editors/common/modGridSupport.h"
#include "model/CTable.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/Prompter.h"
#include "platform/widgets/TableGrid.h"

namespace {

const QString kNoRowTitle = QStringLiteral("No Row Selected");

}  // namespace

bool RowCommands::Key(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier)) return false;
    if (key != Qt::Key_End && key != Qt::Key_Insert && key != Qt::Key_Delete) return false;
    // While any window edits, the row commands do nothing (and the grid does not move).
    if (State().EditingInProcess) return true;
    switch (key) {
        case Qt::Key_End:
            window_.cmdAdd_Click();
            return true;
        case Qt::Key_Insert:
            window_.cmdInsert_Click();
            return true;
        case Qt::Key_Delete:
            window_.cmdDelete_Click();
            return true;
        default:
            return false;
    }
}

bool RowCommands::Refused(const QString& refusal, bool focusGrid) {
    if (refusal.isEmpty()) return false;
    MsgBox(refusal, MsgButtons::OKOnly, MsgIcon::Critical);
    if (focusGrid) window_.grid_->setFocus();
    return true;
}

void RowCommands::Add() {
    if (Refused(window_.description_.addRefusal, true)) return;
    CTable* table = window_.ParentTable();
    if (!table || TableIsFull(table->gridarray)) return;
    TableGrid* grid = window_.grid_;
    grid->SetBookmark(0);  // the add-new line
    grid->SetCol(0);
    grid->setFocus();
}

void RowCommands::Insert() {
    if (Refused(window_.description_.insertRefusal, true)) return;
    if (window_.OnAddNewLine() || window_.Rows() == 0) return;
    if (!window_.gridFocused_) {
        MsgBox(QStringLiteral("Select row to insert new row above"), MsgButtons::OKOnly,
               MsgIcon::Exclamation, kNoRowTitle);
        return;
    }
    window_.insertPending_ = true;
    if (!InsertGridRow(window_)) {
        window_.insertPending_ = false;
        return;
    }
    window_.insertedRow_ = window_.grid_->Bookmark();
    window_.SetEditingInProcess(true);
}

void RowCommands::Delete() {
    const TableEditorDescription& description = window_.description_;
    TableGrid* grid = window_.grid_;
    if (Refused(description.deleteRefusal, true)) return;
    if (window_.OnAddNewLine() || window_.insertPending_ || window_.Rows() == 0) return;
    if (!window_.gridFocused_) {
        MsgBox(QStringLiteral("Select row to delete"), MsgButtons::OKOnly, MsgIcon::Exclamation,
               kNoRowTitle);
        return;
    }
    const QList<int> selected = grid->SelBookmarks();
    if (selected.size() <= 1 &&
        window_.DeleteOneRow(selected.isEmpty() ? grid->Bookmark() : selected.first())) {
        return;
    }
    if (!selected.isEmpty()) {
        if (MsgBox(description.deleteManyPrompt, MsgButtons::OKCancel) == MsgResult::OK) {
            window_.DeleteLines();
        }
        return;
    }
    grid->DeleteRow(grid->Bookmark());
    grid->setFocus();
}

void RowCommands::DeleteLines() {
    CTable* table = window_.ParentTable();
    if (!table) return;
    TableGrid* grid = window_.grid_;
    const QList<int> selected = grid->SelBookmarks();
    const int row = grid->Bookmark();
    const int col = grid->Col();
    std::vector<int> rows(selected.begin(), selected.end());
    table->gridarray.RemoveRowSet(rows);
    if (window_.description_.addNewAfterDeleteLines) {
        window_.cmdAdd_Click();
    } else if (row > 0) {
        // The cursor keeps its row number, within the rows left.
        grid->SetBookmark(std::min(row, table->gridarray.RowCount()));
        grid->SetCol(col);
    }
    SetModified(true);
}

void RowCommands::Clear() {
    const TableEditorDescription& description = window_.description_;
    if (Refused(description.clearRefusal, false)) return;
    CTable* table = window_.ParentTable();
    if (!table) return;
    if (MsgBox(description.clearPrompt, MsgButtons::OKCancel) != MsgResult::OK) return;
    table->ReDimGrid(0, table->gridColumns);
    SetModified(true);
}
