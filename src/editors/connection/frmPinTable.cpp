/*
 * Drives the Pins editor: each cell edit passes through BeforeColUpdate and each row commit
 * through BeforeUpdate, both checked by the parent table with the row's connector (and pin) as
 * context. A cell that passes also fills the test point from the fixture the netlist uses, or NONE
 * when it uses none. A missing connector or wire opens an add-new dialog, while a double or
 * multiple pin only sets the status text. F5, F6 and F7 start new rows in the last row's connector
 * through cmdNewPin_Click. Regaining focus recomputes every netlist's test points, except on the
 * first focus and right after a cell check's add-new dialog.
 */
#include "editors/connection/frmPinTable.h"

#include <QPushButton>

#include "editors/common/modEditing.h"
#include "editors/common/modGridSupport.h"
#include "editors/common/modValidationBox.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/StatusText.h"
#include "model/modValidation.h"
#include "platform/widgets/TableGrid.h"

namespace {

using T = CPinTable;
// Written into Wire whenever Wire is left empty, so every row carries a wire text.
const QString kNone = QStringLiteral("(none)");

}  // namespace

frmPinTable::frmPinTable() : TableEditorWindow(Describe()) {
    AddButton(QStringLiteral("cmdNextPin"), QStringLiteral("Next Pin\nF5"),
              QStringLiteral("Next pin in same connector (F5)"), [this] { cmdNextPin_Click(); });
    AddButton(QStringLiteral("cmdSamePin"), QStringLiteral("Same Pin\nF6"),
              QStringLiteral("Same pin in same connector (F6)"), [this] { cmdSamePin_Click(); });
    AddButton(QStringLiteral("cmdNewPin"), QStringLiteral("New Pin\nF7"),
              QStringLiteral("New pin in same connector (F7)"), [this] { cmdNewPin_Click(); });
}

TableEditorDescription frmPinTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CPinTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmPinTable");
    GridColumn testPoint{h.Shown(T::colTestPoint), T::colTestPoint};
    // Computed from the fixture: not typed.
    testPoint.locked = true;
    d.columns = {
        {h.Shown(T::colConnector), T::colConnector},
        {h.Shown(T::colPin), T::colPin},
        {h.Shown(T::colWire), T::colWire},
        testPoint,
        {h.Shown(T::colSequence), T::colSequence, false},
        {h.Shown(T::colNetlist), T::colNetlist, false},
    };
    d.deleteManyPrompt = QStringLiteral("Delete Pin Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Pin Record?");
    d.clearPrompt = QStringLiteral("Clear Pins Table?");
    d.copiedColumns = kind.CopiedColumns();
    // Only connector and pin are required; an empty wire becomes (none) before the checks run.
    d.requiredColumns = {T::colConnector, T::colPin};
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    // Each of these codes opens the add-new dialog of the matching table.
    d.addNewCodes = {{ValidationCode::NoConnector, CConnectorTable::kTableIndex},
                     {ValidationCode::NoWire, CWireTable::kTableIndex}};
    return d;
}

QString frmPinTable::LastRowText(int col, const QString& empty) const {
    const CTable* table = ParentTable();
    const int rows = Rows();
    // Reads the stored last row, not the grid's edit buffer; with no table or no rows the caller's
    // default comes back, such as 0 for F5 and 1 for F6 and for the connector.
    if (!table || rows == 0) return empty;
    return GridModel::VariantText(table->gridarray.At(rows, col));
}

DetailResult frmPinTable::AddMissing(int16_t tableIndex, const QString& name) {
    const DetailResult result = ShowAddNewDialog(tableIndex, name);
    // The check goes on inside the edit: the focus comes back without a turn of the event loop.
    if (result == DetailResult::Added) Grid()->setFocus();
    return result;
}

GridDecision frmPinTable::BeforeColUpdate(int col, const QString& text) {
    CTable* table = ParentTable();
    // While the edit is being escaped, or when there is no table, the cell goes through unchecked.
    if (Escaping() || !table) return GridDecision::Proceed();
    TableGrid* grid = Grid();
    QString value = text;
    // An empty wire is written as (none) into the cell as well, so the text that is checked
    // matches the text that is stored.
    if (col == T::colWire && value.isEmpty()) {
        value = kNone;
        grid->SetColumnText(T::colWire, value);
    }
    const QString connector = grid->ColumnText(T::colConnector);
    const QString pin = grid->ColumnText(T::colPin);
    const int bookmark = grid->Bookmark();
    // A new row, or one without a bookmark, is checked with no row number; an existing row passes
    // its bookmark.
    const Variant row = bookmark < 1 || AddingRow() ? Variant() : Variant(int32_t(bookmark));
    const int32_t code =
        table->CheckField(col, Variant(value), 1, row, Variant(connector), Variant(pin));
    switch (code) {
        case 0: {
            // The test point for this connector and pin comes from the fixture this netlist uses.
            const CFixtureTable* fixture = CFixtureTable::UsedBy(table->netlist());
            grid->SetColumnText(T::colTestPoint, fixture ? fixture->GetMuxPoint(connector, pin)
                                                         : QStringLiteral("NONE"));
            ClearStatusText(Doc().Announcer());
            return GridDecision::Proceed();
        }
        case ValidationCode::NoConnector:
        case ValidationCode::NoWire: {
            SetShowRecordCount(true);
            // The focus that returns from the dialog must not recompute the test points.
            updateMuxOnFocus_ = false;
            const bool wire = code == ValidationCode::NoWire;
            const int16_t tableIndex =
                wire ? CWireTable::kTableIndex : CConnectorTable::kTableIndex;
            // The wire dialog gets the typed wire, and the connector dialog gets the row's
            // connector even when another column is being edited. The cell passes only if a record
            // was added.
            return AddMissing(tableIndex, wire ? value : connector) != DetailResult::Added
                       ? Refuse()
                       : GridDecision::Proceed();
        }
        // Double and multiple pins do not block the cell: it is accepted and a status message is
        // shown.
        case ValidationCode::PinMultiple:
        case ValidationCode::PinDouble:
            SetShowRecordCount(false);
            SetStatusText(Doc().Announcer(),
                          code == ValidationCode::PinDouble
                              ? QStringLiteral("Adding Connector/Pin as Double")
                              : QStringLiteral("Adding Connector/Pin as Multiple"));
            return GridDecision::Proceed();
        // Any other code shows the table's error for this column with its cause, refuses the cell
        // and keeps the focus in the grid.
        default: {
            ShowValidationError(code, table->FieldDef(col), table->CheckCause());
            const GridDecision refused = Refuse();
            grid->setFocus();
            return refused;
        }
    }
}

