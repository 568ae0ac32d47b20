/*
 * Runs the Switches tool window, where rows are edited in place and the add, insert, delete and
 * clear commands carry refusal texts. A switch cell loses its trailing dashes, is checked by the
 * table against the row's connector, and is then checked against the commons of other rows on the
 * same connector. Each committed row gets its common name from the SwitchType parameter. Tab, and
 * Enter without Shift, commit the open row and move to the next row's switch; from the last row
 * they hand the focus to the connector window or the MDI area. Losing focus on the last row posts
 * message 1, whose handler commits the row.
 */
#include "editors/connection/frmSwitchTable.h"

#include <QMdiArea>

#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/PromptsUp.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {
// Posted when the grid lost the focus with the last row in edit: the row is committed once
// the focus change is over.
constexpr int kCommitLastRow = 1;

// True unless SwitchType is 1 or 2; in that case each switch gets its own common, named after the
// switch with a trailing dash.
bool OneCommonPerSwitch(Document& document) {
    return !document.ParamList().ValEquals(QStringLiteral("SwitchType"), 1) &&
           !document.ParamList().ValEquals(QStringLiteral("SwitchType"), 2);
}

}  // namespace

frmSwitchTable::frmSwitchTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmSwitchTable::Describe() {
    TableEditorDescription d;
    using T = CSwitchesTable;
    const TableDescription& kind = TableDescription::Of(T::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmSwitchTable");
    // The connector and the common name are the connector side's and the window's to write.
    d.columns = {
        {h.Shown(T::colConnector), T::colConnector, true, true, true, 255, 1826},
        {h.Shown(T::colSwitch), T::colSwitch, true, false, true, 255, 2752},
        {h.Shown(T::colCommon), T::colCommon, false, true, false, 255, 2752},
        {h.Shown(T::colSequence), T::colSequence, false, true, false, 255, 3810},
    };
    d.rowButtons = false;
    d.toolWindow = true;
    d.addNewLine = false;
    d.rowSelection = false;
    d.commands = TableCommands(TableCommand::SendEscape) | TableCommands(TableCommand::Add) |
                 TableCommands(TableCommand::Insert) | TableCommands(TableCommand::Delete) |
                 TableCommands(TableCommand::ClearTable);
    d.addRefusal = QStringLiteral("Add line not permitted in Switches table");
    d.insertRefusal = QStringLiteral("Insert line not permitted in Switches table");
    d.deleteRefusal = QStringLiteral("Delete line not permitted in Switches table");
    d.clearRefusal = QStringLiteral("Clear switches table not permitted");
    d.deleteOnePrompt = QStringLiteral("Delete Switch Record?");
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    return d;
}

QString frmSwitchTable::CommonName(Document& document, const QString& switchName) {
    // Example: switch S3 gets the common S3- when each switch has its own common, and COM when
    // SwitchType is 1 or 2.
    return OneCommonPerSwitch(document) ? switchName + QLatin1Char('-') : QStringLiteral("COM");
}

bool frmSwitchTable::OnLastRow() const {
    const CTable* table = ParentTable();
    // Compares the grid's bookmark with the number of stored rows.
    return table && Grid()->Bookmark() == table->gridarray.RowCount();
}

int32_t frmSwitchTable::CheckCell(int col, const QString& text, const Variant& row) {
    CTable* table = ParentTable();
    if (!table) return 0;
    const QString connector = Grid()->ColumnText(CSwitchesTable::colConnector);
    int32_t code = table->CheckField(col, Variant(text), 1, row, Variant(connector));
    // Only a switch that passed the table check goes on to the common-name clash test.
    if (code != 0 || col != CSwitchesTable::colSwitch) return code;
    // A switch may not bear the name of a common of its connector: "COM" clashes with the
    // common of every other switch while one common serves them all.
    const RecordArray& rows = table->gridarray;
    const int edited = Grid()->Bookmark();
    const QString name = text.trimmed();
    // The edited row is skipped, and connectors and commons are compared trimmed. Example: rows of
    // J1 have the common COM, so typing COM as a switch on J1 returns DuplicateSwitch.
    for (int r = 1; r <= rows.RowCount(); ++r) {
        if (r == edited) continue;
        if (GridModel::VariantText(rows.At(r, CSwitchesTable::colConnector)).trimmed() !=
            connector.trimmed()) {
            continue;
        }
        if (GridModel::VariantText(rows.At(r, CSwitchesTable::colCommon)).trimmed() == name) {
            return ValidationCode::DuplicateSwitch;
        }
    }
    return 0;
}

GridDecision frmSwitchTable::BeforeColUpdate(int col, const QString& text) {
    QString value = text;
    if (col == CSwitchesTable::colSwitch) {
        while (value.endsWith(QLatin1Char('-'))) value.chop(1);
        if (value != text) Grid()->SetColumnText(col, value);
    }
    return TableEditorWindow::BeforeColUpdate(col, value);
}

void frmSwitchTable::AfterColUpdate(int col) {
    // With SwitchType 3 the common follows the switch at once as the switch plus a dash;
    // BeforeUpdate sets the same name again at commit.
    if (col == CSwitchesTable::colSwitch &&
        Doc().ParamList().ValEquals(QStringLiteral("SwitchType"), 3)) {
        Grid()->SetColumnText(CSwitchesTable::colCommon,
                              Grid()->ColumnText(CSwitchesTable::colSwitch) + QLatin1Char('-'));
    }
}

GridDecision frmSwitchTable::BeforeUpdate() {
    const GridDecision decision = TableEditorWindow::BeforeUpdate();
    // The common is written only after the base checks accept the row.
    if (decision.Cancelled()) return decision;
    Grid()->SetColumnText(CSwitchesTable::colCommon,
                          CommonName(Doc(), Grid()->ColumnText(CSwitchesTable::colSwitch)));
    return decision;
}

// False when the grid refuses the commit.
bool frmSwitchTable::CommitOpenRow() { return Grid()->CommitEdit(); }

KeyDownDecision frmSwitchTable::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Enter moves on as Tab does, so the row's end is reached the same way.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & Qt::ShiftModifier) &&
        TabInEdit()) {
        SetShowRecordCount(true);
        return KeyDownDecision::Consume();
    }
    return TableEditorWindow::FormKeyDown(key, modifiers);
}

