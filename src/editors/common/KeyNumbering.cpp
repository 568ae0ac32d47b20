#include "editors/common/KeyNumbering.h"

#include "editors/common/TableEditorWindow.h"
#include "editors/common/modGridSupport.h"
#include "model/CTable.h"
#include "model/modGlobals.h"
#include "model/modValidation.h"
#include "platform/widgets/TableGrid.h"

QString KeyNumbering::NextKey(const QString& key) {
    if (IsShortNumber(key)) {
        VariantError error = VariantError::None;
        const double value = Variant(key).ToDouble(&error);
        return Variant::NumberToText(value + 1);
    }
    if (key.isEmpty()) return key;
    const QChar last = key.back();
    if (last == QLatin1Char('Z') || last == QLatin1Char('z')) return key;
    return key.left(key.size() - 1) + QChar(char16_t(last.unicode() + 1));
}

bool KeyNumbering::Key(int key) {
    const TableEditorDescription& description = window_.description_;
    if (!description.numberingButtons) return false;
    if (key == Qt::Key_F5) {
        window_.cmdNext_Click();
        return true;
    }
    if (key == Qt::Key_F6 && description.sameButton) {
        window_.cmdSame_Click();
        return true;
    }
    return false;
}

void KeyNumbering::Next() {
    CTable* table = window_.ParentTable();
    if (!table || TableIsFull(table->gridarray)) return;
    const int rows = window_.Rows();
    const QString previous = rows > 0 ? window_.KeyText(rows) : window_.description_.nextSeed;
    StartNewRow(NextKey(previous));
}

void KeyNumbering::StartNewRow(const QString& key) {
    const int keyColumn = window_.description_.keyColumn;
    window_.cmdAdd_Click();
    window_.nextRow_ = window_.Rows() + 1;
    window_.grid_->SetCol(keyColumn);
    window_.SetCurrentCellText(key);
    window_.grid_->SetCol(keyColumn + 1);
    window_.SetEditingInProcess(true);
}

void KeyNumbering::Same() {
    CTable* table = window_.ParentTable();
    if (!table) return;
    TableGrid* grid = window_.grid_;
    if (!window_.OnAddNewLine() && window_.gridFocused_ && window_.Rows() > 0) {
        window_.nextRow_ = grid->Bookmark();
        window_.insertPending_ = true;
        if (!InsertGridRow(window_)) {
            window_.insertPending_ = false;
            return;
        }
        window_.insertedRow_ = grid->Bookmark();
    } else {
        if (TableIsFull(table->gridarray)) return;
        window_.cmdAdd_Click();
        window_.nextRow_ = window_.Rows() + 1;
    }
    const int keyColumn = window_.description_.keyColumn;
    grid->SetCol(keyColumn);
    window_.SetCurrentCellText(window_.nextRow_ == 1 ? QStringLiteral("1")
                                                     : window_.KeyText(window_.nextRow_ - 1));
    grid->SetCol(keyColumn + 1);
}
