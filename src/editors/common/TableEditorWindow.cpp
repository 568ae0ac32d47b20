#include "editors/common/TableEditorWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/common/ClipboardLines.h"
#include "editors/common/CopyDataText.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/KeyNumbering.h"
#include "editors/common/RowCommands.h"
#include "editors/common/TableFormKeyDown.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/common/modFormLayout.h"
#include "editors/common/modGridSupport.h"
#include "editors/common/modValidationBox.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/StatusText.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "platform/PromptsUp.h"
#include "platform/StorableText.h"
#include "platform/widgets/CaptionButton.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/FlowLayout.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {

const QString kEditingTitle = QStringLiteral("Editing in Process");
}  // namespace

TableEditorWindow::TableEditorWindow(TableEditorDescription description)
    : description_(std::move(description)),
      grid_(new TableGrid(this)),
      rowCommands_(*this),
      numbering_(*this) {
    setObjectName(description_.objectName);
    setWindowTitle(description_.caption);
    grid_->setObjectName(QStringLiteral("TDBGrid1"));
    grid_->SetColumns(description_.columns);
    grid_->SetAddNewLine(description_.addNewLine);
    grid_->SetRowSelection(description_.rowSelection);
    grid_->SetEvents(this);

    // The buttons keep their size hints: in a window too narrow for one line of them they
    // wrap onto further lines and the grid keeps the rest.
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setContentsMargins(0, 0, 0, 0);
    buttonFlow_ = new FlowLayout;
    buttonRow_->addLayout(buttonFlow_, 1);
    if (description_.rowButtons) {
        AddButton(QStringLiteral("cmdAdd"), QStringLiteral("Add"), description_.addTip,
                  [this] { cmdAdd_Click(); });
        AddButton(QStringLiteral("cmdInsert"), QStringLiteral("Ins"), description_.insertTip,
                  [this] { cmdInsert_Click(); });
        AddButton(QStringLiteral("cmdDelete"), QStringLiteral("Del"), description_.deleteTip,
                  [this] { cmdDelete_Click(); });
    }
    if (description_.rowButtons && description_.numberingButtons) {
        AddButton(QStringLiteral("cmdNext"),
                  description_.nextCaption + QLatin1Char('\n') + description_.nextKey,
                  description_.nextTip, [this] { cmdNext_Click(); });
        if (description_.sameButton) {
            AddButton(QStringLiteral("cmdSame"),
                      description_.sameCaption + QLatin1Char('\n') + description_.sameKey,
                      description_.sameTip, [this] { cmdSame_Click(); });
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttonRow_);  // empty without row buttons: the grid fills the window
    layout->addWidget(grid_, 1);
    setFocusProxy(grid_);
    // A low window keeps its buttons and a strip of grid, however thin.
    grid_->setMinimumHeight(1);
    resize(520, 360);
}

TableEditorWindow::~TableEditorWindow() {
    grid_->SetEvents(nullptr);
    if (IsLoaded()) Unload();
    if (editing_) ::SetEditingInProcess(false);
}

QPushButton* TableEditorWindow::AddButton(const QString& name, const QString& caption,
                                          const QString& tip, std::function<void()> action) {
    auto* button = new CaptionButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    buttonFlow_->InsertWidget(buttonFlow_->count(), button);
    buttons_ << button;
    return button;
}

QPushButton* TableEditorWindow::Button(const QString& objectName) const {
    for (QPushButton* button : buttons_) {
        if (button->objectName() == objectName) return button;
    }
    return nullptr;
}

void TableEditorWindow::SetParentTable(CTable* table) {
    ITableForm::SetParentTable(table);
    grid_->Bind(table ? &table->gridarray : nullptr);
}

Document& TableEditorWindow::Doc() const { return *ParentTable()->HoldingDocument(); }

int TableEditorWindow::Rows() const {
    const CTable* table = ParentTable();
    return table ? table->gridarray.RowCount() : 0;
}

bool TableEditorWindow::OnAddNewLine() const {
    return grid_->AddNewState() != TableGrid::AddNew::Off;
}

// --- life cycle ---

void TableEditorWindow::Load() {
    if (IsLoaded()) return;
    if (QMdiArea* area = MdiHost::Area()) {
        auto* sub = new QMdiSubWindow;
        if (description_.toolWindow) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        }
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWidget(this);
        // Out of a frame the window is hidden (a Hide() before it had one, or Unload): the
        // frame shows it, so its layout and focus are there at once.
        if (isHidden()) show();
        sub->setWindowTitle(description_.caption);
        sub->setObjectName(description_.objectName + QStringLiteral("Window"));
        area->addSubWindow(sub);
        SetTableFormOfChild(sub, this);
        sub->resize(sizeHint().expandedTo(QSize(520, 360)));
        sub->installEventFilter(this);
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { Activated(); });
        // The area makes the window its active one after that announcement: a grid that had
        // the focus first is followed from here (else its focus, coming later, is).
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates was, Qt::WindowStates now) {
                    if (!(was & Qt::WindowActive) && (now & Qt::WindowActive) && gridFocused_) {
                        ITableWindowHost::Current().TableWindowsChanged(
                            TableWindowChange::ActiveWindow);
                    }
                });
        subWindow_ = sub;
    } else {
        topLevel_ = true;
        if (description_.toolWindow) {
            setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
        }
    }
    LoadFormSettings(*this);
    Loaded();
}

