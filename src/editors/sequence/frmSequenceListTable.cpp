#include "editors/sequence/frmSequenceListTable.h"

#include "model/CSystemSequenceTable.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

frmSequenceListTable::frmSequenceListTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmSequenceListTable::Describe() {
    TableEditorDescription d;
    d.objectName = QStringLiteral("frmSequenceListTable");
    const TableDescription& kind = TableDescription::Of(CSystemSequenceTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    for (int c = 0; c < CSystemSequenceTable::kColumns; ++c) {
        GridColumn column{h.Shown(c), c};
        column.locked = true;
        // The descriptions run to some 36 characters.
        if (c == CSystemSequenceTable::colDescription) column.width = 4400;
        d.columns << column;
    }
    d.rowButtons = false;
    d.addNewLine = false;
    d.commands = 0;
    return d;
}

KeyDownDecision frmSequenceListTable::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // A viewer: no row commands, no edit keys; Enter moves on as Tab does while no text of the
    // cell is selected.
    (void)modifiers;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return KeyDownDecision::Pass(key);
    const FilteredLineEdit* editor = Grid()->Editor();
    if (editor && editor->hasSelectedText()) return KeyDownDecision::Consume();
    return KeyDownDecision::Pass(Qt::Key_Tab);
}

KeyDownDecision frmSequenceListTable::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    (void)modifiers;
    // Nothing here edits: Esc, Delete and Insert do nothing either.
    if (key == Qt::Key_Escape || key == Qt::Key_Delete || key == Qt::Key_Insert) {
        return KeyDownDecision::Consume();
    }
    return KeyDownDecision::Pass(key);
}