KeyDownDecision frmSwitchTable::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Tab is consumed only when TabInEdit has handled it.
    if (key == Qt::Key_Tab && TabInEdit()) return KeyDownDecision::Consume();
    return TableEditorWindow::KeyDown(key, modifiers);
}

bool frmSwitchTable::TabInEdit() {
    // Only an edit in process that this window owns is handled here; otherwise the key keeps its
    // normal meaning.
    if (!TableWindowState::Current().EditingInProcess || !OwnsEdit()) return false;
    if (OnLastRow()) {
        // The last row is committed and the user goes on where the switches came from.
        if (!CommitOpenRow()) return true;
        SetEditingInProcess(false);
        // The focus goes to the current netlist's connector window if it is shown, otherwise to
        // the MDI area.
        CNetList* current = Doc().CurrentNetlist().get();
        ITableForm* connectors =
            current && current->ConnectorTable ? TableFormOf(current->ConnectorTable) : nullptr;
        if (connectors && connectors->IsVisible()) {
            connectors->SetFocus();
        } else if (QMdiArea* area = MdiHost::Area()) {
            area->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    // The next row number is taken before the commit, and the cursor then lands in that row's
    // Switch column.
    const int next = Grid()->Bookmark() + 1;
    if (!CommitOpenRow()) return true;
    Grid()->SetBookmark(next);
    Grid()->SetCol(CSwitchesTable::colSwitch);
    return true;
}

void frmSwitchTable::LostFocus() {
    // Without this window's edit on the last row, or while a prompt is up, the base focus handling
    // applies.
    if (!TableWindowState::Current().EditingInProcess || PromptsUp::Any() || !OwnsEdit() ||
        !OnLastRow()) {
        TableEditorWindow::LostFocus();
        return;
    }
    // Leaving the last row keeps its change without a question.
    Grid()->PostMsg(kCommitLastRow);
}

void frmSwitchTable::PostEvent(int message) {
    // Other messages, and an edit this window no longer owns, are ignored.
    if (message != kCommitLastRow || !OwnsEdit()) return;
    if (!CommitOpenRow()) {
        // Refused: the row stays in edit, and so do the disabled commands.
        SetFocus();
        return;
    }
    // Editing ends only after a successful commit.
    SetEditingInProcess(false);
}
