/*
 * Runs the Manual Netlists editor on top of TableEditorWindow. Describe lays out the grid, and the
 * key handlers and buttons add to the base window's behaviour. The window reads and reorders its
 * table's gridarray directly, using rows numbered from 1. After each stored row, RegroupLastRow
 * moves the last row next to its block. Deletes and cuts first ask MayRemove whether a block named
 * in MAIN's Sequence would disappear. Leaving the NetList cell is refused while its text equals a
 * netlist name, and renaming goes through the document.
 */
#include "editors/sequence/frmCodeTable.h"

#include <QHash>
#include <QPushButton>

#include "document/modPidImport.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modGridSupport.h"
#include "model/CCodeTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "platform/Prompter.h"
#include "platform/widgets/TableGrid.h"

namespace {

// Cell text with surrounding blanks removed, so a padded name still matches in RegroupLastRow,
// cmdRename_Click and the Sequence check.
QString CellText(const RecordArray& rows, int row, int col) {
    return GridModel::VariantText(rows.At(row, col)).trimmed();
}

}  // namespace

frmCodeTable::frmCodeTable() : TableEditorWindow(Describe()) {
    AddButton(QStringLiteral("cmdSame"), QStringLiteral("Same\nF5"),
              QStringLiteral("Same Netlist name (F5)"), [this] { cmdSame_Click(); });
    AddButton(QStringLiteral("cmdRename"), QStringLiteral("Rename\nNetlist"),
              QStringLiteral("Rename Netlist name"), [this] { cmdRename_Click(); });
    // Offered, not enforced: the command's field rule is its only check.
    Grid()->SetValueItems(CCodeTable::colCommand, CodeList(), false);
}

const QStringList& frmCodeTable::CodeList() {
    static const QStringList commands = {"BCM", "BLK",  "BRK", "DIO", "DIOM", "GPB", "GPE",  "KEL",
                                         "LBL", "LOHM", "NET", "PCM", "POL",  "RES", "RESM", "RPR",
                                         "SPL", "ST1",  "ST2", "UNC", "UNET", "WCM", "WED"};
    return commands;
}

TableEditorDescription frmCodeTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CCodeTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmCodeTable");
    // Parameters (24 characters) and notes (50) open wide enough to be read.
    GridColumn parameters{h.Shown(CCodeTable::colParameters), CCodeTable::colParameters};
    parameters.width = 3000;
    GridColumn notes{h.Shown(CCodeTable::colNotes), CCodeTable::colNotes};
    notes.width = 4000;
    d.columns = {
        {h.Shown(CCodeTable::colNetList), CCodeTable::colNetList},
        {h.Shown(CCodeTable::colCommand), CCodeTable::colCommand},
        parameters,
        notes,
        {h.Shown(CCodeTable::colSequence), CCodeTable::colSequence, false},
        {h.Shown(CCodeTable::colNetlist), CCodeTable::colNetlist, false},
    };
    // The block name is the key column, so Same and KeyText work on NetList.
    d.keyColumn = CCodeTable::colNetList;
    d.deleteManyPrompt = QStringLiteral("Delete Manual Netlist Records?");
    d.deleteOnePrompt = QStringLiteral("Delete MANUAL NETLISTS Record?");
    d.clearPrompt = QStringLiteral("Clear MANUAL NETLISTS Table?");
    d.copiedColumns = kind.CopiedColumns();
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    return d;
}

KeyDecision frmCodeTable::KeyPress(int16_t key) {
    // Parameters and notes are free text: blanks go in as typed.
    const int col = Grid()->Col();
    // Only a blank in these two columns skips the base window's key handling; every other key, and
    // a blank in any other column, goes through it.
    if (key == ' ' && (col == CCodeTable::colParameters || col == CCodeTable::colNotes)) {
        return KeyDecision::Pass(key);
    }
    return TableEditorWindow::KeyPress(key);
}

KeyDownDecision frmCodeTable::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const KeyDownDecision decision = TableEditorWindow::FormKeyDown(key, modifiers);
    // F5 acts only when the base handler lets the key through and no cell edit is in progress.
    // Shift is allowed, but Ctrl or Alt leaves the key to the base decision.
    if (!decision.PassesOn(key) || TableWindowState::Current().EditingInProcess) return decision;
    if (key == Qt::Key_F5 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        cmdSame_Click();
        return KeyDownDecision::Consume();
    }
    return decision;
}

void frmCodeTable::DuplicateName() {
    MsgBox(QStringLiteral("Only Unique Names Are Allowed"), MsgButtons::OKOnly, MsgIcon::Critical,
           QStringLiteral("Duplicate Name"));
}

GridDecision frmCodeTable::BeforeRowColChange() {
    const GridDecision decision = TableEditorWindow::BeforeRowColChange();
    // The check runs only while the cursor leaves the NetList column and the base window has not
    // already cancelled.
    if (decision.Cancelled() || Grid()->Col() != CCodeTable::colNetList) return decision;
    // A block name stands in the Sequence where a tab name may: the two may never meet.
    if (!NetlistNameExists(Doc(), Grid()->ColumnText(CCodeTable::colNetList))) return decision;
    DuplicateName();
    const GridDecision refused = Refuse();
    Grid()->setFocus();
    return refused;
}

