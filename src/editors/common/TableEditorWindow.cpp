#include "editors/common/TableEditorWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/common/SuppressPromptsScope.h"
#include "editors/common/modEditing.h"
#include "editors/common/modFormLayout.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/CellMatchIndex.h"
#include "model/IMainWindow.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modGridSupport.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "platform/widgets/CaptionButton.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/FlowLayout.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {

const QString kEditingTitle = QStringLiteral("Editing in Process");
const QString kNoRowTitle = QStringLiteral("No Row Selected");

QString Trimmed(const Variant& value) { return GridModel::VariantText(value).trimmed(); }

}  // namespace

TableEditorWindow::TableEditorWindow(TableEditorDescription description)
    : description_(std::move(description)), grid_(new TableGrid(this)) {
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
    if (editing_) State().EditingInProcess = false;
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

IGrid* TableEditorWindow::Grid() { return grid_; }

QString TableEditorWindow::ColumnCaption(int col) const {
    for (const GridColumn& column : grid_->Model().Columns()) {
        if (column.arrayColumn == col) return column.caption.trimmed();
    }
    return QString();
}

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
        MdiHost::SetTableForm(sub, this);
        sub->resize(sizeHint().expandedTo(QSize(520, 360)));
        sub->installEventFilter(this);
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { Activated(); });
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
        sub->setWidget(nullptr);  // hands this widget back: the table owns it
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
    if (OwnsEdit() && State().EditingInProcess && !State().SuppressPrompts) {
        if (MsgBox(QStringLiteral("New data will be lost."), MsgButtons::OKCancel, MsgIcon::None,
                   kEditingTitle) != MsgResult::OK) {
            event->ignore();
            grid_->setFocus();
            return;
        }
        // The open row is given up; a row inserted with Ins stays in the table.
        grid_->ClearDataChanged();
        SetEditingInProcess(false);
        EndInsert(false);
    }
    event->accept();
    SaveFormSettings(*this);
    Detach();
}

bool TableEditorWindow::eventFilter(QObject* object, QEvent* event) {
    if (object == subWindow_ && event->type() == QEvent::Resize) {
        FitGridToForm(*this, State().FitGridsOnResize);
    }
    return QWidget::eventFilter(object, event);
}

void TableEditorWindow::Activated() {
    gridFocused_ = false;
    State().MainWindow().UpdateControls();
}

// --- editing state ---

void TableEditorWindow::SetEditingInProcess(bool editing) {
    editing_ = editing;
    ::SetEditingInProcess(editing);
    for (QPushButton* button : buttons_) button->setEnabled(!editing);
}

bool TableEditorWindow::Refused(const QString& refusal, bool focusGrid) {
    if (refusal.isEmpty()) return false;
    MsgBox(refusal, MsgButtons::OKOnly, MsgIcon::Critical);
    if (focusGrid) grid_->setFocus();
    return true;
}

bool TableEditorWindow::OwnsEdit() const { return editing_ || grid_->DataChanged(); }

void TableEditorWindow::EndInsert(bool remove) {
    const int row = insertedRow_;
    insertPending_ = false;
    InsertMode = 0;
    insertedRow_ = 0;
    if (remove && row > 0 && ParentTable()) {
        RemoveInsertedRow(row);
        SetModified(true);
    }
}

void TableEditorWindow::RemoveInsertedRow(int row) { ParentTable()->gridarray.RemoveRow(row); }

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

void TableEditorWindow::SendEscape() {
    grid_->setFocus();
    bool consumed = false;
    KeyDown(Qt::Key_Escape, Qt::NoModifier, consumed);
}

// --- keys ---

KeyDecision TableEditorWindow::KeyPress(int16_t key) {
    return GridKeyPress(*this, grid_->Col(), grid_->TextWithoutSelection(), key);
}

bool TableEditorWindow::RowCommandKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier)) return false;
    if (key != Qt::Key_End && key != Qt::Key_Insert && key != Qt::Key_Delete) return false;
    // While any window edits, the row commands do nothing (and the grid does not move).
    if (State().EditingInProcess) return true;
    switch (key) {
        case Qt::Key_End:
            cmdAdd_Click();
            return true;
        case Qt::Key_Insert:
            cmdInsert_Click();
            return true;
        case Qt::Key_Delete:
            cmdDelete_Click();
            return true;
        default:
            return false;
    }
}

void TableEditorWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool& consumed) {
    if (KeyShowsRecordCount()) SetShowRecordCount(true);
    int keyCode = key;
    TableFormKeyDown(*this, keyCode, modifiers);
    if (keyCode == 0) {
        consumed = true;
        return;
    }
    if (RowCommandKey(key, modifiers)) {
        consumed = true;
        return;
    }
    if (State().EditingInProcess) return;
    if (NumberingKey(key)) consumed = true;
}

bool TableEditorWindow::NumberingKey(int key) {
    if (!description_.numberingButtons) return false;
    if (key == Qt::Key_F5) {
        cmdNext_Click();
        return true;
    }
    if (key == Qt::Key_F6 && description_.sameButton) {
        cmdSame_Click();
        return true;
    }
    return false;
}

void TableEditorWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& consumed) {
    escaping_ = false;
    if (key == Qt::Key_Escape) {
        Escape();
        consumed = true;
        return;
    }
    if (RowCommandKey(key, modifiers) || ClipboardKey(key, modifiers)) consumed = true;
}

bool TableEditorWindow::ClipboardKey(int key, Qt::KeyboardModifiers modifiers) {
    // In the cell editor these keys work on the text being edited.
    if (modifiers != Qt::ControlModifier || grid_->EditActive()) return false;
    if (key != Qt::Key_X && key != Qt::Key_C && key != Qt::Key_V) return false;
    return State().MainWindow().RunClipboardKey(key);
}

void TableEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window outside its grid (a button has the focus).
    bool consumed = false;
    FormKeyDown(event->key(), event->modifiers(), consumed);
    if (!consumed) QWidget::keyPressEvent(event);
}

// --- the grid's notifications ---

void TableEditorWindow::Change() { SetEditingInProcess(true); }

int32_t TableEditorWindow::CheckCell(int col, const QString& text, const Variant& row) {
    CTable* table = ParentTable();
    if (!table) return 0;
    return table->CheckField(col, Variant(text), description_.cellCheckOptions, row);
}

void TableEditorWindow::DetailAdded(int16_t tableIndex) {
    CTable* table =
        CTable::LiveTable(ParentTable() ? ParentTable()->netlist() : nullptr, tableIndex);
    ITableForm* form = table ? table->TableForm.get() : nullptr;
    if (form && form->IsVisible()) form->SetFocus();
    SetFocus();
}

void TableEditorWindow::BeforeColUpdate(int col, const QString& text, bool& cancel) {
    if (escaping_) return;
    const int bookmark = grid_->Bookmark();
    const Variant row = bookmark < 1 || addingRow_ ? Variant() : Variant(int32_t(bookmark));
    int32_t code = 0;
    {
        SuppressPromptsScope suppress;
        code = CheckCell(col, text, row);
    }
    if (code == 0) return;

    if (description_.silentCodes.contains(code)) {
        cancel = true;
        errorShown_ = true;
        return;
    }
    if (description_.addNewCodes.contains(code)) {
        const int16_t tableIndex = description_.addNewCodes.value(code);
        SetShowRecordCount(true);
        if (ShowAddNewDialog(tableIndex, text) == 1) {
            DetailAdded(tableIndex);
            return;
        }
        cancel = true;
        errorShown_ = true;
        return;
    }
    if (description_.warningCodes.contains(code)) {
        SetShowRecordCount(false);
        SetStatusText(description_.warningTexts.value(
            code, GetValidationMessage(code, ParentTable()->FieldDef(col))));
        return;
    }
    if (description_.cellCheckOptions & 1) {
        SuppressPromptsScope suppress;
        ShowValidationError(code, ParentTable()->FieldDef(col), ParentTable()->CheckCause());
    }
    cancel = true;
    errorShown_ = true;
    grid_->setFocus();
    if (description_.refusedCellEndsEditing) SetEditingInProcess(false);
}

