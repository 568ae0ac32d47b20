/*
 * An in-memory grid that reads cells from an edited-row buffer while one is open, and otherwise
 * from the bound form's table gridarray at row Current. Each navigation or commit call updates
 * Current, Column or Editing and appends its name to Calls. SetEditedText opens the buffer, and
 * EditedText reads it until CommitEdit drops it.
 */
#include "HeadlessGrid.h"

#include "editors/common/ITableForm.h"
#include "model/CTable.h"
#include "model/modValidation.h"

QString HeadlessGrid::EditedText(int col) const {
    // A column outside the buffer reads as empty instead of failing.
    if (EditedRow) return col >= 0 && col < EditedRow->size() ? EditedRow->at(col) : QString();
    const CTable* table = form_ ? form_->ParentTable() : nullptr;
    if (!table) return QString();
    return NullToString(table->gridarray.At(Current, col));
}

int HeadlessGrid::RowCount() const {
    const CTable* table = form_ ? form_->ParentTable() : nullptr;
    return table ? table->gridarray.RowCount() : 0;
}

void HeadlessGrid::SetEditedText(int col, const QString& text) {
    if (col < 0) return;
    if (!EditedRow) {
        const CTable* table = form_ ? form_->ParentTable() : nullptr;
        EditedRow = QStringList();
        for (int c = 0; table && c < table->gridColumns; ++c) EditedRow->append(EditedText(c));
    }
    while (EditedRow->size() <= col) EditedRow->append(QString());
    (*EditedRow)[col] = text;
}

void HeadlessGrid::ReplaceSelectedText(const QString& text) {
    // Example: CellText "ABCDE", CellSelStart 1 and CellSelLength 2 with text "x" give "AxDE",
    // with the caret moved to 2 and nothing selected.
    CellText = CellText.left(CellSelStart) + text + CellText.mid(CellSelStart + CellSelLength);
    CellSelStart += int(text.size());
    CellSelLength = 0;
    Editing = true;
}

void HeadlessGrid::ShowRow(int row) {
    Current = row;
    Calls << QStringLiteral("ShowRow:%1").arg(row);
}

void HeadlessGrid::ShowColumn(int col) {
    Column = col;
    Calls << QStringLiteral("ShowColumn:%1").arg(col);
}

void HeadlessGrid::BeginEdit(int row, int col) {
    Current = row;
    Column = col;
    Editing = true;
    Calls << QStringLiteral("BeginEdit:%1,%2").arg(row).arg(col);
}

bool HeadlessGrid::CommitEdit() {
    Editing = false;
    // Dropping the buffer makes EditedText read the table's row again.
    EditedRow.reset();
    Calls << QStringLiteral("CommitEdit");
    return true;
}

// Unlike CommitEdit, this keeps EditedRow, so the row's edits stay in the buffer.
bool HeadlessGrid::CommitCellEdit() {
    Editing = false;
    Calls << QStringLiteral("CommitCellEdit");
    return true;
}

void HeadlessGrid::Move(GridMove move) { Calls << QStringLiteral("Move:%1").arg(int(move)); }

void HeadlessGrid::KeepRowInView(int row) { Calls << QStringLiteral("KeepRowInView:%1").arg(row); }
