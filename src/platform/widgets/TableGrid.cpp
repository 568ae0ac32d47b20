/*
 * Shows a RecordArray in a QTableView through GridModel and edits one cell at a time in a
 * FilteredLineEdit, reporting each step to the GridEvents the notifier holds. Typing opens a row
 * buffer in the model. Leaving a cell runs CommitCell (value-list check, BeforeColCheck,
 * BeforeColUpdate, AfterColUpdate), and leaving a row runs CommitRow (BeforeUpdate, StoringRow,
 * AfterUpdate). A cancel at any step keeps the cursor and the typed text. Keyboard moves pass
 * through moveCursor, while clicks and row-selector clicks pass through LeaveFor. Array rows are
 * counted from 1, and the add-new row lies past ArrayRows.
 */
#include "platform/widgets/TableGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/Prompter.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridEvents.h"
#include "platform/widgets/GridFocusWatch.h"
#include "platform/widgets/GridRowSelectors.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/ValueListPopup.h"

TableGrid::TableGrid(QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(this)),
      delegate_(new GridDelegate(this)),
      tabOrder_(*this) {
    setModel(model_);
    setItemDelegate(delegate_);
    // The view never selects cells; the row selection lives in GridRowSelectors and is read back
    // through SelBookmarks.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing, a double-click or the edit key opens the cell editor, each through the overridden
    // edit().
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    // Tab is also taken by keyPressEvent itself, so that a refused move keeps the focus in the
    // grid.
    setTabKeyNavigation(true);
    setWordWrap(false);
    // Scrolling by whole rows keeps a full row at the viewport's top, which FirstRow and Row count
    // from.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    selectors_ = std::make_unique<GridRowSelectors>(*this, *model_);
    // The header's section is a model row and is turned into an array row. The modifiers are read
    // from the application because the signal carries none.
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        SelectorClicked(GridModel::ToArrayRow(section), QApplication::keyboardModifiers());
    });
    // The drop-down is a window of its own, but choosing from it is no leaving of the grid.
    focus_ = std::make_unique<GridFocusWatch>(
        *this, [this](const QWidget* widget) { return valueLists_.Owns(widget); },
        [this](bool entered) {
            // No focus events are raised while the grid has no GridEvents or is busy. The
            // value-list windows count as inside the grid through Owns.
            if (!notifier_.Events() || Busy()) return;
            notifier_.Raise([entered](GridEvents& e) { entered ? e.GotFocus() : e.LostFocus(); });
        });
}

TableGrid::~TableGrid() {
    // Events are detached first, so nothing raised while the grid comes down reaches the handlers.
    notifier_.SetEvents(nullptr);
    valueLists_.Close();
    // Nothing may reach the grid half destroyed (a focus change while its widgets go).
    focus_->Stop();
    // Model signals stop reaching the grid before the model lets go of its array.
    disconnect(model_, nullptr, this, nullptr);
    model_->Bind(nullptr);
}

void TableGrid::Bind(RecordArray* array) { model_->Bind(array); }

void TableGrid::SetColumns(const QVector<GridColumn>& columns) {
    model_->SetColumns(columns);
    tabOrder_.SetColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        // Column c of the list is model and view column c.
        setColumnHidden(c, !columns[c].visible);
        horizontalHeader()->setSectionResizeMode(
            c, columns[c].resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Widths are in twips and are turned into pixels for this widget's screen. A width of 0 or
        // less keeps the view's own width.
        if (columns[c].width > 0) setColumnWidth(c, TwipsToPixelsX(columns[c].width, this));
    }
}

// Off unless the cursor is on the add-new row. There it is On, and Started once the model reports
// that the new row has begun.
TableGrid::AddNew TableGrid::AddNewState() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || GridModel::ToArrayRow(current.row()) != model_->AddNewRow()) {
        return AddNew::Off;
    }
    return model_->IsNewRowStarted() ? AddNew::Started : AddNew::On;
}

// True while the model holds an unwritten row buffer or the open cell has been typed in.
bool TableGrid::DataChanged() const { return model_->HasBuffer() || cellDirty_; }

