/*
 * Configures the Reversible Pairs editor and checks each cell together with the rest of its row.
 * CheckCell builds the row's context from the grid, putting the text being committed in place of
 * its own column. It passes the table's CheckField this end's connector and the other end's
 * connector and pin, then shows any refusals. When a value is accepted, the record count returns
 * to the status bar.
 */
#include "editors/sequence/frmReverseTable.h"

#include "editors/common/modEditing.h"
#include "model/CReverseTable.h"
#include "model/modValidation.h"
#include "platform/widgets/TableGrid.h"

frmReverseTable::frmReverseTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmReverseTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CReverseTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmReverseTable");
    d.columns = {
        {h.Shown(CReverseTable::colNumber), CReverseTable::colNumber},
        {h.Shown(CReverseTable::colConnector1), CReverseTable::colConnector1},
        {h.Shown(CReverseTable::colPin1), CReverseTable::colPin1},
        {h.Shown(CReverseTable::colConnector2), CReverseTable::colConnector2},
        {h.Shown(CReverseTable::colPin2), CReverseTable::colPin2},
        {h.Shown(CReverseTable::colSequence), CReverseTable::colSequence, false},
        {h.Shown(CReverseTable::colNetlist), CReverseTable::colNetlist, false},
    };
    d.deleteManyPrompt = QStringLiteral("Delete Reversible Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Reverse Record?");
    d.clearPrompt = QStringLiteral("Clear Reversible Pairs Table?");
    d.copiedColumns = kind.CopiedColumns();
    // All four pin ends are needed before a row can be stored.
    d.requiredColumns = {CReverseTable::colConnector1, CReverseTable::colPin1,
                         CReverseTable::colConnector2, CReverseTable::colPin2};
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    // PinNotInPinTable is listed as a warning code and shown with the text given here, rather than
    // as a plain refusal.
    d.warningCodes = {ValidationCode::PinNotInPinTable};
    d.warningTexts = {{ValidationCode::PinNotInPinTable,
                       QStringLiteral("Connector/Pin Does Not Exist in Pin Table")}};
    return d;
}

int32_t frmReverseTable::CheckCell(int col, const QString& text, const Variant& row) {
    CTable* table = ParentTable();
    if (!table) return 0;
    TableGrid* grid = Grid();
    // The grid still shows the old value of the cell being edited, so the new text is used for
    // that column only.
    auto cell = [&](int c) { return c == col ? text : grid->ColumnText(c); };
    const CReverseTable::Context context = CReverseTable::RowContext(
        col, cell(CReverseTable::colConnector1), cell(CReverseTable::colPin1),
        cell(CReverseTable::colConnector2), cell(CReverseTable::colPin2));
    // The context picks which connector is this end and which is the other end, based on the
    // column being checked.
    const int32_t code = table->CheckField(
        col, Variant(text), Description().cellCheckOptions, row, Variant(context.ownConnector),
        Variant(context.otherConnector), Variant(context.otherPin));
    // Called after every check, so a refusal raised by CheckField appears before the grid acts on
    // the result.
    table->Refusals().Show();
    // Every accepted value brings the record count back into the status bar.
    if (code == 0) SetShowRecordCount(true);
    return code;
}