int16_t TableEditorWindow::ShowAddNewDialog(int16_t tableIndex, const QString& name) {
    SuppressPromptsScope suppress;
    CNetList* netlist = ParentTable() ? ParentTable()->netlist() : nullptr;
    CTable* missing = CTable::LiveTable(netlist, tableIndex);
    if (auto* wires = dynamic_cast<CWireTable*>(missing)) return wires->ShowDetail(name);
    if (auto* connectors = dynamic_cast<CConnectorTable*>(missing)) {
        return connectors->ShowDetail(name);
    }
    return 2;
}

void TableEditorWindow::AfterColUpdate(int col) {
    (void)col;
    SetModified(true);
}

void TableEditorWindow::BeforeUpdate(bool& cancel) {
    CTable* table = ParentTable();
    if (!table) return;
    const int bookmark = grid_->Bookmark();
    const bool newRow = bookmark < 1 && addingRow_;
    if (newRow && TableIsFull(table->gridarray)) {
        cancel = true;
        errorShown_ = true;
        return;
    }
    int32_t errCol = 0;
    int32_t code = 0;
    {
        SuppressPromptsScope suppress;
        code = table->CheckRecord(grid_->EditedRowTexts(), errCol, 0,
                                  Variant(int32_t(newRow ? 0 : bookmark)), Variant(int32_t(0)));
    }
    if (code != 0 && description_.addNewAtRowCheck && description_.addNewCodes.contains(code)) {
        const int16_t tableIndex = description_.addNewCodes.value(code);
        if (ShowAddNewDialog(tableIndex, grid_->ColumnText(errCol)) == 1) {
            DetailAdded(tableIndex);
            code = 0;
        } else {
            cancel = true;
            errorShown_ = true;
            RowChecked(code);
            return;
        }
    }
    if (code == 0) {
        addingRow_ = false;
        RowChecked(code);
        return;
    }
    cancel = true;
    errorShown_ = true;
    if (!description_.refusedRowKeepsCell) grid_->SetCol(errCol);
    grid_->setFocus();
    RowChecked(code);
}

void TableEditorWindow::AfterUpdate() {
    InsertMode = 0;
    SetModified(true);
    insertPending_ = false;
    insertedRow_ = 0;
    SetEditingInProcess(false);
}

void TableEditorWindow::BeforeDelete(bool& cancel) {
    if (InsertMode != 0) return;
    int16_t refused = 0;
    ConfirmDelete(this, description_.deleteOnePrompt, refused);
    if (refused) {
        cancel = true;
        errorShown_ = true;
    }
}

void TableEditorWindow::AfterDelete() {
    InsertMode = 0;
    SetModified(true);
}

void TableEditorWindow::BeforeRowColChange(bool& cancel) {
    if (description_.requiredColumns.isEmpty() || !addingRow_) return;
    if (grid_->AddNewState() != TableGrid::AddNew::Started) return;
    const int col = grid_->Col();
    if (!description_.requiredColumns.contains(col)) return;
    if (!grid_->ColumnText(col).isEmpty()) return;
    {
        SuppressPromptsScope suppress;
        MsgBox(QStringLiteral("Value must be Entered!"));
    }
    cancel = true;
    grid_->setFocus();
}

void TableEditorWindow::RowColChange() {
    // An inserted row is opened as an edit, so that leaving it runs the row check.
    if (insertPending_ && grid_->Text().isEmpty() && !grid_->DataChanged()) {
        grid_->SetColumnText(grid_->Col(), QString());
    }
}

void TableEditorWindow::Error(bool& showMessage) {
    if (errorShown_) {
        showMessage = false;
        errorShown_ = false;
    }
}

void TableEditorWindow::GotFocus() {
    SetShowRecordCount(true);
    gridFocused_ = true;
}

void TableEditorWindow::LostFocus() {
    if (detaching_ || !State().EditingInProcess || State().SuppressPrompts || !OwnsEdit()) return;
    if (MsgBox(QStringLiteral("New data will be lost."), MsgButtons::OKCancel, MsgIcon::None,
               kEditingTitle) != MsgResult::OK) {
        SetFocus();
        return;
    }
    grid_->ClearDataChanged();
    if (insertPending_) EndInsert(true);
    SetEditingInProcess(false);
}