// Drops the open cell's typing without its checks and has the model clear its buffered changes.
void TableGrid::ClearDataChanged() {
    cellDirty_ = false;
    CloseCellEditor();
    model_->ClearChanged();
}

void TableGrid::TakeIntoEdit(int row, const QList<int>& cols) {
    // Rows out of 1..ArrayRows, or no array, do nothing. Any pending edit is discarded before the
    // columns are copied into the buffer.
    if (!model_->Array() || row < 1 || row > model_->ArrayRows()) return;
    ClearDataChanged();
    model_->TakeIntoBuffer(row, cols);
}

// Clamps into the grid instead of failing: with 5 columns, row 0 becomes row 1 and column 99
// becomes column 4. The row is an array row capped at rowCount(). An empty model gives an invalid
// index.
QModelIndex TableGrid::IndexOf(int row, int col) const {
    if (model_->rowCount() == 0 || model_->columnCount() == 0) return QModelIndex();
    row = std::clamp(row, 1, model_->rowCount());
    col = std::clamp(col, 0, model_->columnCount() - 1);
    return model_->index(GridModel::ToModelRow(row), col);
}

QModelIndex TableGrid::CurrentOrFirst() const {
    const QModelIndex current = currentIndex();
    // Before any cursor exists, the top-left cell stands in, so column lookups still have an
    // answer.
    return current.isValid() ? current : IndexOf(1, 0);
}

void TableGrid::Refused() {
    GridEvents* events = notifier_.Events();
    // Handlers can silence the standard message by marking their Error() cancelled. With no
    // handlers attached it is always shown.
    const bool show = !events || !events->Error().Cancelled();
    if (show) MsgBox(QStringLiteral("Update canceled"), MsgButtons::OKOnly, MsgIcon::Exclamation);
}

void TableGrid::KeepRefusedText() {
    // The refused text stays in the cell, selected: what the user types next replaces it.
    if (!editor_) return;
    editor_->setFocus();
    editor_->selectAll();
}

bool TableGrid::CommitCell() {
    // Success when there is no editor or its text is untouched. A refusal leaves the editor open,
    // its text selected and cellDirty_ still set, so the next leave runs the checks again.
    if (!editor_ || !cellDirty_) return true;
    const QModelIndex current = currentIndex();
    const int col = current.column();
    const QString text = editor_->text();
    // The value list is checked before any handler runs, and ValueItemError replaces the update
    // checks.
    if (!valueLists_.Accepts(col, text)) {
        notifier_.Raise([&](GridEvents& e) { e.ValueItemError(col, text); });
        KeepRefusedText();
        return false;
    }
    const auto check = [&](GridEvents& e) {
        const GridDecision first = e.BeforeColCheck(col, text);
        // BeforeColUpdate is asked only when BeforeColCheck did not cancel.
        return first.Cancelled() ? first : e.BeforeColUpdate(col, text);
    };
    const GridDecision decision = notifier_.Raise(check);
    if (decision.Cancelled()) {
        Refused();
        KeepRefusedText();
        return false;
    }
    // Cleared before the buffer write, so from here ColumnText reads the cell from the model
    // instead of from the editor.
    cellDirty_ = false;
    // The check may have rewritten the cell (SetColumnText): that text is committed.
    const QString committed = editor_ ? editor_->text() : text;
    // The cell goes into the model's row buffer, not the array: the array gets the row from
    // CommitRow.
    model_->SetBufferText(GridModel::ToArrayRow(current.row()), col, committed);
    notifier_.Raise([&](GridEvents& e) { e.AfterColUpdate(col); });
    return true;
}

bool TableGrid::CommitRow() {
    // No buffer means nothing to write, which counts as success.
    if (!model_->HasBuffer()) return true;
    const GridDecision decision = notifier_.Raise([](GridEvents& e) { return e.BeforeUpdate(); });
    if (decision.Cancelled()) {
        Refused();
        return false;
    }
    auto store = [this] {
        model_->CommitRow();
        notifier_.Raise([](GridEvents& e) { e.AfterUpdate(); });
    };
    if (GridEvents* events = notifier_.Events()) {
        // The store is handed to the handler's StoringRow as a callable. Without handlers it runs
        // here directly.
        events->StoringRow(store);
    } else {
        store();
    }
    return true;
}