void TableEditorWindow::Show() {
    Load();
    if (subWindow_) {
        subWindow_->show();
        subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
    } else {
        show();
        activateWindow();
    }
}

void TableEditorWindow::Hide() {
    if (subWindow_) {
        subWindow_->hide();
    } else {
        hide();
    }
}

bool TableEditorWindow::IsVisible() const {
    return subWindow_ ? subWindow_->isVisible() : topLevel_ && isVisible();
}

void TableEditorWindow::SetFocus() {
    if (subWindow_ && subWindow_->mdiArea()) subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
    if (topLevel_) activateWindow();
    grid_->setFocus();
}

void TableEditorWindow::Detach() {
    // Taking the widget out moves the focus away: that is no focus loss to ask about.
    detaching_ = true;
    if (QMdiSubWindow* sub = subWindow_) {
        subWindow_ = nullptr;
        sub->removeEventFilter(this);
        sub->setWidget(nullptr);  // hands this widget back: the registry owns it
        setParent(nullptr);
    }
    topLevel_ = false;
    hide();
    detaching_ = false;
}

void TableEditorWindow::Unload() {
    if (!IsLoaded()) return;
    if (OwnsEdit()) {
        // The document commands are disabled while an edit is open, so only a teardown from
        // outside them gets here with one: it is given up without a question.
        grid_->ClearDataChanged();
        if (editing_) SetEditingInProcess(false);
        EndInsert(false);
    }
    SaveFormSettings(*this);
    QPointer<QMdiSubWindow> sub = subWindow_;
    Detach();
    if (sub) sub->close();
}

void TableEditorWindow::closeEvent(QCloseEvent* event) {
    if (OwnsEdit() && TableWindowState::Current().EditingInProcess && !PromptsUp::Any()) {
        if (MsgBox(QStringLiteral("New data will be lost."), MsgButtons::OKCancel, MsgIcon::None,
                   kEditingTitle) != MsgResult::OK) {
            event->ignore();
            grid_->setFocus();
            return;
        }
        // The open row is given up; a blank row inserted with Ins stays in the table.
        grid_->ClearDataChanged();
        SetEditingInProcess(false);
        EndInsert(false);
    }
    event->accept();
    SaveFormSettings(*this);
    Detach();
}