void frmCodeTable::AfterUpdate() {
    RegroupLastRow();
    TableEditorWindow::AfterUpdate();
    Grid()->setFocus();
}

// Example: NetList holds A,B,A,C,B, so last=5 and name B. The backward search finds B at row 2, so
// c=2. InsertRow(3) pushes the old row 5 to row 6, its values are copied into row 3, and row 6 is
// removed. The result is A,B,B,A,C.
void frmCodeTable::RegroupLastRow() {
    CTable* table = ParentTable();
    if (!table) return;
    RecordArray& rows = table->gridarray;
    const int last = rows.RowCount();
    if (last < 2) return;
    const QString name = CellText(rows, last, CCodeTable::colNetList);
    int c = 0;
    for (int r = last - 1; r >= 1; --r) {
        if (CellText(rows, r, CCodeTable::colNetList) == name) {
            c = r;
            break;
        }
    }
    // No earlier row of the name (c==0), or that row is already directly above (c==last-1), means
    // nothing moves.
    if (c == 0 || c == last - 1) return;
    if (!rows.InsertRow(c + 1)) return;
    // After the insert, the row being moved sits one lower, at last+1.
    for (int col = 0; col < rows.ColumnCount(); ++col) rows.Set(c + 1, col, rows.At(last + 1, col));
    rows.RemoveRow(last + 1);
}

void frmCodeTable::cmdSame_Click() {
    CTable* table = ParentTable();
    // A full table refuses the new row through RefuseFullTable.
    if (!table || RefuseFullTable(table->gridarray)) return;
    const int last = Rows();
    // The new row is seeded with the key text of the last row, which is the last block's name. An
    // empty table starts with "1".
    StartNewRow(last > 0 ? KeyText(last) : QStringLiteral("1"));
}

void frmCodeTable::cmdRename_Click() {
    CTable* table = ParentTable();
    if (!table || Rows() == 0) return;
    const int row = Grid()->Bookmark();
    // Bookmark must point at a stored row; the add-new line or no selection does nothing.
    if (row < 1 || row > Rows()) return;
    const QString oldName = CellText(table->gridarray, row, CCodeTable::colNetList);
    const QString newName = ITableWindowHost::Current().AskRenameNetlist(oldName);
    // A non-empty refusal comes back with its own text, icon and title, which are shown as given.
    if (const NetlistRefusal refused = Doc().RenameCodeBlock(*table, oldName, newName)) {
        MsgBox(refused.text, MsgButtons::OKOnly, refused.icon, refused.title);
    }
}

// Example: block X has 2 rows and both are selected, so leaving[X]=2 matches its count of 2. The
// Sequence is then searched for a Parameter equal to X, ignoring case and blanks. Removing only
// one of the two rows lets the delete go ahead.
bool frmCodeTable::MayRemove(const QList<int>& removed) {
    CTable* table = ParentTable();
    CNetList* main = Doc().MainNetlist().get();
    // With no table or no MAIN netlist there is nothing to check, so the removal is allowed.
    if (!table || !main) return true;
    const RecordArray& rows = table->gridarray;
    QHash<QString, int> leaving;  // block name -> rows of it the delete takes
    for (int r : removed) {
        // Bookmarks outside the stored rows, such as the add-new line, are not counted.
        if (r >= 1 && r <= rows.RowCount()) {
            ++leaving[GridModel::VariantText(rows.At(r, CCodeTable::colNetList))];
        }
    }
    const RecordArray& sequence = main->SequenceTable->gridarray;
    for (auto it = leaving.cbegin(); it != leaving.cend(); ++it) {
        const QString& name = it.key();
        int count = 0;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            if (GridModel::VariantText(rows.At(r, CCodeTable::colNetList)) == name) ++count;
        }
        // Part of the block stays, so the Sequence can still refer to it.
        if (count != it.value()) continue;
        const QString wanted = name.trimmed().toUpper();
        for (int r = 1; r <= sequence.RowCount(); ++r) {
            if (CellText(sequence, r, CSequenceTable::colParameter).toUpper() != wanted) continue;
            MsgBox(QStringLiteral("All occurrences of '") + name +
                   QStringLiteral("' in the Sequence Table must be \r\nremoved before deleting '") +
                   name + QStringLiteral("'."));
            return false;
        }
    }
    return true;
}

void frmCodeTable::cmdDelete_Click() {
    // Nothing happens on the add-new line, during a pending insert, or with an empty table. The
    // Sequence check runs only when the grid has focus.
    if (OnAddNewLine() || InsertPending() || Rows() == 0) return;
    if (GridFocused()) {
        QList<int> removed = Grid()->SelBookmarks();
        // With no multi-row selection, the current row is the one deleted.
        if (removed.isEmpty()) removed << Grid()->Bookmark();
        if (!MayRemove(removed)) return;
    }
    TableEditorWindow::cmdDelete_Click();
}

void frmCodeTable::CutLines() {
    // A cut removes the selected rows, so it gets the same Sequence check as a delete.
    if (!MayRemove(Grid()->SelBookmarks())) return;
    TableEditorWindow::CutLines();
}