// Commits the cell, closes its editor, then writes the whole row; CommitCellEdit stops after the
// cell.
bool TableGrid::CommitEdit() {
    if (Busy()) return false;
    if (!CommitCell()) return false;
    CloseCellEditor();
    return CommitRow();
}

bool TableGrid::CommitCellEdit() {
    if (Busy()) return false;
    if (!CommitCell()) return false;
    CloseCellEditor();
    return true;
}

// The cell comes first, so a cell refused by its checks or a cancelled BeforeRowColChange keeps
// the row from being written.
bool TableGrid::LeaveRow() { return LeaveCell() && CommitRow(); }

bool TableGrid::LeaveCell() {
    if (Busy()) return false;
    if (!CommitCell()) return false;
    // BeforeRowColChange is asked only after the cell has committed, and the editor closes only
    // when it also agrees.
    const GridDecision decision =
        notifier_.Raise([](GridEvents& e) { return e.BeforeRowColChange(); });
    if (decision.Cancelled()) return false;
    CloseCellEditor();
    return true;
}

void TableGrid::CloseCellEditor() {
    if (!editor_) return;
    QWidget* editor = editor_;
    // Cleared before the close, so any textChanged the closing widget sends is no longer taken as
    // typing.
    editor_ = nullptr;
    cellDirty_ = false;
    // The focus goes to the grid first: a hidden editor would hand it to whatever comes next.
    if (editor->hasFocus()) setFocus();
    // Calls the base closeEditor directly, past this class's override and its refusal check.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Moving within a row commits only the cell; moving to another row also writes the row. False
// tells the caller to keep the cursor.
bool TableGrid::LeaveFor(const QModelIndex& target) {
    const QModelIndex current = currentIndex();
    // The first placement of the cursor leaves nothing.
    if (!current.isValid() || !target.isValid() || target == current) return true;
    if (!LeaveCell()) return false;
    if (target.row() != current.row()) return CommitRow();
    return true;
}

QModelIndex TableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    // The view picks its target first, and Tab and Shift+Tab are then redirected by the tab order
    // over the columns.
    QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (current.isValid() && target.isValid() &&
        (cursorAction == MoveNext || cursorAction == MovePrevious)) {
        target = tabOrder_.Target(current, target, cursorAction == MoveNext);
    }
    // A started new row is the add-new row once the model reports typing on it.
    const bool onStartedNewRow = current.isValid() &&
                                 GridModel::ToArrayRow(current.row()) == model_->AddNewRow() &&
                                 model_->IsNewRowStarted();
    const bool forward = cursorAction == MoveDown || cursorAction == MovePageDown ||
                         cursorAction == MoveNext || cursorAction == MoveEnd;
    // Wrapping back (to an earlier row, or within the add-new line when it is the only row).
    const bool goesNowhere = !target.isValid() || target.row() < current.row() ||
                             target == current ||
                             (target.row() == current.row() && target.column() < current.column());
    // Tab from the last cell of a started add-new row wraps the view back to an earlier cell, so
    // goesNowhere holds. The row is then committed, and the cursor lands on the fresh add-new line
    // at the tab order's typing column.
    if (onStartedNewRow && forward && goesNowhere) {
        // Past the started new row: it is written and a fresh add-new line follows.
        if (Busy() || !CommitCell()) return current;
        const GridDecision decision =
            notifier_.Raise([](GridEvents& e) { return e.BeforeRowColChange(); });
        if (decision.Cancelled()) return current;
        CloseCellEditor();
        if (!CommitRow()) return current;
        const int col = cursorAction == MoveNext ? tabOrder_.TypingColumn(true) : current.column();
        // AddNewRow() is asked after CommitRow, when it names the add-new line below the stored
        // row.
        return IndexOf(model_->AddNewRow(), col);
    }
    // Tab past the grid's last cell (Shift+Tab before its first) goes nowhere: the row is stored
    // as leaving it stores it, and the cursor stays.
    const bool tab = cursorAction == MoveNext || cursorAction == MovePrevious;
    if (tab && current.isValid() && (!target.isValid() || target == current)) {
        LeaveRow();  // a refusal keeps the row open, and says why
        // Answers the view's present cell, since the commit can have changed it.
        return currentIndex();
    }
    // A refused leave answers the present cell, so the view does not move.
    if (!LeaveFor(target)) return currentIndex();
    // A commit may have moved rows: the target keeps its place by row number.
    return target.isValid() ? IndexOf(GridModel::ToArrayRow(target.row()), target.column())
                            : target;
}

