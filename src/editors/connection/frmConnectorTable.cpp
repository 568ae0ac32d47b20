/*
 * Runs the Connectors table window on top of TableEditorWindow, adding an Edit Switches button and
 * the rules that bind connectors to the current netlist's Switches table. Show and
 * SetVisibleColumns hide the optional columns and the button according to the document parameters
 * and wizard mode. While "Switches" is 1, BeforeUpdate makes switch rows for the committed row's
 * Switches Qty. Before one row is deleted, or after a selection is deleted,
 * DeleteConnectorSwitches removes the switch rows of those connector names. Empty Pins Qty cells
 * of a new row are turned into "0".
 */
#include "editors/connection/frmConnectorTable.h"

#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/widgets/TableGrid.h"

// The Edit Switches button is kept so SetVisibleColumns can show or hide it with the "Switches"
// parameter.
frmConnectorTable::frmConnectorTable() : TableEditorWindow(Describe()) {
    editButton_ = AddButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit\nSwitches"),
                            QStringLiteral("Edit Switches table"), [this] { cmdEdit_Click(); });
}

TableEditorDescription frmConnectorTable::Describe() {
    TableEditorDescription d;
    using T = CConnectorTable;
    const TableDescription& kind = TableDescription::Of(T::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmConnectorTable");
    d.columns = {
        {h.Shown(T::colConnector), T::colConnector, true, false, true, 255, 1535},
        {h.Shown(T::colPins), T::colPins, true, false, true, 255, 1376},
        {h.Shown(T::colSwitches), T::colSwitches, true, false, true, 255, 1826},
        {h.Shown(T::colLampBoard), T::colLampBoard, true, false, true, 255, 1667},
        {h.Shown(T::colLampPoint), T::colLampPoint, true, false, true, 255, 1614},
        {h.Shown(T::colGrid), T::colGrid, true, false, true, 255, 3810},
        {h.Shown(T::colSequence), T::colSequence, false, false, false, 255, 3810},
        {h.Shown(T::colNetlist), T::colNetlist, false, false, false, 255, 3810},
    };
    d.numberingButtons = true;
    d.sameButton = false;
    d.nextTip = QStringLiteral("Next Connector name (F5)");
    // "P0" is the seed the Next (F5) numbering starts from when there is no earlier name.
    d.nextSeed = QStringLiteral("P0");
    d.keyColumn = CConnectorTable::colConnector;
    d.deleteManyPrompt = QStringLiteral("Delete Connector Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Connector Record?");
    d.clearPrompt = QStringLiteral("Clear Connectors Table?");
    d.copiedColumns = kind.CopiedColumns();
    d.cellCheckOptions = CellCheckOptions::CheckShowsRefusal;
    return d;
}

void frmConnectorTable::Show() {
    // Columns are set after the base Show, so the base loading cannot bring back columns that the
    // present parameters hide.
    TableEditorWindow::Show();
    SetVisibleColumns();
}

void frmConnectorTable::SetVisibleColumns() {
    CParamList& params = Doc().ParamList();
    // A "Switches" value other than 0 or 1 leaves the button as it was.
    if (params.ValEquals(QStringLiteral("Switches"), 0)) {
        editButton_->setVisible(false);
    } else if (params.ValEquals(QStringLiteral("Switches"), 1)) {
        editButton_->setVisible(true);
    }
    TableGrid* grid = Grid();
    // A hidden column also gets a fixed resize mode, so its zero-width section cannot be dragged
    // open in the header.
    auto show = [grid](int col, bool shown) {
        grid->setColumnHidden(col, !shown);
        grid->horizontalHeader()->setSectionResizeMode(
            col, shown ? QHeaderView::Interactive : QHeaderView::Fixed);
    };
    show(CConnectorTable::colSequence, false);
    if (ITableWindowHost::Current().InWizardMode()) {
        // In wizard mode the columns from Switches through Grid are hidden by index range, and the
        // return skips the option rules. Only Connector and Pins stay visible.
        for (int col = CConnectorTable::colSwitches; col <= CConnectorTable::colGrid; ++col) {
            show(col, false);
        }
        return;
    }
    // The columns the document's options hide.
    for (const TableColumn& column : TableDescription::Of(CConnectorTable::kKind).columns) {
        // Only columns marked as optional are touched. Each is shown unless the document's
        // parameters hide it.
        if (column.option) show(column.column, !column.HiddenBy(params));
    }
}

bool frmConnectorTable::NewRowPending() const {
    // A row counts as new only while the grid's add-new line has started and is not yet committed.
    return Grid()->AddNewState() == TableGrid::AddNew::Started;
}

GridDecision frmConnectorTable::BeforeColUpdate(int col, const QString& text) {
    // An empty Pins Qty of a new row counts as no pins.
    if (col == CConnectorTable::colPins && text.isEmpty() && NewRowPending()) {
        // The "0" is written into the cell as well as passed to the base check, so the grid shows
        // what is stored.
        Grid()->SetColumnText(col, QStringLiteral("0"));
        return TableEditorWindow::BeforeColUpdate(col, QStringLiteral("0"));
    }
    return TableEditorWindow::BeforeColUpdate(col, text);
}

GridDecision frmConnectorTable::BeforeRowColChange() {
    TableGrid* grid = Grid();
    // Covers leaving an empty Pins cell of a new row without editing it. In that case
    // BeforeColUpdate is not reached, and the cell still becomes "0".
    if (NewRowPending() && grid->Col() == CConnectorTable::colPins &&
        grid->ColumnText(CConnectorTable::colPins).isEmpty()) {
        grid->SetColumnText(CConnectorTable::colPins, QStringLiteral("0"));
    }
    return GridDecision::Proceed();
}

CSwitchesTable* frmConnectorTable::CurrentSwitches() const {
    CNetList* current = Doc().CurrentNetlist().get();
    return current ? CTable::LiveTable<CSwitchesTable>(current) : nullptr;
}

GridDecision frmConnectorTable::BeforeUpdate() {
    const GridDecision decision = TableEditorWindow::BeforeUpdate();
    // A cancelled update or a "Switches" value other than 1 makes no switch rows.
    if (decision.Cancelled() || !Doc().ParamList().ValEquals(QStringLiteral("Switches"), 1)) {
        return decision;
    }
    // The switch rows of the connector follow its Switches Qty before the row is stored.
    CNetList* owner = ParentTable() ? ParentTable()->netlist() : nullptr;
    CSwitchesTable* switches = owner ? CTable::LiveTable<CSwitchesTable>(owner) : nullptr;
    if (!switches) return decision;
    TableGrid* grid = Grid();
    QString count = grid->ColumnText(CConnectorTable::colSwitches);
    // A blank Switches Qty is stored as "0" and passes 0 switches to AddNewSwitch.
    if (count.trimmed().isEmpty()) {
        count = QStringLiteral("0");
        grid->SetColumnText(CConnectorTable::colSwitches, count);
    }
    // Clamping keeps the count inside int16_t. For example, 70000 gives 32767.
    const int32_t number = std::clamp<int32_t>(ToLong(Variant(count)), 0, 32767);
    switches->AddNewSwitch(grid->ColumnText(CConnectorTable::colConnector), int16_t(number));
    return decision;
}

GridDecision frmConnectorTable::BeforeDelete() {
    const GridDecision decision = TableEditorWindow::BeforeDelete();
    // During insert mode (InsertMode non-zero) the row's switches are left in place.
    if (decision.Cancelled() || InsertMode != 0) return decision;
    TableGrid* grid = Grid();
    // The connector name is read from the stored row at the bookmark before the base removes it.
    DeleteConnectorSwitches({GridModel::VariantText(
        ParentTable()->gridarray.At(grid->Bookmark(), CConnectorTable::colConnector))});
    return decision;
}

void frmConnectorTable::AfterDelete() {
    TableEditorWindow::AfterDelete();
    // Returns the focus to the grid after the delete.
    Grid()->setFocus();
}

void frmConnectorTable::DeleteLines() {
    CTable* table = ParentTable();
    if (!table) return;
    // The names as stored.
    QSet<QString> names;
    // Names are gathered before the base delete, because the bookmarks no longer point at these
    // records afterwards. Out-of-range bookmarks are skipped.
    for (int row : Grid()->SelBookmarks()) {
        if (row >= 1 && row <= table->gridarray.RowCount()) {
            names << GridModel::VariantText(
                table->gridarray.At(row, CConnectorTable::colConnector));
        }
    }
    TableEditorWindow::DeleteLines();
    DeleteConnectorSwitches(names);
}

void frmConnectorTable::DeleteConnectorSwitches(const QSet<QString>& names) {
    CSwitchesTable* switches = CurrentSwitches();
    if (!switches || names.isEmpty()) return;
    RecordArray& rows = switches->gridarray;
    // Rows are collected first and removed in one RemoveRowSet call, so removals cannot shift the
    // row numbers still being scanned.
    std::vector<int> doomed;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        // A switch row goes only when its stored connector text equals one of the names exactly.
        if (names.contains(GridModel::VariantText(rows.At(row, CSwitchesTable::colConnector)))) {
            doomed.push_back(row);
        }
    }
    if (!doomed.empty()) rows.RemoveRowSet(doomed);
}

void frmConnectorTable::cmdEdit_Click() {
    CSwitchesTable* switches = CurrentSwitches();
    // Nothing happens without a current Switches table or a window for it.
    if (!switches || !TableFormOf(switches)) return;
    ITableForm& form = *TableFormOf(switches);
    form.Show();
    IGrid* grid = form.Grid();
    if (grid && switches->gridarray.RowCount() > 0) {
        // With rows present, the view is scrolled to the Switch column and the first row in view.
        grid->ShowColumn(CSwitchesTable::colSwitch);
        grid->ShowRow(grid->FirstRowInView());
    }
}