// --- row commands ---

void TableEditorWindow::cmdAdd_Click() {
    if (Refused(description_.addRefusal, true)) return;
    CTable* table = ParentTable();
    if (!table || TableIsFull(table->gridarray)) return;
    grid_->SetBookmark(0);  // the add-new line
    grid_->SetCol(0);
    grid_->setFocus();
}

void TableEditorWindow::cmdInsert_Click() {
    if (Refused(description_.insertRefusal, true)) return;
    if (OnAddNewLine() || Rows() == 0) return;
    if (!gridFocused_) {
        MsgBox(QStringLiteral("Select row to insert new row above"), MsgButtons::OKOnly,
               MsgIcon::Exclamation, kNoRowTitle);
        return;
    }
    insertPending_ = true;
    if (!InsertGridRow(*this)) {
        insertPending_ = false;
        return;
    }
    insertedRow_ = grid_->Bookmark();
    SetEditingInProcess(true);
}

void TableEditorWindow::cmdDelete_Click() {
    if (Refused(description_.deleteRefusal, true)) return;
    if (OnAddNewLine() || insertPending_ || Rows() == 0) return;
    if (!gridFocused_) {
        MsgBox(QStringLiteral("Select row to delete"), MsgButtons::OKOnly, MsgIcon::Exclamation,
               kNoRowTitle);
        return;
    }
    const QList<int> selected = grid_->SelBookmarks();
    if (selected.size() <= 1 &&
        DeleteOneRow(selected.isEmpty() ? grid_->Bookmark() : selected.first())) {
        return;
    }
    if (!selected.isEmpty()) {
        if (MsgBox(description_.deleteManyPrompt, MsgButtons::OKCancel) == MsgResult::OK) {
            DeleteLines();
        }
        return;
    }
    grid_->DeleteRow(grid_->Bookmark());
    grid_->setFocus();
}

void TableEditorWindow::DeleteLines() {
    CTable* table = ParentTable();
    if (!table) return;
    const QList<int> selected = grid_->SelBookmarks();
    const int row = grid_->Bookmark();
    const int col = grid_->Col();
    std::vector<int> rows(selected.begin(), selected.end());
    table->gridarray.RemoveRowSet(rows);
    if (description_.addNewAfterDeleteLines) {
        cmdAdd_Click();
    } else if (row > 0) {
        // The cursor keeps its row number, within the rows left.
        grid_->SetBookmark(std::min(row, table->gridarray.RowCount()));
        grid_->SetCol(col);
    }
    SetModified(true);
}

void TableEditorWindow::ClearTable() {
    if (Refused(description_.clearRefusal, false)) return;
    CTable* table = ParentTable();
    if (!table) return;
    if (MsgBox(description_.clearPrompt, MsgButtons::OKCancel) != MsgResult::OK) return;
    table->ReDimGrid(0, table->gridColumns);
    SetModified(true);
}

QString TableEditorWindow::NextKey(const QString& key) {
    if (IsShortNumber(key)) {
        VariantError error = VariantError::None;
        const double value = Variant(key).ToDouble(&error);
        return Variant::NumberToText(value + 1);
    }
    if (key.isEmpty()) return key;
    const QChar last = key.back();
    if (last == QLatin1Char('Z') || last == QLatin1Char('z')) return key;
    return key.left(key.size() - 1) + QChar(char16_t(last.unicode() + 1));
}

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

void TableEditorWindow::cmdNext_Click() {
    CTable* table = ParentTable();
    if (!table || TableIsFull(table->gridarray)) return;
    const QString previous = Rows() > 0 ? KeyText(Rows()) : description_.nextSeed;
    StartNewRow(NextKey(previous));
}

void TableEditorWindow::StartNewRow(const QString& key) {
    cmdAdd_Click();
    nextRow_ = Rows() + 1;
    grid_->SetCol(description_.keyColumn);
    SetCurrentCellText(key);
    grid_->SetCol(description_.keyColumn + 1);
    SetEditingInProcess(true);
}