void TableGrid::keyboardSearch(const QString& search) {
    // A key typed where no typing goes (a column that takes none) leaves the cursor where it
    // is, refused as a column's key rule refuses a key: the grid never goes looking for a row
    // by the typed letters.
    (void)search;
    // A busy grid stays silent.
    if (!Busy()) Beep();
}

// A click on a cell first leaves the current cell, and a refusal swallows the click and gives the
// focus back to the open editor. The row selection is cleared before that check, even when the
// click is refused. Clicks outside any cell reach the view unchecked.
void TableGrid::mousePressEvent(QMouseEvent* event) {
    if (Busy()) return;
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid()) {
        ClearSelBookmarks();
        if (!LeaveFor(target)) {
            if (editor_) editor_->setFocus();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void TableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // A busy grid ignores double-clicks, so no editor opens from one.
    if (Busy()) return;
    QTableView::mouseDoubleClickEvent(event);
}

// FormKeyDown sees the key first, and KeyDown is asked only when the form passes it on. True means
// a handler took the key: either consumed it or replaced it with decision.key, which is sent in
// its place.
bool TableGrid::RaiseKeyDown(const QKeyEvent* event) {
    // A key handed on as another one reaches no handler again.
    GridEvents* events = notifier_.Events();
    if (!events || handingOn_) return false;
    // Key handlers run row commands on the grid: they are no commit in progress.
    KeyDownDecision decision = events->FormKeyDown(event->key(), event->modifiers());
    if (decision.PassesOn(event->key())) {
        decision = events->KeyDown(event->key(), event->modifiers());
    }
    if (decision.PassesOn(event->key())) return false;
    // The replacement key is sent with handingOn_ set, so it skips both handlers and takes the
    // normal key path.
    if (!decision.Consumed()) HandKeyOn(decision.key, event->modifiers());
    return true;
}

void TableGrid::HandKeyOn(int key, Qt::KeyboardModifiers modifiers) {
    // The earlier value is restored instead of false, so nested hand-ons keep the flag set until
    // the outermost one returns.
    const bool previous = handingOn_;
    handingOn_ = true;
    SendKey(key, QString(), modifiers);
    handingOn_ = previous;
}

// Order of the checks: busy swallow, key handlers, value-list key, Enter, Tab, then the view.
void TableGrid::keyPressEvent(QKeyEvent* event) {
    if (Busy()) {
        event->accept();
        return;
    }
    if (RaiseKeyDown(event)) {
        event->accept();
        return;
    }
    if (IsValueListKey(event)) {
        ShowValueList();
        event->accept();
        return;
    }
    // Enter on the grid itself is swallowed, so it neither opens an editor nor moves the cursor.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tab moves from cell to cell; a move the checks refuse keeps the focus in the grid
        // instead of passing it on to the next widget.
        MoveCell(event->key() == Qt::Key_Tab);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableGrid::MoveCell(bool forward) {
    if (Busy()) return;
    Step(forward ? MoveNext : MovePrevious, Qt::NoModifier);
}

void TableGrid::Step(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // moveCursor runs all the commits. The view moves only to a different valid cell, because a
    // refusal answers the current one.
    const QModelIndex target = moveCursor(action, modifiers);
    if (target.isValid() && target != currentIndex()) {
        setCurrentIndex(target);
        scrollTo(target);
    }
}

void TableGrid::Move(GridMove move) {
    if (Busy()) return;
    switch (move) {
        case GridMove::NextCell:
            Step(MoveNext, Qt::NoModifier);
            return;
        case GridMove::PreviousCell:
            Step(MovePrevious, Qt::NoModifier);
            return;
        case GridMove::Left:
        case GridMove::Right:
            // With an editor open, Left and Right do nothing here.
            if (!editor_) Step(move == GridMove::Left ? MoveLeft : MoveRight, Qt::NoModifier);
            return;
        case GridMove::Up:
            Step(MoveUp, Qt::NoModifier);
            return;
        case GridMove::Down:
            Step(MoveDown, Qt::NoModifier);
            return;
    }
}

// True means the grid took the key and the editor must not act on it; false leaves it to the
// editor.
bool TableGrid::EditorKeyPress(QKeyEvent* event) {
    if (Busy()) return true;
    if (RaiseKeyDown(event)) return true;
    if (IsValueListKey(event)) {
        ShowValueList();
        return true;
    }
    switch (event->key()) {
        case Qt::Key_Backspace: {
            // Backspace is a typed character too: the key filter may take it.
            if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            QChar ch(char16_t(8));
            return !FilterKey(ch);
        }
        case Qt::Key_Escape:
            // Escape drops the typed text without any check. The model's row buffer from earlier
            // cells is left as it is.
            cellDirty_ = false;
            CloseCellEditor();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            MoveCell(event->key() == Qt::Key_Tab);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A refusal leaves the editor open with its text selected.
            if (CommitCell()) CloseCellEditor();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const CursorAction action = event->key() == Qt::Key_Up       ? MoveUp
                                        : event->key() == Qt::Key_Down   ? MoveDown
                                        : event->key() == Qt::Key_PageUp ? MovePageUp
                                                                         : MovePageDown;
            // The modifiers travel with the move, unlike Tab's.
            Step(action, event->modifiers());
            return true;
        }
        default:
            return false;
    }
}

bool TableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (Busy()) return false;
    const bool previous = openingByKey_;
    // Set only while the base edit runs, and only when a keystroke opens a new editor. The earlier
    // value is restored afterwards.
    openingByKey_ = trigger == AnyKeyPressed && !editor_;
    const bool opened = QTableView::edit(index, trigger, event);
    openingByKey_ = previous;
    return opened;
}

void TableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // RowColChange follows each real change of the current cell made while not busy, after the
    // view has moved.
    if (current == previous || Busy()) return;
    notifier_.Raise([](GridEvents& e) { e.RowColChange(); });
}

void TableGrid::commitData(QWidget* editor) {
    // Cleared on every call. A refusal is carried to the closeEditor the view sends next, which
    // then keeps the editor open.
    lastCommitRefused_ = false;
    if (editor != editor_ || Busy()) return;
    lastCommitRefused_ = !CommitCell();
}

void TableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    (void)hint;
    // The refusal flag is used once: it stops this close only.
    if (lastCommitRefused_ || Busy()) {
        lastCommitRefused_ = false;
        return;
    }
    if (editor == editor_) {
        CloseCellEditor();
    } else {
        // Any other editor closes through the base.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableGrid::EditorCreated(FilteredLineEdit* editor) {
    editor_ = editor;
    cellDirty_ = false;
    // Every typed character passes FilterKey, which may refuse it or replace it.
    editor->SetFilter([this](QChar& ch) { return FilterKey(ch); });
    // What the key posted (a completion) runs on the cell as this key left it, before the
    // next key is taken.
    connect(editor, &FilteredLineEdit::KeyTaken, this, [this] { RaisePosted(postedCount_); });
    connect(editor, &QLineEdit::textChanged, this, [this, editor] {
        // Only the current editor's changes count as typing, and the grid's own
        // SetEditorTextQuietly does not.
        if (editor == editor_ && !settingEditorText_) TextEdited();
    });
}

