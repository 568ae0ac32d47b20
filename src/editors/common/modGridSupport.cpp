/*
 * Helpers the table windows call from their grid and dialog events: key filtering through the
 * column's field definition, row insertion and add-new saves through the model, the modal add-new
 * dialog, delete confirmation, and keeping an inserted row in view. Model refusals come back as
 * failures and are shown in an exclamation box. Each helper tells its caller whether anything
 * happened.
 */
#include "editors/common/modGridSupport.h"

#include <QStringList>

#include "editors/common/IDetailForm.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"
#include "platform/PromptsUp.h"
#include "platform/widgets/IGrid.h"

namespace {

// Negative positions count as 0. For example, text "abcdef" with selStart 2 and selLength 3 gives
// "ab" + "f" = "abf".
QString WithoutSelection(const QString& text, int selStart, int selLength) {
    if (selStart < 0) selStart = 0;
    if (selLength < 0) selLength = 0;
    return text.left(selStart) + text.mid(qsizetype(selStart) + selLength);
}

}  // namespace

KeyDecision GridKeyPress(ITableForm& form, int col, const QString& textWithoutSelection,
                         int16_t key) {
    CTable* table = form.ParentTable();
    const CFieldDef* def = table ? table->FieldDef(col) : nullptr;
    // A window without a table, or a column without a field definition, passes the key through
    // unchanged.
    if (!def) return KeyDecision::Pass(key);
    const KeyDecision decision =
        def->KeyPress(*table->HoldingDocument(), key, textWithoutSelection);
    // Beeps only when the field both refuses the key and asks for a beep; the decision is returned
    // either way.
    if (decision.Refused() && def->UseBeep) Beep();
    return decision;
}

KeyDecision DetailKeyPress(IDetailForm& form, int16_t index, int16_t key) {
    CTable* table = form.ParentTable();
    const CFieldDef* def = table ? table->FieldDef(index) : nullptr;
    if (!def) return KeyDecision::Pass(key);
    const KeyDecision decision = def->KeyPress(
        *table->HoldingDocument(), key,
        WithoutSelection(form.Text(index), form.SelStart(index), form.SelLength(index)));
    if (decision.Refused() && def->UseBeep) Beep();
    return decision;
}

namespace {
// A row the table refused: its box.
void ShowRowRefusal(const Failure& failure) {
    MessageReport report;
    report.Tell(failure, MsgIcon::Exclamation);
    report.Show();
}
}  // namespace

bool RefuseFullTable(const RecordArray& rows) {
    const Expected<void> room = TableHasRoom(rows);
    if (!room) ShowRowRefusal(room.Error());
    // True means refused: the box has already been shown and the caller must stop.
    return !room;
}

bool InsertGridRow(ITableForm& form) {
    CTable* table = form.ParentTable();
    IGrid* grid = form.Grid();
    if (!table || !grid) return false;
    const int p = grid->CurrentRow();
    // The new row goes at the grid's current row p, and editing starts in its first column.
    const Expected<bool> inserted = InsertTableRow(*table, p);
    if (!inserted) ShowRowRefusal(inserted.Error());
    // A refusal, or a model answer of false, returns before the grid or the form's insert marks
    // are touched.
    if (!inserted.ValueOr(false)) return false;
    // The grid already shows the new row (the array reported it); no event loop runs here, so
    // no user event can reach the grid halfway through the insert.
    grid->BeginEdit(p, 0);
    form.InsertMode = 1;
    form.InsertRow = p;
    return true;
}

namespace {
QStringList TextsOf(const IDetailForm& form) {
    QStringList texts;
    for (int i = 0; i < form.TextBoxCount(); ++i) texts << form.Text(i);
    return texts;
}
}  // namespace

bool SaveDetailToGrid(IDetailForm& form) {
    CTable* table = form.ParentTable();
    if (!table) return false;
    const Expected<bool> appended = AppendDetailRow(*table, TextsOf(form));
    if (!appended) ShowRowRefusal(appended.Error());
    return appended.ValueOr(false);
}

DetailResult ShowDetail(CTable& table, const QString& Name) {
    const PromptsUp up;
    IDetailForm* dialog = DetailFormOf(table);
    if (!dialog) return DetailResult::Cancelled;
    dialog->SetText(0, Name);
    dialog->ShowModal();
    DetailResult result = DetailResult::Cancelled;
    // A full table takes no row: nothing was added.
    if (dialog->Result() == QStringLiteral("OK") && SaveDetailToGrid(*dialog)) {
        result = DetailResult::Added;
        // The table is told of the saved texts only when a row was actually appended.
        table.DetailSaved(TextsOf(*dialog));
    }
    // Unloaded whatever the result; the dialog object stays with the registry and is reused by the
    // next call.
    dialog->Unload();
    return result;
}

GridDecision ConfirmDelete(const QString& prompt) {
    return MsgBox(prompt, MsgButtons::OKCancel) == MsgResult::OK ? GridDecision::Proceed()
                                                                 : GridDecision::Cancel();
}

void KeepInsertRowInView(ITableForm& form) {
    // Nothing happens when no insert is pending or the insert row is 0. After InsertGridRow at row
    // 3, the grid keeps row 3 in view.
    if (form.InsertMode <= 0 || form.InsertRow <= 0) return;
    if (IGrid* grid = form.Grid()) grid->KeepRowInView(form.InsertRow);
}