void TableEditorWindow::cmdSame_Click() {
    CTable* table = ParentTable();
    if (!table) return;
    if (!OnAddNewLine() && gridFocused_ && Rows() > 0) {
        nextRow_ = grid_->Bookmark();
        insertPending_ = true;
        if (!InsertGridRow(*this)) {
            insertPending_ = false;
            return;
        }
        insertedRow_ = grid_->Bookmark();
    } else {
        if (TableIsFull(table->gridarray)) return;
        cmdAdd_Click();
        nextRow_ = Rows() + 1;
    }
    grid_->SetCol(description_.keyColumn);
    SetCurrentCellText(nextRow_ == 1 ? QStringLiteral("1") : KeyText(nextRow_ - 1));
    grid_->SetCol(description_.keyColumn + 1);
}

// --- copied rows ---

void TableEditorWindow::CopyLines() {
    CTable* table = ParentTable();
    if (!table) return;
    const QList<int> rows = grid_->SelBookmarks();
    const int k = int(description_.copiedColumns.size());
    QStringList buffer;
    buffer.reserve(int(rows.size()) * k + 5);
    buffer << QStringLiteral("$CopyData") << QString::number(TableIndex())
           << QString::number(qsizetype(rows.size()) * k);
    for (int row : rows) {
        for (int col : description_.copiedColumns) buffer << Trimmed(table->gridarray.At(row, col));
    }
    buffer << QString() << QString();
    State().CopyBuffer = buffer;
}

void TableEditorWindow::CutLines() {
    CopyLines();
    DeleteLines();
}

void TableEditorWindow::PasteLines() {
    CTable* table = ParentTable();
    const int k = int(description_.copiedColumns.size());
    if (!table || k == 0) return;
    const QStringList& buffer = State().CopyBuffer;
    RecordArray& rows = table->gridarray;
    int target = OnAddNewLine() ? rows.RowCount() + 1 : grid_->Bookmark();
    if (target < 1) target = rows.RowCount() + 1;
    const int count = buffer.size() > 2 ? buffer.at(2).toInt() : 0;
    const int wanted = count > 0 ? (count + k - 1) / k : 0;
    const int fits = std::clamp(kMaxTableRows - rows.RowCount(), 0, wanted);

    // The rows go in as one block (one move of the rows below, one notice to the view), then
    // each is checked in turn against the table as it stood before the rows after it, as if
    // they were pasted one by one: the look-ups count the block's rows only once checked.
    const auto columns = std::size_t(rows.ColumnCount());
    std::vector<Variant> cells;
    cells.reserve(std::size_t(fits) * columns);
    for (int r = 0; r < fits; ++r) {
        const std::size_t first = cells.size();
        cells.resize(first + columns);  // a row at a time, written while it is in the cache
        for (int j = 0; j < k; ++j) {
            const int at = 3 + r * k + j;
            cells[first + std::size_t(description_.copiedColumns[j])] =
                Variant(at < buffer.size() ? buffer.at(at) : QString());
        }
    }
    CellMatchIndex index;
    const std::uint64_t revision = rows.Revision();
    if (fits > 0 && rows.InsertRows(target, std::move(cells))) {
        index.RowsPending(rows, target, fits, revision);
        for (int r = 0; r < fits; ++r) {
            const int row = target + r;
            index.RowAdded(rows, row, rows.Revision());
            int32_t errCol = 0;
            int32_t code = 0;
            {
                SuppressPromptsScope suppress;
                code = table->CheckRecord(grid_->RowTexts(row), errCol, 0, Variant(int32_t(row)),
                                          Variant(int32_t(0)));
                // A code the table keeps out of its box still says why the paste stopped.
                if (code != 0 && !table->ShowsCodeInBox(code)) {
                    ShowValidationError(code, table->FieldDef(errCol));
                }
            }
            if (code != 0) {
                // The refused row goes with the rows after it: the table keeps only rows that
                // its rules accept.
                rows.RemoveRows(row, fits - r);
                grid_->SetBookmark(row);
                grid_->SetCol(errCol);
                grid_->setFocus();
                SetModified(true);
                return;
            }
        }
        grid_->SetBookmark(target + fits - 1);
    }
    if (fits < wanted) TableIsFull(rows);
    SetModified(true);
}