void TableGrid::SetEditorTextQuietly(FilteredLineEdit* editor, const QString& text) {
    // The flag hides this change from TextEdited, so neither cellDirty_ nor Change() follows it.
    settingEditorText_ = true;
    editor->setText(text);
    editor->selectAll();
    settingEditorText_ = false;
}

bool TableGrid::FilterKey(QChar& ch) {
    GridEvents* events = notifier_.Events();
    // With no handlers, every key is typed as it is.
    if (!events) return true;
    // Code units above 32767 reach KeyPress negative: U+FF01, which is 65281, arrives as -255, and
    // the cast back through uint16_t restores it.
    const KeyDecision decision = events->KeyPress(int16_t(ch.unicode()));
    if (!decision.Typed()) return false;
    // The handler's key replaces the character, so a decision with key 65 turns a typed 'a' into
    // 'A'.
    ch = QChar(char16_t(uint16_t(decision.key)));
    return true;
}

void TableGrid::TextEdited() {
    // Set even when there is no current cell, before the early return.
    cellDirty_ = true;
    GridEvents* events = notifier_.Events();
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const int row = GridModel::ToArrayRow(current.row());
    // The first change on a row opens its buffer. On the add-new row, that opening is when
    // AddNewRowStarted is raised.
    if (!model_->HasBuffer() || model_->BufferRow() != row) {
        model_->OpenBuffer(row);
        if (row == model_->AddNewRow() && events) events->AddNewRowStarted();
    }
    if (events) events->Change();
}

void TableGrid::PostMsg(int message) {
    // Each message gets a rising number and its own queued call. Whichever comes first raises it:
    // that queued call, or the editor's KeyTaken with the latest number. The other then finds it
    // gone.
    const quint64 number = ++postedCount_;
    posted_.append({number, message});
    QMetaObject::invokeMethod(
        this, [this, number] { RaisePosted(number); }, Qt::QueuedConnection);
}

void TableGrid::RaisePosted(quint64 last) {
    // A message its own queued call finds raised already went when its key had been taken.
    while (!posted_.isEmpty() && posted_.first().number <= last) {
        const int message = posted_.takeFirst().message;
        if (GridEvents* events = notifier_.Events()) events->PostEvent(message);
    }
}

void TableGrid::SetValueItems(int col, const QStringList& items, bool validate, int shown) {
    valueLists_.Set(col, items, validate, shown);
}

bool TableGrid::IsValueListKey(const QKeyEvent* event) const {
    const bool key = event->key() == Qt::Key_F4 ||
                     (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    // F4 or Alt+Down is the value-list key, and only on a column that has a list.
    return key && valueLists_.Has(CurrentOrFirst().column());
}

bool TableGrid::ShowValueList() {
    if (Busy()) return false;
    const QModelIndex current = CurrentOrFirst();
    if (!current.isValid() || !valueLists_.Has(current.column())) return false;
    // The editor is opened first, because the popup starts from the editor's text and ChooseValue
    // writes into it.
    if (!editor_) SetEditActive(true);
    if (!editor_) return false;
    // The popup is placed below the current cell's bottom-left corner in screen coordinates and
    // given the column's width.
    ValueListPopup* popup = valueLists_.Open(
        this, current.column(), columnWidth(current.column()), fontMetrics().height() + 2,
        viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft()), editor_->text());
    if (!popup) return false;
    connect(popup, &ValueListPopup::Chosen, this, &TableGrid::ChooseValue);
    // Escape closes the list and gives the focus back to the editor, leaving its text unchanged.
    connect(popup, &ValueListPopup::Escaped, this, [this] {
        valueLists_.Close();
        if (editor_) editor_->setFocus();
    });
    popup->show();
    popup->setFocus();
    return true;
}

void TableGrid::SetValueNotes(int col, const QStringList& notes, const QStringList& captions) {
    valueLists_.SetNotes(col, notes, captions);
}