bool TableEditorWindow::SettleOpenRow() {
    if (!OwnsEdit()) return true;
    if (grid_->LeaveRow()) {
        // A row typed back to what it held stores nothing: its edit ends all the same.
        if (editing_ && !grid_->DataChanged()) SetEditingInProcess(false);
        return true;
    }
    if (MsgBox(QStringLiteral("New data will be lost."), MsgButtons::OKCancel, MsgIcon::None,
               kEditingTitle) != MsgResult::OK) {
        SetFocus();
        return false;
    }
    // Given up as a focus loss gives it up: a blank row inserted with Ins goes too.
    grid_->ClearDataChanged();
    if (insertPending_) EndInsert(true);
    SetEditingInProcess(false);
    return true;
}

bool TableEditorWindow::eventFilter(QObject* object, QEvent* event) {
    if (object == subWindow_ && event->type() == QEvent::Resize) {
        FitGridToForm(*this, TableWindowState::Current().FitGridsOnResize);
    }
    return QWidget::eventFilter(object, event);
}

void TableEditorWindow::Activated() {
    // A click into the grid of a window behind (a row selector) focuses the grid before the
    // window announces its activation: that focus counts, as one after it does.
    const QWidget* focus = QApplication::focusWidget();
    gridFocused_ = focus && (focus == grid_ || grid_->isAncestorOf(focus));
    ITableWindowHost::Current().TableWindowsChanged(TableWindowChange::ActiveWindow);
}

// --- editing state ---

void TableEditorWindow::SetEditingInProcess(bool editing) {
    editing_ = editing;
    ::SetEditingInProcess(editing);
    for (QPushButton* button : buttons_) button->setEnabled(!editing);
}

bool TableEditorWindow::OwnsEdit() const { return editing_ || grid_->DataChanged(); }

void TableEditorWindow::EndInsert(bool remove) {
    const int row = insertedRow_;
    remove = remove || refusedPasteHeld_;
    insertPending_ = false;
    InsertMode = 0;
    insertedRow_ = 0;
    refusedPasteHeld_ = false;
    if (remove && row > 0 && ParentTable()) RemoveInsertedRow(row);
}

void TableEditorWindow::HoldRefusedRow(int row) {
    QList<int> cols;
    const QVector<GridColumn>& columns = grid_->Model().Columns();
    for (int copied : description_.copiedColumns) {
        for (int g = 0; g < columns.size(); ++g) {
            if (columns.at(g).arrayColumn == copied) cols << g;
        }
    }
    // The row keeps its place as a row Ins inserted there, its values typed into it.
    grid_->TakeIntoEdit(row, cols);
    insertPending_ = true;
    InsertMode = 1;
    InsertRow = row;
    insertedRow_ = row;
    refusedPasteHeld_ = true;
    SetEditingInProcess(true);
    // The cursor is on the refused value as on a refused typed one: in its cell's editor,
    // selected, so that typing replaces it.
    grid_->SetEditActive(true);
}

void TableEditorWindow::RemoveInsertedRow(int row) { ParentTable()->gridarray.RemoveRow(row); }

bool TableEditorWindow::InsertRowAbove() {
    // Pending before the insert: the cursor's move onto the new row opens it as an edit.
    insertPending_ = true;
    if (!InsertGridRow(*this)) {
        insertPending_ = false;
        return false;
    }
    insertedRow_ = grid_->Bookmark();
    return true;
}

void TableEditorWindow::Escape() {
    escaping_ = true;
    SetEditingInProcess(false);
    grid_->ClearDataChanged();
    if (InsertMode > 0) {
        // The row Ins inserted, wherever the cursor went since.
        EndInsert(true);
        escaping_ = false;
    }
    insertPending_ = false;
    addingRow_ = false;
    grid_->SetCol(0);
    grid_->setFocus();
}

void TableEditorWindow::MoveOn(GridMove move) {
    if (KeyShowsRecordCount()) SetShowRecordCount(true);
    escaping_ = false;
    grid_->Move(move);
}

void TableEditorWindow::SendEscape() {
    grid_->setFocus();
    KeyDown(Qt::Key_Escape, Qt::NoModifier);
}

// --- keys ---

KeyDecision TableEditorWindow::KeyPress(int16_t key) {
    return GridKeyPress(*this, grid_->Col(), grid_->TextWithoutSelection(), key);
}

