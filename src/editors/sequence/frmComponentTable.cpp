#include "editors/sequence/frmComponentTable.h"

#include <QCompleter>
#include <QPushButton>

#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modEditing.h"
#include "model/CComponentTable.h"
#include "model/CNetList.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/ComponentLookup.h"
#include "model/Document.h"
#include "model/StatusText.h"
#include "model/modValidation.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

frmComponentTable::frmComponentTable() : TableEditorWindow(Describe()) {
    QPushButton* edit =
        AddButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit Test\nParameters"),
                  QStringLiteral("Edit Test Parameters table"), [this] { cmdEdit_Click(); });
    // Twice as wide as the row buttons, for its two-line caption.
    if (QPushButton* add = Button(QStringLiteral("cmdAdd"))) {
        edit->setMinimumWidth(2 * add->sizeHint().width());
    }
}

TableEditorDescription frmComponentTable::Describe() {
    using T = CComponentTable;
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CComponentTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmComponentTable");
    d.columns = {
        {h.Shown(T::colType), T::colType},
        {h.Shown(T::colNumber), T::colNumber},
        {h.Shown(T::colWire1), T::colWire1},
        {h.Shown(T::colWire2), T::colWire2},
        {h.Shown(T::colValue), T::colValue, false},
        {h.Shown(T::colLowerTol), T::colLowerTol, false},
        {h.Shown(T::colUpperTol), T::colUpperTol, false},
        {h.Shown(T::colParameter), T::colParameter},
    };
    d.deleteManyPrompt = QStringLiteral("Delete Component Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Component Record?");
    d.clearPrompt = QStringLiteral("Clear Components Table?");
    d.copiedColumns = kind.CopiedColumns();
    d.requiredColumns = {T::colNumber, T::colWire1, T::colWire2, T::colParameter};
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    d.addNewCodes = {{ValidationCode::NoWire, CWireTable::kTableIndex}};
    // A check that could not be made is no verdict on the value: the cell is kept back quietly.
    d.silentCodes = {T::kCheckFailed};
    return d;
}

void frmComponentTable::Loaded() {
    // The device list of the library of the document open now.
    QList<CComponentTable::ValueItem> items;
    CComponentTable::FillComponentValueItems(Doc(), items);
    QStringList names;
    for (const auto& item : items) names << item.DisplayValue;
    // The library check refuses an unknown type, with its own message.
    Grid()->SetValueItems(CComponentTable::colType, names, false, 10);
}

bool frmComponentTable::OnWireColumn() const {
    const int col = Grid()->Col();
    return col == CComponentTable::colWire1 || col == CComponentTable::colWire2;
}

// Typing in a wire cell keeps the side text in the status bar.
bool frmComponentTable::KeyShowsRecordCount() const { return !OnWireColumn(); }

GridDecision frmComponentTable::BeforeColUpdate(int col, const QString& text) {
    const bool escaping = Escaping();
    const GridDecision decision = TableEditorWindow::BeforeColUpdate(col, text);
    if (escaping || decision.Cancelled()) return decision;
    // A diode is tested with parameter set 0 (the exact name only).
    if (col == CComponentTable::colType && text == QStringLiteral("DIODE")) {
        Grid()->SetColumnText(CComponentTable::colParameter, QStringLiteral("0"));
    }
    return decision;
}

void frmComponentTable::DetailAdded(int16_t tableIndex) {
    // The Wires grid shows the new wire by itself; the focus stays here.
    (void)tableIndex;
    SetFocus();
}

void frmComponentTable::RowColChange() {
    if (OnWireColumn()) {
        SetShowRecordCount(false);
        const QString type = Grid()->ColumnText(CComponentTable::colType);
        const int16_t side = Grid()->Col() == CComponentTable::colWire1 ? 1 : 2;
        SetStatusText(Doc().Announcer(),
                      CComponentTable::ComponentExists(Doc(), type)
                          ? GetComponentSide(Doc(), type, side)
                          : QStringLiteral("Component Not Specified/Does Not Exist"));
    } else {
        ClearStatusText(Doc().Announcer());
    }
    TableEditorWindow::RowColChange();
}

void frmComponentTable::Change() {
    TableEditorWindow::Change();
    // The device list drops down as the user types a Type, offering the names that begin with
    // the text typed so far.
    FilteredLineEdit* editor = Grid()->Editor();
    if (!editor || Grid()->Col() != CComponentTable::colType || editor->completer()) return;
    auto* completer = new QCompleter(Grid()->ValueItems(CComponentTable::colType), editor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(10);
    editor->setCompleter(completer);
    completer->setCompletionPrefix(editor->text());
    completer->complete();
}

KeyDownDecision frmComponentTable::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool dropsInsertedRow = key == Qt::Key_Escape && InsertMode > 0;
    const KeyDownDecision decision = TableEditorWindow::KeyDown(key, modifiers);
    // Type is most often kept from the row above; the number is what the user types next.
    if (dropsInsertedRow) Grid()->SetCol(CComponentTable::colNumber);
    return decision;
}

void frmComponentTable::cmdEdit_Click() {
    const auto& main = Doc().MainNetlist();
    ITableForm* form =
        main && main->TestParameterTable ? TableFormOf(main->TestParameterTable) : nullptr;
    if (!form) return;
    form->Show();
    form->SetFocus();
}
