#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "editors/common/IDetailForm.h"
#include "editors/common/IRowEditing.h"
#include "editors/common/ITableForm.h"
#include "editors/common/KeyNumbering.h"
#include "editors/common/RowCommands.h"
#include "editors/common/TableEditorDescription.h"
#include "platform/widgets/GridEvents.h"
#include "platform/widgets/IGrid.h"
#include "platform/widgets/TableGrid.h"

class Document;
class FlowLayout;
class QHBoxLayout;
class QMdiArea;
class QPushButton;
class QVariant;
class Variant;

// The editor window of one netlist table: the content of a sub-window of the main window's
// MDI area (MdiHost; without one it opens as a top-level window), with its row buttons above a
// TableGrid bound to the table's gridarray. Every table window is one of these with its description
// and a few hooks; the editing state, the row commands, the prompts and the life cycle are here
// once.
//
// The session's TableWindowRegistry owns the object: it makes it on its table's first use and
// lets it go when the table is destroyed or the session ends. Show loads it into a sub-window,
// Unload takes it out again (the object, and its editing state, live on). Closing the sub-window
// asks "New data will be lost." while an edit is open and may refuse; Unload never asks (the model
// tears tables down only when no edit is open).
class TableEditorWindow : public QWidget,
                          public ITableForm,
                          protected GridEvents,
                          private IRowEditing {
    Q_OBJECT
public:
    explicit TableEditorWindow(TableEditorDescription description);
    ~TableEditorWindow() override;

    // The next key after `key` (F5).
    static QString NextKey(const QString& key) { return KeyNumbering::NextKey(key); }

    const TableEditorDescription& Description() const override { return description_; }
    // The grid over the table's gridarray.
    TableGrid* Grid() const override { return grid_; }
    QMdiSubWindow* SubWindow() const { return subWindow_; }
    // The document of the table it shows: the registry binds a window to its table when it makes
    // it, and lets it go before the table goes.
    Document& Doc() const;
    QPushButton* Button(const QString& objectName) const;

    // --- ITableForm ---
    void SetParentTable(CTable* table) override;
    QString Caption() const override { return description_.caption; }
    bool IsLoaded() const override { return subWindow_ != nullptr || topLevel_; }
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;
    void SetFocus() override;
    void Unload() override;
    QWidget* Widget() override { return this; }
    int CopiedColumnCount() const override { return int(description_.copiedColumns.size()); }
    TableCommands Commands() const override { return description_.commands; }
    void SendEscape() override;
    void cmdAdd_Click() override;
    void cmdInsert_Click() override;
    void cmdDelete_Click() override;
    void ClearTable() override;
    void CopyLines() override;
    void CutLines() override;
    void PasteLines() override;
    void DeleteLines() override;
    bool SettleOpenRow() override;
    // Next (F5) and Same (F6).
    void cmdNext_Click();
    void cmdSame_Click();

    // Moves the cursor on for the user, as the move's key would (the grid commits what leaving
    // commits); like a key, it ends an escape and brings the record count back.
    void MoveOn(GridMove move);

    // EditingInProcess and the enabling that follows it (the main window's commands, this
    // window's buttons when it has them).
    void SetEditingInProcess(bool editing) override;

    // The private editing state, readable for the windows built on this one and the table
    // commands.
    bool AddingRow() const { return addingRow_; }
    bool InsertPending() const override { return insertPending_; }
    bool GridFocused() const override { return gridFocused_; }
    bool Escaping() const { return escaping_; }
    int NextRow() const override { return nextRow_; }

protected:
    // A refusal whose message the window showed itself: the grid's own message stays back.
    GridDecision Refuse() {
        errorShown_ = true;
        return GridDecision::Cancel();
    }
    bool OnAddNewLine() const override;
    // Add, then `key` into the key column and the cursor on the column after it, editing.
    void StartNewRow(const QString& key);
    // Writes `text` into the current cell as if typed (no key rules): it is checked when the
    // cursor leaves the cell.
    void SetCurrentCellText(const QString& text) override;
    int Rows() const override;
    // The row above the grid: the row buttons (AddButton) first, then what a window appends
    // here, at the right edge.
    QHBoxLayout* ButtonRow() const { return buttonRow_; }
    // This window has the open edit (it set EditingInProcess, or its grid holds a changed row).
    bool OwnsEdit() const;

    // --- hooks for the windows built on this one ---
    // Takes out the row Ins inserted when its edit is given up (Esc, a focus loss answered OK).
    virtual void RemoveInsertedRow(int row);
    // The cell check (by default the table's CheckField with the description's options).
    virtual int32_t CheckCell(int col, const QString& text, const Variant& row);
    // After the add-new dialog accepted a record of table `tableIndex`.
    virtual void DetailAdded(int16_t tableIndex);
    // The text of the key column of gridarray row `row` (Next and Same read it).
    QString KeyText(int row) const override;
    // After the window was loaded and its layout restored.
    virtual void Loaded() {}
    // Del of a single row: `row` is the one row selected with the row selectors, or the
    // current row when none is. True when the window took care of it; by default the base
    // asks its question for a selected row and has the grid delete the current one.
    bool DeleteOneRow(int row) override {
        (void)row;
        return false;
    }
    // After the row check, whatever its code (0: the row is written).
    virtual void RowChecked(int32_t code) { (void)code; }
    // Appends a button after the row and numbering buttons; like them it is disabled while
    // an edit is open.
    QPushButton* AddButton(const QString& name, const QString& caption, const QString& tip,
                           std::function<void()> action);
    void SetNextRow(int row) override { nextRow_ = row; }

    // Whether a key in the grid switches the status bar back to the record count.
    virtual bool KeyShowsRecordCount() const { return true; }
    // F5, F6 and further numbering keys; true when the key was one (and was run).
    virtual bool NumberingKey(int key);

    // Editing state for the windows built on this one.
    void SetAddingRow(bool adding) { addingRow_ = adding; }
    // Opens the add-new dialog of table `tableIndex` (30 -> connectors, 70 -> wires) of the
    // window's netlist for `name` (the dialog counts as up: PromptsUp): 1 added, 2 not.
    DetailResult ShowAddNewDialog(int16_t tableIndex, const QString& name);

    // --- GridEvents ---
    KeyDecision KeyPress(int16_t key) override;
    KeyDownDecision FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void Change() override;
    void AddNewRowStarted() override { addingRow_ = true; }
    GridDecision BeforeColCheck(int col, const QString& text) override;
    GridDecision BeforeColUpdate(int col, const QString& text) override;
    GridDecision BeforeUpdate() override;
    void StoringRow(const std::function<void()>& store) override;
    void AfterUpdate() override;
    GridDecision BeforeDelete() override;
    void AfterDelete() override;
    GridDecision BeforeRowColChange() override;
    void RowColChange() override;
    GridDecision Error() override;
    void GotFocus() override;
    void LostFocus() override;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // --- IRowEditing: what the row commands and the numbering ask of the window ---
    ITableForm& Form() override { return *this; }
    bool InsertRowAbove() override;

    void Load();
    void Detach();
    // Esc: drops the open row, removes the row Ins inserted.
    void Escape();
    // Ends a pending insert, removing the inserted row when `remove` (a refused pasted row
    // always goes: the table never took it).
    void EndInsert(bool remove);
    // Keeps the pasted row the table refused as an inserted row being typed: leaving it checks
    // it again, Esc takes it out, and whatever would lose it asks first.
    void HoldRefusedRow(int row);
    // Ctrl+X, Ctrl+C, Ctrl+V on the grid: the Edit menu's Cut, Copy and Paste.
    bool ClipboardKey(int key, Qt::KeyboardModifiers modifiers);
    void Activated();

    TableEditorDescription description_;
    TableGrid* grid_;
    QList<QPushButton*> buttons_;
    QHBoxLayout* buttonRow_ = nullptr;
    FlowLayout* buttonFlow_ = nullptr;
    QPointer<QMdiSubWindow> subWindow_;
    bool topLevel_ = false;

    bool errorShown_ = false;
    bool addingRow_ = false;
    bool insertPending_ = false;
    bool escaping_ = false;
    bool gridFocused_ = false;
    int nextRow_ = 0;
    int insertedRow_ = 0;
    bool refusedPasteHeld_ = false;  // the pending insert is a pasted row the table refused
    bool editing_ = false;           // this window set EditingInProcess
    bool detaching_ = false;
    RowCommands rowCommands_;
    KeyNumbering numbering_;
};
