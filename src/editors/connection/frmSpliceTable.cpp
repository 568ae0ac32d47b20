/*
 * Describes the Splices editor for TableEditorWindow, which handles all editing from this
 * description. It sets the splice number and wire columns plus sequence and netlist, F5/F6
 * numbering keyed on the splice number, the delete and clear prompts, and the add-new dialog for a
 * wire the check cannot find.
 */
#include "editors/connection/frmSpliceTable.h"

#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/modValidation.h"

frmSpliceTable::frmSpliceTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmSpliceTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CSpliceTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmSpliceTable");
    d.columns = {
        {h.Shown(CSpliceTable::colNumber), CSpliceTable::colNumber},
        {h.Shown(CSpliceTable::colWire), CSpliceTable::colWire},
        {h.Shown(CSpliceTable::colSequence), CSpliceTable::colSequence, false},
        {h.Shown(CSpliceTable::colNetlist), CSpliceTable::colNetlist, false},
    };
    d.numberingButtons = true;
    d.nextTip = QStringLiteral("Next Splice number (F5)");
    d.sameTip = QStringLiteral("Same Splice number (F6)");
    d.keyColumn = CSpliceTable::colNumber;
    d.deleteManyPrompt = QStringLiteral("Delete Splice Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Splice Record?");
    d.clearPrompt = QStringLiteral("Clear Splices Table?");
    d.copiedColumns = kind.CopiedColumns();
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    // A NoWire result from the check opens the wire table's add-new dialog, seeded from the cell.
    d.addNewCodes = {{ValidationCode::NoWire, CWireTable::kTableIndex}};
    return d;
}
