#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class CTable;
class IGrid;

// A table's editor window (its TableForm). Created, not shown, by the table's constructor
// through the factory the editors register (FormFactories); the table owns the object and
// deletes it in Destroy after unloading it. An implementation that wraps a widget must cope
// with being deleted at that point (e.g. deleteLater its widget).
//
// Every live instance is listed in AllForms(), in creation order: the netlist window walks
// (hide, show, unload) go through that list.
class ITableForm {
public:
    ITableForm();
    virtual ~ITableForm();
    ITableForm(const ITableForm&) = delete;
    ITableForm& operator=(const ITableForm&) = delete;

    // Public data: 1 from the Ins command until the inserted row is stored or given up.
    int32_t InsertMode = 0;
    // The current row and first visible row right after an insert (InsertGridRow), which
    // KeepInsertRowInView restores; 0 when not taken.
    int InsertRow = 0;
    int InsertFirstRow = 0;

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
    // The grid (TDBGrid1); nullptr when the window has none.
    virtual IGrid* Grid() = 0;

    // Connector window: show or hide its optional columns by the document parameters.
    virtual void SetVisibleColumns() {}
    // Sequence window: re-applies its saved layout after the main window was resized.
    virtual void FormAdjust() {}

    // Every live table window, in creation order.
    static const QList<ITableForm*>& AllForms();
    // Rises with each window made: orders a few windows as AllForms does without walking it.
    uint64_t CreationOrder() const { return creationOrder_; }

private:
    CTable* parentTable_ = nullptr;
    uint64_t creationOrder_ = 0;
};
