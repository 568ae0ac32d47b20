#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class CTable;
class IGrid;
class QWidget;
class TableFormRegistry;

// The row commands of the table-window protocol that the main window's Edit menu calls.
enum class TableCommand : uint16_t {
    SendEscape = 1 << 0,
    Add = 1 << 1,     // cmdAdd_Click
    Insert = 1 << 2,  // cmdInsert_Click
    Delete = 1 << 3,  // cmdDelete_Click
    ClearTable = 1 << 4,
    CopyLines = 1 << 5,
    CutLines = 1 << 6,
    PasteLines = 1 << 7,
    DeleteLines = 1 << 8,
};
// A set of TableCommand bits.
using TableCommands = uint16_t;
constexpr TableCommands kAllTableCommands = 0x1FF;

// A table's editor window. Made, not shown, on first use by the session's TableWindowRegistry
// through the factory the editors register (TableFormFactory); the registry owns the object and
// deletes it after unloading it when its table is destroyed or the session ends. An
// implementation that wraps a widget must cope with being deleted at that point (e.g.
// deleteLater its widget).
//
// Every live instance is listed in AllForms(), in creation order: the registry of the session
// open when it was made.
class ITableForm {
public:
    ITableForm();
    virtual ~ITableForm();
    ITableForm(const ITableForm&) = delete;
    ITableForm& operator=(const ITableForm&) = delete;

    // Public data: 1 from the Ins command until the inserted row is stored or given up.
    int32_t InsertMode = 0;
    // The row an insert (InsertGridRow) opened, which KeepInsertRowInView keeps in view; 0
    // when none is open.
    int InsertRow = 0;

    CTable* ParentTable() const { return parentTable_; }
    virtual void SetParentTable(CTable* table) { parentTable_ = table; }
    // The TableIndex of ParentTable (0 when it has none).
    int16_t TableIndex() const;

    virtual QString Caption() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;
    // Show loads the window when needed; Unload closes it (the object lives on).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetFocus() = 0;
    virtual void Unload() = 0;
    // The table window's grid; nullptr when the window has none.
    virtual IGrid* Grid() const = 0;
    // The widget that is the window, in a sub-window of the main window's area or on its own;
    // nullptr for a window no widget shows.
    virtual QWidget* Widget() { return nullptr; }
    // How many columns a row copied from this window carries (0: it takes no copied rows).
    virtual int CopiedColumnCount() const { return 0; }

    // Connector window: show or hide its optional columns by the document parameters.
    virtual void SetVisibleColumns() {}
    // Sequence window: re-applies its saved layout after the main window was resized.
    virtual void FormAdjust() {}

    // Which row commands this window has (by default none): callers ask before they call.
    virtual TableCommands Commands() const { return 0; }
    bool Has(TableCommand command) const { return (Commands() & TableCommands(command)) != 0; }
    // The row commands; a window without one leaves it a no-op.
    virtual void SendEscape() {}
    virtual void cmdAdd_Click() {}
    virtual void cmdInsert_Click() {}
    virtual void cmdDelete_Click() {}
    virtual void ClearTable() {}
    // Fills CopyBuffer with the selected rows.
    virtual void CopyLines() {}
    virtual void CutLines() {}
    // Pastes the rows in CopyBuffer.
    virtual void PasteLines() {}
    virtual void DeleteLines() {}
    // Before the document is saved, closed or asked about: a row still being typed is stored
    // as leaving it would store it, or, refused, given up after "New data will be lost.".
    // False when the user kept it (whatever was leaving stops); true with no row open.
    virtual bool SettleOpenRow() { return true; }

    // Every live table window, in creation order (a new list each call).
    static QList<ITableForm*> AllForms();
    // Whether the window is still alive (without walking every window).
    static bool IsLive(const ITableForm* form);
    // Rises with each window made: orders a few windows as AllForms does without walking it.
    uint64_t CreationOrder() const { return creationOrder_; }

private:
    CTable* parentTable_ = nullptr;
    TableFormRegistry* registry_ = nullptr;
    uint64_t creationOrder_ = 0;
};
