#include "editors/connection/frmWireTable.h"

#include "editors/connection/frmDeleteWire.h"
#include "model/CWireTable.h"
#include "platform/widgets/TableGrid.h"

frmWireTable::frmWireTable()
    : TableEditorWindow(Describe()),
      colors_(*this, {CWireTable::colBaseColor, CWireTable::colStripeColor}) {
    AddButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit\nColors"),
              QStringLiteral("Edit Colors table"), [this] { cmdEdit_Click(); });
}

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
    d.addTip = QStringLiteral("Add new row (Ctrl+End)");
    d.insertTip = QStringLiteral("Insert new row (Ctrl+Insert)");
    d.deleteTip = QStringLiteral("Delete row (Ctrl+Delete)");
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

void frmWireTable::Loaded() { colors_.LoadColorValueItems(); }

bool frmWireTable::DeleteOneRow(int row) {
    frmDeleteWire::Run(*this, row);
    Table()->setFocus();
    return true;
}

KeyDecision frmWireTable::KeyPress(int16_t key) {
    return colors_.KeyPress(TableEditorWindow::KeyPress(key));
}

KeyDownDecision frmWireTable::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    colors_.KeyDown(key);
    return TableEditorWindow::KeyDown(key, modifiers);
}

void frmWireTable::AddNewRowStarted() {
    TableEditorWindow::AddNewRowStarted();
    colors_.FillNoColor();
}

GridDecision frmWireTable::BeforeUpdate() {
    const GridDecision decision = TableEditorWindow::BeforeUpdate();
    if (!decision.Cancelled()) colors_.FillNoColor();
    return decision;
}

void frmWireTable::ValueItemError(int col, const QString& text) {
    if (!Escaping()) colors_.ValueItemError(col, text);
}

void frmWireTable::PostEvent(int message) { colors_.PostEvent(message); }

void frmWireTable::GotFocus() {
    TableEditorWindow::GotFocus();
    colors_.LoadColorValueItems();
}