KeyDownDecision TableEditorWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (KeyShowsRecordCount()) SetShowRecordCount(true);
    const KeyDownDecision shared = TableFormKeyDown(*this, key, modifiers);
    if (!shared.PassesOn(key)) return shared;
    if (rowCommands_.Key(key, modifiers)) return KeyDownDecision::Consume();
    if (TableWindowState::Current().EditingInProcess) return KeyDownDecision::Pass(key);
    return NumberingKey(key) ? KeyDownDecision::Consume() : KeyDownDecision::Pass(key);
}

KeyDownDecision TableEditorWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    escaping_ = false;
    if (key == Qt::Key_Escape) {
        Escape();
        return KeyDownDecision::Consume();
    }
    if (rowCommands_.Key(key, modifiers) || ClipboardKey(key, modifiers)) {
        return KeyDownDecision::Consume();
    }
    return KeyDownDecision::Pass(key);
}

bool TableEditorWindow::ClipboardKey(int key, Qt::KeyboardModifiers modifiers) {
    // In the cell editor these keys work on the text being edited.
    if (modifiers != Qt::ControlModifier || grid_->EditActive()) return false;
    if (key != Qt::Key_X && key != Qt::Key_C && key != Qt::Key_V) return false;
    return ITableWindowHost::Current().RunClipboardKey(key);
}

void TableEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window outside its grid (a button has the focus); a key handed on as
    // another one goes to the grid as that key.
    const KeyDownDecision decision = FormKeyDown(event->key(), event->modifiers());
    if (decision.PassesOn(event->key())) {
        QWidget::keyPressEvent(event);
    } else if (!decision.Consumed()) {
        grid_->HandKeyOn(decision.key, event->modifiers());
    }
}

// --- the grid's notifications ---

void TableEditorWindow::Change() { SetEditingInProcess(true); }

int32_t TableEditorWindow::CheckCell(int col, const QString& text, const Variant& row) {
    CTable* table = ParentTable();
    if (!table) return 0;
    const int32_t code = table->CheckField(col, Variant(text), description_.cellCheckOptions, row);
    table->Refusals().Show();
    return code;
}

void TableEditorWindow::DetailAdded(int16_t tableIndex) {
    CTable* table =
        CTable::LiveTable(ParentTable() ? ParentTable()->netlist() : nullptr, tableIndex);
    ITableForm* form = table ? TableFormOf(table) : nullptr;
    if (form && form->IsVisible()) form->SetFocus();
    SetFocus();
}

GridDecision TableEditorWindow::BeforeColCheck(int col, const QString& text) {
    (void)col;
    if (escaping_) return GridDecision::Proceed();
    if (!StorableText::Refused(text)) return GridDecision::Proceed();
    // Refused as a value the table's check refuses: the cell stays open with what was typed.
    const GridDecision refused = Refuse();
    grid_->setFocus();
    if (description_.refusedCellEndsEditing) SetEditingInProcess(false);
    return refused;
}

GridDecision TableEditorWindow::BeforeColUpdate(int col, const QString& text) {
    if (escaping_) return GridDecision::Proceed();
    const int bookmark = grid_->Bookmark();
    const Variant row = bookmark < 1 || addingRow_ ? Variant() : Variant(int32_t(bookmark));
    const int32_t code = CheckCell(col, text, row);
    if (code == 0) return GridDecision::Proceed();

    if (description_.silentCodes.contains(code)) return Refuse();
    if (description_.addNewCodes.contains(code)) {
        const int16_t tableIndex = description_.addNewCodes.value(code);
        SetShowRecordCount(true);
        if (ShowAddNewDialog(tableIndex, text) == DetailResult::Added) {
            DetailAdded(tableIndex);
            return GridDecision::Proceed();
        }
        return Refuse();
    }
    if (description_.warningCodes.contains(code)) {
        SetShowRecordCount(false);
        SetStatusText(Doc().Announcer(),
                      description_.warningTexts.value(
                          code, GetValidationMessage(code, ParentTable()->FieldDef(col))));
        return GridDecision::Proceed();
    }
    if (description_.cellCheckOptions & CellCheckOptions::WindowShowsRefusal) {
        ShowValidationError(code, ParentTable()->FieldDef(col), ParentTable()->CheckCause());
    }
    const GridDecision refused = Refuse();
    grid_->setFocus();
    if (description_.refusedCellEndsEditing) SetEditingInProcess(false);
    return refused;
}

