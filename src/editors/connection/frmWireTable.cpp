/*
 * Describes the Wires grid for ColorColumnWindow, which also receives the wire kind's colour
 * columns, and sends a single-row delete to the Delete Wire dialog. Column headings and copied
 * columns come from the wire table kind's description.
 */
#include "editors/connection/frmWireTable.h"

#include "editors/connection/frmDeleteWire.h"
#include "model/CWireTable.h"
#include "platform/widgets/TableGrid.h"

frmWireTable::frmWireTable()
    : ColorColumnWindow(Describe(), TableDescription::Of(CWireTable::kKind).ColourColumns()) {}

TableEditorDescription frmWireTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CWireTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmWireTable");
    GridColumn sequence{h.Shown(CWireTable::colSequence), CWireTable::colSequence, false};
    // The sequence column keeps its width.
    sequence.resizable = false;
    d.columns = {
        {h.Shown(CWireTable::colWire), CWireTable::colWire},
        {h.Shown(CWireTable::colBaseColor), CWireTable::colBaseColor},
        {h.Shown(CWireTable::colStripeColor), CWireTable::colStripeColor},
        sequence,
        {h.Shown(CWireTable::colNetlist), CWireTable::colNetlist, false},
    };
    d.numberingButtons = true;
    d.nextTip = QStringLiteral("Next Wire name (F5)");
    d.sameButton = false;
    d.keyColumn = CWireTable::colWire;
    d.deleteManyPrompt = QStringLiteral("Delete Wire Records?");
    d.clearPrompt = QStringLiteral("Clear Wires Table?");
    d.copiedColumns = kind.CopiedColumns();
    // A row is complete only with a wire name and both colours.
    d.requiredColumns = {CWireTable::colWire, CWireTable::colBaseColor, CWireTable::colStripeColor};
    d.cellCheckOptions = CellCheckOptions::CheckShowsRefusal;
    return d;
}

bool frmWireTable::DeleteOneRow(int row) {
    frmDeleteWire::Run(*this, row);
    // The focus returns to the grid after the dialog, and true is returned whatever the dialog
    // did.
    Grid()->setFocus();
    return true;
}
