#include "editors/sequence/frmTestParameterTable.h"

#include <QHeaderView>

#include "model/CNetList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "platform/widgets/TableGrid.h"

namespace {
const QString kValueFormat = QStringLiteral("##0.00");
}  // namespace

frmTestParameterTable::frmTestParameterTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmTestParameterTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CTestParameterTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmTestParameterTable");
    GridColumn index{h.Shown(CTestParameterTable::colIndex), CTestParameterTable::colIndex};
    index.locked = true;
    index.shaded = true;
    index.alignment = Qt::AlignCenter;
    auto value = [&h](int column) {
        GridColumn c{h.Shown(column), column};
        c.numberFormat = kValueFormat;
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    d.columns = {
        index,
        value(CTestParameterTable::colTestVoltage),
        value(CTestParameterTable::colTestCurrent),
        value(CTestParameterTable::colThreshold1),
        value(CTestParameterTable::colThreshold2),
    };
    d.rowButtons = false;
    d.toolWindow = true;
    d.addNewLine = false;
    d.rowSelection = false;
    d.addRefusal = QStringLiteral("Add line not permitted in Test Parameter table");
    d.insertRefusal = QStringLiteral("Insert line not permitted in Test parameter table");
    d.deleteRefusal = QStringLiteral("Delete line not permitted in Test Parameter table");
    // The table shows its own boxes.
    d.cellCheckOptions = CellCheckOptions::CheckShowsRefusal;
    // Fixed rows: no clearing and no clipboard rows either.
    d.commands = TableCommands(TableCommand::SendEscape) | TableCommands(TableCommand::Add) |
                 TableCommands(TableCommand::Insert) | TableCommands(TableCommand::Delete);
    return d;
}

void frmTestParameterTable::Loaded() {
    // The one set of test values is MAIN's, whichever netlist is current.
    if (const auto& main = Doc().MainNetlist(); main && main->TestParameterTable) {
        Grid()->Bind(&main->TestParameterTable->gridarray);
    }
    // No row selectors: the rows are fixed.
    Grid()->verticalHeader()->hide();
    Grid()->SetCol(CTestParameterTable::colTestVoltage);
}

int32_t frmTestParameterTable::CheckCell(int col, const QString& text, const Variant& row) {
    (void)row;  // rows are fixed: no row is left out of anything
    CTable* table = ParentTable();
    if (!table) return 0;
    const int32_t code = table->CheckField(col, Variant(text), 0);
    table->Refusals().Show();
    return code;
}

KeyDecision frmTestParameterTable::KeyPress(int16_t key) {
    const KeyDecision decision = TableEditorWindow::KeyPress(key);
    const int16_t typed = decision.key;
    if (typed == ' ' || typed == '!' || typed == '"' || typed == '\'') {
        Beep();
        return KeyDecision::Refuse(ValidationCode::KeyRefused);
    }
    return decision;
}

void frmTestParameterTable::RowColChange() {
    // An empty cell opens an edit on its row: the row cannot be left until it is filled in.
    TableGrid* grid = Grid();
    if (grid->Text().isEmpty() && !grid->DataChanged() && grid->Bookmark() > 0) {
        grid->SetColumnText(grid->Col(), QString());
    }
}
