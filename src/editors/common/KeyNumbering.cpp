/*
 * Implements F5 (Next) and F6 (Same) through the IRowEditing window. Next adds a row whose key
 * follows the last row's key, or the description's seed on an empty table. Same repeats the key of
 * the row above a new row, which it inserts above the cursor or adds at the end. Each types the
 * key into the key column, then moves right so the key is checked when the cursor leaves it.
 */
#include "editors/common/KeyNumbering.h"

#include "editors/common/IRowEditing.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableEditorDescription.h"
#include "editors/common/modGridSupport.h"
#include "model/CTable.h"
#include "model/modValidation.h"
#include "platform/widgets/TableGrid.h"

QString KeyNumbering::NextKey(const QString& key) {
    // A short number is incremented numerically, so "9" becomes "10" rather than a changed
    // character. The conversion error is not checked.
    if (IsShortNumber(key)) {
        VariantError error = VariantError::None;
        const double value = Variant(key).ToDouble(&error);
        return Variant::NumberToText(value + 1);
    }
    if (key.isEmpty()) return key;
    const QChar last = key.back();
    // Otherwise only the last character rises by one, so "B" becomes "C"; a key ending in "Z" or
    // "z" is returned unchanged.
    if (last == QLatin1Char('Z') || last == QLatin1Char('z')) return key;
    return key.left(key.size() - 1) + QChar(char16_t(last.unicode() + 1));
}

bool KeyNumbering::Key(int key) {
    const TableEditorDescription& description = window_.Description();
    if (!description.numberingButtons) return false;
    if (key == Qt::Key_F5) {
        Next();
        return true;
    }
    if (key == Qt::Key_F6 && description.sameButton) {
        Same();
        return true;
    }
    return false;
}

void KeyNumbering::Next() {
    CTable* table = window_.Form().ParentTable();
    if (!table || RefuseFullTable(table->gridarray)) return;
    const int rows = window_.Rows();
    // Rows are counted from 1, so row `rows` is the last row.
    const QString previous = rows > 0 ? window_.KeyText(rows) : window_.Description().nextSeed;
    StartNewRow(NextKey(previous));
}

void KeyNumbering::StartNewRow(const QString& key) {
    const int keyColumn = window_.Description().keyColumn;
    window_.Form().cmdAdd_Click();
    // The row just added is numbered one past the existing rows.
    window_.SetNextRow(window_.Rows() + 1);
    window_.Grid()->SetCol(keyColumn);
    window_.SetCurrentCellText(key);
    window_.Grid()->SetCol(keyColumn + 1);
    window_.SetEditingInProcess(true);
}

void KeyNumbering::Same() {
    CTable* table = window_.Form().ParentTable();
    if (!table) return;
    TableGrid* grid = window_.Grid();
    // On a chosen existing row, Same inserts a row above it. On the add-new line, without grid
    // focus, or on an empty table, it adds a row at the end.
    if (!window_.OnAddNewLine() && window_.GridFocused() && window_.Rows() > 0) {
        window_.SetNextRow(grid->Bookmark());
        if (!window_.InsertRowAbove()) return;
    } else {
        if (RefuseFullTable(table->gridarray)) return;
        window_.Form().cmdAdd_Click();
        window_.SetNextRow(window_.Rows() + 1);
    }
    const int keyColumn = window_.Description().keyColumn;
    grid->SetCol(keyColumn);
    const int nextRow = window_.NextRow();
    // Row 1 has no row above it, so its key starts at "1"; every other row copies the key of the
    // row before it.
    window_.SetCurrentCellText(nextRow == 1 ? QStringLiteral("1") : window_.KeyText(nextRow - 1));
    grid->SetCol(keyColumn + 1);
}