// The chosen text goes in through setText, so textChanged takes it as typing: cellDirty_ is set,
// the row buffer opens and Change() is raised.
void TableGrid::ChooseValue(const QString& text) {
    valueLists_.Close();
    if (!editor_) SetEditActive(true);
    if (!editor_) return;
    editor_->setText(text);  // the user's change: the cell is edited
    editor_->selectAll();
    editor_->setFocus();
}

void TableGrid::SendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    // The key is delivered at once, not posted: to the open editor, or to the grid itself.
    QWidget* target = editor_ ? static_cast<QWidget*>(editor_) : this;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
}

void TableGrid::ClearSelBookmarks() { selectors_->Clear(); }

QList<int> TableGrid::SelBookmarks() const { return selectors_->Rows(); }

void TableGrid::SelectorClicked(int row, Qt::KeyboardModifiers modifiers) {
    // Clicks on rows outside 1..ArrayRows, such as the add-new row, do nothing.
    if (Busy() || row < 1 || row > model_->ArrayRows()) return;
    const QModelIndex target = IndexOf(row, CurrentOrFirst().column());
    // A refused leave leaves the selection as it was, too.
    if (!LeaveFor(target)) return;
    selectors_->Click(row, modifiers);
    if (target != currentIndex()) setCurrentIndex(target);
}

void TableGrid::SetRowSelection(bool allowed) { selectors_->SetEnabled(allowed); }

bool TableGrid::DeleteRow(int row) {
    if (Busy() || row < 1 || row > model_->ArrayRows()) return false;
    const GridDecision decision = notifier_.Raise([](GridEvents& e) { return e.BeforeDelete(); });
    if (decision.Cancelled()) {
        Refused();
        return false;
    }
    // Deleting the buffered row first discards its pending edit, so no buffer is left on a row
    // that is gone.
    if (model_->BufferRow() == row) ClearDataChanged();
    model_->Array()->RemoveRow(row);
    notifier_.Raise([](GridEvents& e) { e.AfterDelete(); });
    return true;
}

void TableGrid::SelectRows(const QList<int>& rows) { selectors_->Select(rows); }

// --- the cursor ---

int TableGrid::Bookmark() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return 0;
    const int row = GridModel::ToArrayRow(current.row());
    // The add-new row lies past ArrayRows and has no bookmark, so it gives 0.
    return row <= model_->ArrayRows() ? row : 0;
}

void TableGrid::SetBookmark(int row) {
    // Any row outside 1..ArrayRows means the add-new row.
    if (row < 1 || row > model_->ArrayRows()) row = model_->AddNewRow();
    const QModelIndex target = IndexOf(row, CurrentOrFirst().column());
    if (target.isValid() && target != currentIndex()) {
        // The editor closes without its checks, and only when the row changes.
        if (editor_ && target.row() != currentIndex().row()) CloseCellEditor();
        setCurrentIndex(target);
    }
    if (target.isValid()) scrollTo(target);
}

int TableGrid::Col() const { return CurrentOrFirst().column(); }

void TableGrid::SetCol(int col) {
    const QModelIndex current = CurrentOrFirst();
    const QModelIndex target = IndexOf(GridModel::ToArrayRow(current.row()), col);
    if (!target.isValid() || target == currentIndex()) return;
    if (editor_) {
        // An open cell must commit first, and a refusal leaves the cursor where it is.
        if (!CommitCell()) return;
        CloseCellEditor();
    }
    setCurrentIndex(target);
    scrollTo(target);
}

int TableGrid::FirstRow() const {
    const int top = rowAt(0);
    // The array row at the viewport's top, or 1 when no row is there.
    return top < 0 ? 1 : GridModel::ToArrayRow(top);
}

int TableGrid::Row() const {
    const QModelIndex current = currentIndex();
    // Counted from the top visible row: the cursor on array row 12 with row 10 at the top gives 2,
    // and SetRow(2) returns there.
    return current.isValid() ? GridModel::ToArrayRow(current.row()) - FirstRow() : 0;
}

void TableGrid::SetRow(int row) { SetBookmark(FirstRow() + row); }

