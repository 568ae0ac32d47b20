/*
 * Grid work shared by the table windows, driven through the ITableForm and IDetailForm interfaces.
 * Key filtering finds the column's CFieldDef through the form's parent table and defers to it. Row
 * insertion and detail saving edit the table's gridarray directly and guard the 16-bit row limit
 * with TableIsFull, which shows its own message box. InsertGridRow leaves the form in insert mode
 * (InsertMode, InsertRow), which KeepInsertRowInView later reads to keep that row visible.
 */
#include "model/modGridSupport.h"

#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/IDetailForm.h"
#include "model/ITableForm.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/Prompter.h"
#include "platform/widgets/IGrid.h"

namespace {

// Cuts the selected span out, so the key filter sees the text that would remain once the key
// replaces it. A negative start or length counts as 0. For example, "ABCDE" with start 1 and
// length 2 gives "ADE".
QString WithoutSelection(const QString& text, int selStart, int selLength) {
    if (selStart < 0) selStart = 0;
    if (selLength < 0) selLength = 0;
    return text.left(selStart) + text.mid(qsizetype(selStart) + selLength);
}

}  // namespace

bool TableIsFull(const RecordArray& rows) {
    // Full means RowCount has reached kMaxTableRows, so a table of 32766 rows still takes one
    // more.
    if (rows.RowCount() < kMaxTableRows) return false;
    MsgBox(QStringLiteral("The table already holds %1 rows, the most it can hold. No row was "
                          "added.")
               .arg(kMaxTableRows),
           MsgButtons::OKOnly, MsgIcon::Exclamation);
    return true;
}

KeyDecision GridKeyPress(ITableForm& form, int col, const QString& textWithoutSelection,
                         int16_t key) {
    CTable* table = form.ParentTable();
    const CFieldDef* def = table ? table->FieldDef(col) : nullptr;
    // Without a table, or without a definition for that column, the key passes unchanged.
    return def ? def->KeyPress(key, textWithoutSelection) : KeyDecision::Pass(key);
}

KeyDecision DetailKeyPress(IDetailForm& form, int16_t index, int16_t key) {
    CTable* table = form.ParentTable();
    const CFieldDef* def = table ? table->FieldDef(index) : nullptr;
    if (!def) return KeyDecision::Pass(key);
    // The detail form hands over no prepared text, so the selection is removed here from the box's
    // current text.
    return def->KeyPress(
        key, WithoutSelection(form.Text(index), form.SelStart(index), form.SelLength(index)));
}

bool IsNotGreater(int16_t a, int16_t b) { return a <= b; }

bool InsertGridRow(ITableForm& form) {
    CTable* table = form.ParentTable();
    IGrid* grid = form.Grid();
    if (!table || !grid) return false;
    const int p = grid->CurrentRow();
    RecordArray& rows = table->gridarray;
    // The current row must be an existing 1-based row; with no current row or one out of range,
    // nothing is inserted.
    if (p < 1 || p > rows.RowCount()) return false;
    // Past the limit the step numbers of the sequence would wrap and no save could succeed.
    if (TableIsFull(rows) || !rows.InsertRow(p)) return false;

    // The new row at p pushes rows p onward down by one, so their step column is rewritten with
    // their row number: with 5 rows and p = 2, rows 2 to 6 get steps 2 to 6.
    if (form.TableIndex() == CSequenceTable::kTableIndex) {
        for (int r = p; r <= rows.RowCount(); ++r) {
            rows.Set(r, CSequenceTable::colStep, Variant(int16_t(r)));
        }
        const SharedState& state = State();
        const CSystemSequenceTable* list =
            state.MainNetlist ? state.MainNetlist->SequenceListTable.get() : nullptr;
        // Branch targets name step numbers, so each numeric target at or after p grows by one:
        // with p = 3, target 3 becomes 4 and target 2 stays. The loop does not run when MAIN has
        // no sequence list.
        for (int r = 1; r <= rows.RowCount() && list; ++r) {
            VariantError error = VariantError::None;
            const QString command = rows.At(r, CSequenceTable::colCommand).ToString(&error);
            if (list->GetCommandType(command) != 3) continue;
            const Variant target = rows.At(r, CSequenceTable::colParameter);
            if (!target.IsNumeric() || target.IsEmpty()) continue;
            const int16_t step = target.ToInteger(&error);
            if (error != VariantError::None) continue;  // not a 16-bit step: left as it is
            if (IsNotGreater(int16_t(p), step)) {
                // The shifted target is stored as text, not as a number.
                rows.Set(r, CSequenceTable::colParameter, Variant(QString::number(step + 1)));
            }
        }
    }

    // The grid already shows the new row (the array reported it); no event loop runs here, so
    // no user event can reach the grid halfway through the insert.
    grid->BeginEdit(p, 0);
    // KeepInsertRowInView reads these two fields later to follow the open row.
    form.InsertMode = 1;
    form.InsertRow = p;
    SetModified(true);
    return true;
}

bool SaveDetailToGrid(IDetailForm& form) {
    CTable* table = form.ParentTable();
    if (!table) return false;
    RecordArray& rows = table->gridarray;
    const int columns = rows.ColumnCount();
    // The new row goes after the last one: with 4 rows, ReDim grows the array to row 5 with the
    // same columns.
    const int row = rows.RowCount() + 1;
    if (columns <= 0 || TableIsFull(rows) || !rows.ReDim(row, columns)) return false;
    const int lastColumn = columns - 1;
    // By default the last three columns are not filled from the boxes; wire tables stop two before
    // the end and connector tables fill every column. With 10 columns, a plain table fills 0 to 6,
    // a wire table 0 to 7 and a connector table 0 to 9.
    int lastFilled = lastColumn - 3;
    if (table->TableIndex == CWireTable::kTableIndex) lastFilled = lastColumn - 2;
    if (table->TableIndex == CConnectorTable::kTableIndex) lastFilled = lastColumn;
    // Stops at whichever runs out first, the columns to fill or the form's text boxes; cells
    // beyond that keep what ReDim gave them.
    for (int i = 0; i <= lastFilled && i < form.TextBoxCount(); ++i) {
        rows.Set(row, i, Variant(form.Text(i)));
    }
    // The last column then takes the owning netlist's index, over any text a connector table put
    // there.
    if (table->netlist()) {
        rows.Set(row, lastColumn, Variant(int16_t(table->netlist()->netlistIndex())));
    }
    return true;
}

void ConfirmDelete(ITableForm* form, const QString& prompt, int16_t& Cancel) {
    (void)form;
    // Any result but OK, including closing the box, counts as a refusal; after OK, Cancel stays as
    // the caller set it.
    if (MsgBox(prompt, MsgButtons::OKCancel) != MsgResult::OK) Cancel = 1;
}

void KeepInsertRowInView(ITableForm& form) {
    // Both values must be positive: a form that is not inserting, or has no row, does nothing.
    if (form.InsertMode <= 0 || form.InsertRow <= 0) return;
    if (IGrid* grid = form.Grid()) grid->KeepRowInView(form.InsertRow);
}
