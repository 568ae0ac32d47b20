#include "editors/connection/frmWireTable.h"

#include "editors/connection/frmDeleteWire.h"
#include "model/CWireTable.h"
#include "platform/widgets/TableGrid.h"

frmWireTable::frmWireTable()
    : ColorColumnWindow(Describe(), {CWireTable::colBaseColor, CWireTable::colStripeColor}) {}

TableEditorDescription frmWireTable::Describe() {
    TableEditorDescription d;
    d.objectName = QStringLiteral("frmWireTable");
    d.caption = QStringLiteral("Wires");
    GridColumn sequence{QStringLiteral("Sequence"), CWireTable::colSequence, false};
    sequence.resizable = false;
    d.columns = {
        {QStringLiteral("Wire"), CWireTable::colWire},
        {QStringLiteral("Base Color"), CWireTable::colBaseColor},
        {QStringLiteral("Stripe Color"), CWireTable::colStripeColor},
        sequence,
        {QStringLiteral("Netlist"), CWireTable::colNetlist, false},
    };
    d.numberingButtons = true;
    d.nextTip = QStringLiteral("Next Wire name (F5)");
    d.sameButton = false;
    d.keyColumn = CWireTable::colWire;
    d.deleteManyPrompt = QStringLiteral("Delete Wire Records?");
    d.clearPrompt = QStringLiteral("Clear Wires Table?");
    d.copiedColumns = {CWireTable::colWire, CWireTable::colBaseColor};
    d.requiredColumns = {CWireTable::colWire, CWireTable::colBaseColor, CWireTable::colStripeColor};
    d.cellCheckOptions = 0;
    return d;
}

bool frmWireTable::DeleteOneRow(int row) {
    frmDeleteWire::Run(*this, row);
    Grid()->setFocus();
    return true;
}
