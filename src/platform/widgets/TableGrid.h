#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <memory>

#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridNotifier.h"
#include "platform/widgets/GridTabOrder.h"
#include "platform/widgets/GridValueLists.h"
#include "platform/widgets/IGrid.h"

class GridDelegate;
class GridFocusWatch;
class GridRowSelectors;

// The grid of a table window: a QTableView over a GridModel bound to the table's RecordArray,
// with the row edit buffer, an add-new line, the cell and row commits, the keys that move the
// cursor, and the notifications of GridEvents. The row selectors (GridRowSelectors) and the
// columns' value lists (GridValueLists) are parts of their own, as is where typing and Tab go
// (GridTabOrder); the grid decides when they act.
//
// Order of the notifications when the cursor leaves a changed cell for another row:
// BeforeColUpdate, AfterColUpdate, BeforeRowColChange, BeforeUpdate, AfterUpdate,
// RowColChange. A cancelled cell commit keeps its editor open; a cancelled row commit keeps
// the row open. While a notification runs, the grid takes no input of its own (GridNotifier).
class TableGrid : public QTableView, public IGrid {
    Q_OBJECT
public:
    // The add-new line: the cursor is not on it, on it, or on it with a new row started.
    enum class AddNew { Off = 0, On = 1, Started = 2 };

    explicit TableGrid(QWidget* parent = nullptr);
    ~TableGrid() override;

    GridModel& Model() { return *model_; }
    const GridModel& Model() const { return *model_; }
    void Bind(RecordArray* array);
    void SetColumns(const QVector<GridColumn>& columns);
    void SetEvents(GridEvents* events) { notifier_.SetEvents(events); }
    // Grid options: the add-new line below the last row; whole-row selection through the row
    // selectors (without it a selector click only moves the cursor).
    void SetAddNewLine(bool shown) { model_->SetAddNewLine(shown); }
    void SetRowSelection(bool allowed);

    AddNew AddNewState() const;
    // The changed-data flag: a row is open in the buffer. Clearing it drops the row's edits
    // and any open cell editor.
    bool DataChanged() const;
    void ClearDataChanged();
    // Opens array row `row` as a row being typed: the texts of grid columns `cols` leave the
    // array for the row edit buffer, their cells emptied, so that leaving the row commits them
    // through the checks as typed ones and ClearDataChanged drops them.
    void TakeIntoEdit(int row, const QList<int>& cols);
    // Deletes gridarray row `row` after BeforeDelete; false when cancelled or no such row.
    bool DeleteRow(int row);
    // Runs events->PostEvent(message) after the current event, in the order posted (a queued
    // call, so it keeps its place among other queued calls and posted events). One posted while
    // the cell editor takes a key runs as soon as the editor has taken it: keys that come faster
    // than the event loop turns never find the step of an earlier key still to come.
    void PostMsg(int message);
    // A column's value list: its drop-down (Alt+Down, F4 or the editor's arrow) offers `items`,
    // `shown` at a time. With `validate`, a changed cell whose text is not one of the items is
    // not committed: ValueItemError is raised instead.
    void SetValueItems(int col, const QStringList& items, bool validate = true, int shown = 10);
    QStringList ValueItems(int col) const { return valueLists_.Items(col); }
    // A second column of the drop-down beside the items (a description per item), and the
    // drop-down's column captions.
    void SetValueNotes(int col, const QStringList& notes, const QStringList& captions = {});
    bool HasValueItems(int col) const { return valueLists_.Has(col); }
    // Opens the current cell's drop-down (its editor first); false when the column has none.
    bool ShowValueList();
    // Does what the grid does for `key` (to the open cell editor, else to the grid) without
    // asking the key-down handlers: a key a handler handed on as another one.
    void HandKeyOn(int key, Qt::KeyboardModifiers modifiers);
    void ClearSelBookmarks();
    // Row selector clicks, as the header gives them (also for tests).
    void SelectorClicked(int row, Qt::KeyboardModifiers modifiers);
    // The open cell editor, or nullptr.
    FilteredLineEdit* Editor() const { return editor_; }
    // Tab and Shift+Tab: the next or previous cell, wrapping to the next or previous row.
    void MoveCell(bool forward);
    // True while the key that opens the cell editor goes into it (the key filter sees it as
    // the editor's first key, over the cell's whole text, selected).
    bool OpeningByKey() const { return openingByKey_; }
    // True while a notification runs.
    bool Busy() const { return notifier_.Busy(); }