QString TableGrid::Text() const {
    // While an editor is open, its typed but unchecked text is the answer.
    if (editor_) return editor_->text();
    const QModelIndex current = currentIndex();
    return current.isValid()
               ? model_->CellText(GridModel::ToArrayRow(current.row()), current.column())
               : QString();
}

int TableGrid::SelStart() const {
    if (!editor_) return 0;
    // Without a selection, the caret position stands in and SelLength is 0.
    return editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
}

int TableGrid::SelLength() const { return editor_ ? int(editor_->selectedText().size()) : 0; }

QString TableGrid::TextWithoutSelection() const {
    const QString text = Text();
    // Text "abcdef" with SelStart 2 and SelLength 3 gives "ab" + "f", that is "abf".
    return text.left(SelStart()) + text.mid(qsizetype(SelStart()) + SelLength());
}

QString TableGrid::SelectedText() const { return editor_ ? editor_->selectedText() : QString(); }

void TableGrid::ReplaceSelectedText(const QString& text) {
    if (!editor_) SetEditActive(true);
    // Opens the editor when needed, and the text goes in through the editor's InsertFiltered.
    if (editor_) editor_->InsertFiltered(text);
}

int TableGrid::ColumnCount() const { return model_->columnCount(); }

// The row is an array row, and the texts come from the model only.
QStringList TableGrid::RowTexts(int row) const {
    QStringList texts;
    texts.reserve(ColumnCount());
    for (int col = 0; col < ColumnCount(); ++col) texts << model_->CellText(row, col);
    return texts;
}

// The current row, with the open cell's uncommitted typing in place of its model text.
QStringList TableGrid::EditedRowTexts() const {
    QStringList texts;
    texts.reserve(ColumnCount());
    for (int col = 0; col < ColumnCount(); ++col) texts << ColumnText(col);
    return texts;
}

QString TableGrid::ColumnText(int col) const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return QString();
    if (editor_ && cellDirty_ && col == current.column()) return editor_->text();
    return model_->CellText(GridModel::ToArrayRow(current.row()), col);
}

void TableGrid::SetColumnText(int col, const QString& text) {
    const QModelIndex current = CurrentOrFirst();
    if (!current.isValid()) return;
    const int row = GridModel::ToArrayRow(current.row());
    // Judged before the write, which opens the buffer on this row.
    const bool opening = model_->BufferRow() != row;
    // Written straight to the buffer, without the cell checks.
    model_->SetBufferText(row, col, text);
    // Mirrored into the editor quietly, so no Change() follows.
    if (editor_ && col == current.column()) SetEditorTextQuietly(editor_, text);
    GridEvents* events = notifier_.Events();
    if (opening && row == model_->AddNewRow() && events) events->AddNewRowStarted();
}

void TableGrid::SetEditActive(bool active) {
    if (!active) {
        // The editor closes only when the cell passes its checks.
        if (CommitCell()) CloseCellEditor();
        return;
    }
    if (editor_) return;
    const QModelIndex current = CurrentOrFirst();
    if (!current.isValid()) return;
    if (current != currentIndex()) setCurrentIndex(current);
    // The base edit is called directly, past this class's Busy check and openingByKey_.
    QTableView::edit(current, AllEditTriggers, nullptr);
}

void TableGrid::BeginEdit(int row, int col) {
    // Any open editor is dropped without its checks.
    if (editor_) CloseCellEditor();
    // Rows outside 1..ArrayRows open the add-new row.
    if (row < 1 || row > model_->ArrayRows()) row = model_->AddNewRow();
    const QModelIndex target = IndexOf(row, col);
    if (!target.isValid()) return;
    setCurrentIndex(target);
    scrollTo(target);
    setFocus();
    QTableView::edit(target, AllEditTriggers, nullptr);
}

void TableGrid::KeepRowInView(int row) {
    const QModelIndex target = IndexOf(row, CurrentOrFirst().column());
    // Scrolls only; the cursor stays where it is.
    if (target.isValid()) scrollTo(target);
}