GridDecision frmPinTable::BeforeUpdate() {
    CTable* table = ParentTable();
    if (!table) return GridDecision::Proceed();
    TableGrid* grid = Grid();
    // The same empty-wire rule as for a single cell applies here, because a row can be committed
    // without Wire ever being edited.
    if (grid->ColumnText(T::colWire).isEmpty()) grid->SetColumnText(T::colWire, kNone);
    const int bookmark = grid->Bookmark();
    const bool newRow = bookmark < 1 || AddingRow();
    // A full table refuses only a row that has no bookmark yet.
    if (newRow && bookmark < 1 && RefuseFullTable(table->gridarray)) return Refuse();
    const QString connector = grid->ColumnText(T::colConnector);
    int32_t errCol = 0;
    // errCol receives the failing column; a new row is checked with row number 0.
    const int32_t code = table->CheckRecord(grid->EditedRowTexts(), errCol, 0,
                                            Variant(int32_t(newRow ? 0 : bookmark)));
    // The refusals gathered by the check are shown whatever the result.
    table->Refusals().Show();
    if (code == 0) {
        SetAddingRow(false);
        return GridDecision::Proceed();
    }
    if (code == ValidationCode::NoConnector) {
        // Once the connector exists the row is written as it stands.
        return AddMissing(CConnectorTable::kTableIndex, connector) != DetailResult::Added
                   ? Refuse()
                   : GridDecision::Proceed();
    }
    // The cursor moves to the failing column, the row is refused and the grid keeps the focus.
    grid->SetCol(errCol);
    const GridDecision refused = Refuse();
    grid->setFocus();
    return refused;
}

void frmPinTable::GotFocus() {
    TableEditorWindow::GotFocus();
    // Not at the first focus, nor at the one that follows a check's add-new dialog.
    if (updateMuxOnFocus_) CPinTable::UpdateAllMuxPoints(Doc());
    // Set after the test, so a skipped focus skips the recompute only once.
    updateMuxOnFocus_ = true;
}

// Returns true for a key handled here, false so the key goes on to the caller.
bool frmPinTable::NumberingKey(int key) {
    switch (key) {
        case Qt::Key_F5:
            cmdNextPin_Click();
            return true;
        case Qt::Key_F6:
            cmdSamePin_Click();
            return true;
        case Qt::Key_F7:
            cmdNewPin_Click();
            return true;
        default:
            return false;
    }
}

void frmPinTable::cmdNewPin_Click() {
    CTable* table = ParentTable();
    // Nothing starts when there is no table or the table is full.
    if (!table || RefuseFullTable(table->gridarray)) return;
    cmdAdd_Click();
    SetNextRow(Rows() + 1);
    TableGrid* grid = Grid();
    grid->SetCol(T::colConnector);
    // The connector comes from the last stored row, or 1 in an empty table; the cursor then waits
    // in Pin with editing marked as in process.
    SetCurrentCellText(LastRowText(T::colConnector, QStringLiteral("1")));
    grid->SetCol(T::colPin);
    SetEditingInProcess(true);
}

void frmPinTable::StartPinRow(const QString& pin) {
    // Marked as adding, so the checks treat the row as new.
    SetAddingRow(true);
    cmdNewPin_Click();
    TableGrid* grid = Grid();
    // The connector was refused: the cursor stays there.
    if (grid->Col() != T::colPin) return;
    // Example: if the last row's pin is 4, F6 fills 4 and F5 fills whatever NextKey gives for 4.
    SetCurrentCellText(pin);
    grid->SetCol(T::colWire);
}

void frmPinTable::cmdNextPin_Click() {
    StartPinRow(NextKey(LastRowText(T::colPin, QStringLiteral("0"))));
}

void frmPinTable::cmdSamePin_Click() { StartPinRow(LastRowText(T::colPin, QStringLiteral("1"))); }