    // The cursor in the old control's terms, for the windows built on the grid: the current
    // array row (0 on the add-new line; setting an out-of-range row goes to the add-new line),
    // the current column, the current row counted from the first row on screen, and that first
    // row.
    int Bookmark() const;
    void SetBookmark(int row);
    int Col() const;
    void SetCol(int col);
    int Row() const;
    void SetRow(int row);
    int FirstRow() const;
    // The current cell's text (its editor's while one is open) and the editor's selection.
    QString Text() const;
    int SelStart() const;
    int SelLength() const;
    // Text() without its selected part (what a typed character replaces the selection in).
    QString TextWithoutSelection() const;
    // Grid columns, and a column's text in the current row as edited.
    int ColumnCount() const;
    QString ColumnText(int col) const;
    void SetColumnText(int col, const QString& text);
    // The current row's texts of every grid column as edited.
    QStringList EditedRowTexts() const;
    // Array row `row`'s texts of every grid column, as the grid shows them to edit.
    QStringList RowTexts(int row) const;
    bool EditActive() const { return editor_ != nullptr; }
    // Opens the current cell's editor, or commits and closes it.
    void SetEditActive(bool active);
    QList<int> SelBookmarks() const;
    int RowCount() const override { return model_->ArrayRows(); }
    // Size of the second split (the fixture window's split view); 0 while hidden.
    int SecondSplitSize() const { return secondSplitSize_; }
    bool SecondSplitShown() const override { return secondSplitSize_ != 0; }
    void SetSecondSplitSize(int size) { secondSplitSize_ = size; }

    // --- IGrid ---
    int CurrentRow() const override { return Bookmark(); }
    QList<int> SelectedRows() const override { return SelBookmarks(); }
    QString SelectedText() const override;
    QString EditedText(int col) const override { return ColumnText(col); }
    int FirstRowInView() const override { return FirstRow(); }
    void ShowRow(int row) override { SetBookmark(row); }
    void ShowColumn(int col) override { SetCol(col); }
    void KeepRowInView(int row) override;
    void BeginEdit(int row, int col) override;
    bool CommitEdit() override;
    bool CommitCellEdit() override;
    // Commits the open row as moving the cursor to another row would (the cell, the checks
    // before the cursor moves, the row) and leaves the cursor where it is; false when a check
    // refused (the row stays open).
    bool LeaveRow();
    void Move(GridMove move) override;
    void SetEditedText(int col, const QString& text) override { SetColumnText(col, text); }
    void ReplaceSelectedText(const QString& text) override;
    void SelectRows(const QList<int>& rows) override;
    QTableView* View() override { return this; }

    // --- for GridDelegate ---
    void EditorCreated(FilteredLineEdit* editor);
    void SetEditorTextQuietly(FilteredLineEdit* editor, const QString& text);
    // A key in the cell editor; true when the grid handled it.
    bool EditorKeyPress(QKeyEvent* event);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Whether the cursor may go to `target`: commits the cell and, for another row, the row.
    bool LeaveFor(const QModelIndex& target);
    // Commits the cell and asks before the cursor moves, then closes the editor; the row stays
    // open. False when anything refused.
    bool LeaveCell();
    bool CommitCell();
    // After a refused cell: the editor keeps the focus, its text selected.
    void KeepRefusedText();
    bool CommitRow();
    void CloseCellEditor();
    bool FilterKey(QChar& ch);
    void TextEdited();
    // Runs the window's and the grid's key-down handling; true when they took the key or handed
    // it on as another one (which the grid has then handled).
    bool RaiseKeyDown(const QKeyEvent* event);
    // Moves the cursor as the key of `action` would, when the checks let it leave.
    void Step(CursorAction action, Qt::KeyboardModifiers modifiers);
    QModelIndex CurrentOrFirst() const;
    QModelIndex IndexOf(int row, int col) const;
    void Refused();
    // The drop-down chose `text`: it goes into the cell's editor as the user's change.
    void ChooseValue(const QString& text);
    bool IsValueListKey(const QKeyEvent* event) const;
    // Sends a key press to the open cell editor, else to the grid, as if typed.
    void SendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    // Raises the posted messages up to number `last`, in order.
    void RaisePosted(quint64 last);

    GridModel* model_;
    GridDelegate* delegate_;
    GridNotifier notifier_;
    QPointer<FilteredLineEdit> editor_;
    bool cellDirty_ = false;
    bool settingEditorText_ = false;
    bool lastCommitRefused_ = false;
    bool openingByKey_ = false;
    bool handingOn_ = false;
    std::unique_ptr<GridRowSelectors> selectors_;
    std::unique_ptr<GridFocusWatch> focus_;
    int secondSplitSize_ = 0;
    GridValueLists valueLists_;
    GridTabOrder tabOrder_;
    // Messages posted and not yet raised, numbered in the order posted.
    struct Posted {
        quint64 number;
        int message;
    };
    QList<Posted> posted_;
    quint64 postedCount_ = 0;
};