DetailResult TableEditorWindow::ShowAddNewDialog(int16_t tableIndex, const QString& name) {
    CNetList* netlist = ParentTable() ? ParentTable()->netlist() : nullptr;
    CTable* missing = CTable::LiveTable(netlist, tableIndex);
    return missing ? ShowDetail(*missing, name) : DetailResult::Cancelled;
}

GridDecision TableEditorWindow::BeforeUpdate() {
    CTable* table = ParentTable();
    if (!table) return GridDecision::Proceed();
    const int bookmark = grid_->Bookmark();
    const bool newRow = bookmark < 1 && addingRow_;
    if (newRow && RefuseFullTable(table->gridarray)) return Refuse();
    int32_t errCol = 0;
    int32_t code = table->CheckRecord(grid_->EditedRowTexts(), errCol, 0,
                                      Variant(int32_t(newRow ? 0 : bookmark)), Variant(int32_t(0)));
    table->Refusals().Show();
    if (code != 0 && description_.addNewAtRowCheck && description_.addNewCodes.contains(code)) {
        const int16_t tableIndex = description_.addNewCodes.value(code);
        if (ShowAddNewDialog(tableIndex, grid_->ColumnText(errCol)) == DetailResult::Added) {
            DetailAdded(tableIndex);
            code = 0;
        } else {
            const GridDecision refused = Refuse();
            RowChecked(code);
            return refused;
        }
    }
    if (code == 0) {
        addingRow_ = false;
        RowChecked(code);
        return GridDecision::Proceed();
    }
    const GridDecision refused = Refuse();
    if (!description_.refusedRowKeepsCell) grid_->SetCol(errCol);
    grid_->setFocus();
    RowChecked(code);
    return refused;
}

void TableEditorWindow::StoringRow(const std::function<void()>& store) {
    // The stored row, the modified mark and the end of the edit are one change.
    const DocumentAnnouncer::Batch batch(Doc().Announcer());
    store();
}

void TableEditorWindow::AfterUpdate() {
    InsertMode = 0;
    insertPending_ = false;
    insertedRow_ = 0;
    refusedPasteHeld_ = false;
    SetEditingInProcess(false);
}

GridDecision TableEditorWindow::BeforeDelete() {
    if (InsertMode != 0) return GridDecision::Proceed();
    return ConfirmDelete(description_.deleteOnePrompt).Cancelled() ? Refuse()
                                                                   : GridDecision::Proceed();
}

void TableEditorWindow::AfterDelete() { InsertMode = 0; }

GridDecision TableEditorWindow::BeforeRowColChange() {
    if (description_.requiredColumns.isEmpty() || !addingRow_) return GridDecision::Proceed();
    if (grid_->AddNewState() != TableGrid::AddNew::Started) return GridDecision::Proceed();
    const int col = grid_->Col();
    if (!description_.requiredColumns.contains(col)) return GridDecision::Proceed();
    if (!grid_->ColumnText(col).isEmpty()) return GridDecision::Proceed();
    MsgBox(QStringLiteral("Value must be Entered!"));
    grid_->setFocus();
    return GridDecision::Cancel();
}

void TableEditorWindow::RowColChange() {
    // An inserted row is opened as an edit, so that leaving it runs the row check.
    if (insertPending_ && grid_->Text().isEmpty() && !grid_->DataChanged()) {
        grid_->SetColumnText(grid_->Col(), QString());
    }
}

