/*
 * Implements the in-memory grid against its form's parent table: column count, row count and cell
 * text come from that table's gridarray, or from the EditedRow buffer once a column has been
 * written. Edit, view and repaint requests are logged as text in Calls, so tests can check which
 * arrived and in what order.
 */
#include "model/HeadlessGrid.h"

#include "model/CTable.h"
#include "model/ITableForm.h"
#include "model/modValidation.h"

int HeadlessGrid::ColumnCount() const {
    // A negative Columns follows the table; with no form or no parent table the count is 0.
    if (Columns >= 0) return Columns;
    const CTable* table = form_ ? form_->ParentTable() : nullptr;
    return table ? table->gridColumns : 0;
}

QString HeadlessGrid::ColumnText(int col) const {
    // While the buffer is set, gridarray is not read; a column outside the buffer reads as empty.
    if (EditedRow) return col >= 0 && col < EditedRow->size() ? EditedRow->at(col) : QString();
    const CTable* table = form_ ? form_->ParentTable() : nullptr;
    if (!table) return QString();
    return NullToString(table->gridarray.At(bookmark_, col));
}

void HeadlessGrid::SetColumnText(int col, const QString& text) {
    if (col < 0) return;
    if (!EditedRow) {
        // The first write copies the whole current row, so columns not written keep their values.
        EditedRow = QStringList();
        for (int c = 0; c < ColumnCount(); ++c) EditedRow->append(ColumnText(c));
    }
    while (EditedRow->size() <= col) EditedRow->append(QString());
    (*EditedRow)[col] = text;
}

void HeadlessGrid::SetEditActive(bool active) {
    editActive_ = active;
    Calls << (active ? QStringLiteral("EditActive=1") : QStringLiteral("EditActive=0"));
}

int HeadlessGrid::RowCount() const {
    const CTable* table = form_ ? form_->ParentTable() : nullptr;
    return table ? table->gridarray.RowCount() : 0;
}

void HeadlessGrid::SetSelText(const QString& text) {
    // With CellText "abcdef", start 2 and length 2, text "XYZ" gives "abXYZef", start 5 and an
    // empty selection.
    CellText = CellText.left(CellSelStart) + text + CellText.mid(CellSelStart + CellSelLength);
    CellSelStart += int(text.size());
    CellSelLength = 0;
    editActive_ = true;
}

void HeadlessGrid::BeginEdit(int row, int col) {
    bookmark_ = row;
    col_ = col;
    editActive_ = true;
    Calls << QStringLiteral("BeginEdit:%1,%2").arg(row).arg(col);
}

void HeadlessGrid::KeepRowInView(int row) { Calls << QStringLiteral("KeepRowInView:%1").arg(row); }