GridDecision TableEditorWindow::Error() {
    if (!errorShown_) return GridDecision::Proceed();
    errorShown_ = false;
    return GridDecision::Cancel();
}

void TableEditorWindow::GotFocus() {
    // The sub-window announces its activation before the area makes it the active one: the
    // grid's first focus since then is when the commands and the record count can follow it.
    const bool arrived = !gridFocused_;
    gridFocused_ = true;
    if (!TableWindowState::Current().ShowRecordCount) {
        SetShowRecordCount(true);
    } else if (arrived) {
        ITableWindowHost::Current().TableWindowsChanged(TableWindowChange::ActiveWindow);
    }
}

void TableEditorWindow::LostFocus() {
    if (detaching_ || !TableWindowState::Current().EditingInProcess || PromptsUp::Any() ||
        !OwnsEdit())
        return;
    if (MsgBox(QStringLiteral("New data will be lost."), MsgButtons::OKCancel, MsgIcon::None,
               kEditingTitle) != MsgResult::OK) {
        SetFocus();
        return;
    }
    grid_->ClearDataChanged();
    if (insertPending_) EndInsert(true);
    SetEditingInProcess(false);
}

// --- row commands and numbering ---

void TableEditorWindow::cmdAdd_Click() { rowCommands_.Add(); }
void TableEditorWindow::cmdInsert_Click() { rowCommands_.Insert(); }
void TableEditorWindow::cmdDelete_Click() { rowCommands_.Delete(); }
void TableEditorWindow::DeleteLines() { rowCommands_.DeleteLines(); }
void TableEditorWindow::ClearTable() { rowCommands_.Clear(); }
void TableEditorWindow::cmdNext_Click() { numbering_.Next(); }
void TableEditorWindow::cmdSame_Click() { numbering_.Same(); }
void TableEditorWindow::StartNewRow(const QString& key) { numbering_.StartNewRow(key); }
bool TableEditorWindow::NumberingKey(int key) { return numbering_.Key(key); }

QString TableEditorWindow::KeyText(int row) const {
    const CTable* table = ParentTable();
    if (!table) return QString();
    return GridModel::VariantText(table->gridarray.At(row, description_.keyColumn));
}

void TableEditorWindow::SetCurrentCellText(const QString& text) {
    grid_->SetEditActive(true);
    if (FilteredLineEdit* editor = grid_->Editor()) {
        editor->setText(text);  // as if typed: checked when the cursor leaves the cell
        editor->end(false);
    }
}

// --- copied rows ---

void TableEditorWindow::CopyLines() {
    CTable* table = ParentTable();
    if (!table) return;
    TableWindowState& state = TableWindowState::Current();
    const ClipboardLines lines(*table, *grid_, description_.copiedColumns);
    const QList<int> rows = grid_->SelBookmarks();
    state.CopyBuffer = lines.Copy(rows);
    state.Copied = {state.CopyBuffer, lines.Cells(rows)};
}

void TableEditorWindow::CutLines() {
    CopyLines();
    DeleteLines();
}

void TableEditorWindow::PasteLines() {
    CTable* table = ParentTable();
    if (!table || description_.copiedColumns.isEmpty()) return;
    const int rows = table->gridarray.RowCount();
    int target = OnAddNewLine() ? rows + 1 : grid_->Bookmark();
    if (target < 1) target = rows + 1;
    // The pasted block is one change, however many rows it holds.
    const DocumentAnnouncer::Batch batch(Doc().Announcer());
    const TableWindowState& state = TableWindowState::Current();
    // Rows copied here come back as they were; rows from elsewhere as their texts.
    const bool copiedHere = CopyDataText::SameRows(state.CopyBuffer, state.Copied.fields);
    const ClipboardLines::Stop stop =
        ClipboardLines(*table, *grid_, description_.copiedColumns)
            .Paste(state.CopyBuffer, target, copiedHere ? &state.Copied.cells : nullptr);
    // The refused row is no row of the table until it passes its checks.
    if (stop.row > 0) HoldRefusedRow(stop.row);
}
