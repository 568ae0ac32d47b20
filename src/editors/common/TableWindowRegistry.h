#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editors/common/IDetailForm.h"
#include "editors/common/ITableForm.h"
#include "model/DocumentAnnouncer.h"

class QMdiSubWindow;

class CNetList;
class CTable;
class Document;
class TableFormFactory;

// The table windows of the session, by netlist and table: it makes each table's window
// and add-new dialog on first use (through the factories the editors register) and owns them,
// knows which a netlist's tab hid and brings back, and lets them go with their table. It follows
// the document's announcer: the model announces tab changes, closing netlists and destroyed
// tables, this acts on the windows. It follows the session's announcer, handed by whoever
// installs the table windows (InstallTableWindows), for the rest of its life.
class TableWindowRegistry final : public DocumentObserver {
public:
    // The session's registry, made on first use.
    static TableWindowRegistry& Current();

    TableWindowRegistry();
    ~TableWindowRegistry() override;
    TableWindowRegistry(const TableWindowRegistry&) = delete;
    TableWindowRegistry& operator=(const TableWindowRegistry&) = delete;

    // Follows `announcer` from now on (the one followed before is left); it outlives this.
    void Follow(DocumentAnnouncer& announcer);

    // The window of a table, made on first use; nullptr for no table, a destroyed one, or when
    // no window is registered for it.
    ITableForm* Form(CTable& table);
    // The add-new dialog of a table, made on first use; nullptr for a destroyed table or when no
    // dialog is registered for its kind (only the connector and wire tables have one).
    IDetailForm* Detail(CTable& table);
    // The window of a table when it has been built (asking builds none: a document of many
    // netlists has few windows).
    static ITableForm* Find(const CTable* table);
    // The window of table formIndex of `document`'s netlist whose index is netlistIndex, when
    // built.
    static ITableForm* Find(const Document& document, int16_t formIndex, int16_t netlistIndex);
    // Whether a table window belongs to the netlist (its table's netlist has that index).
    static bool Owns(const CNetList& netlist, const ITableForm& form);

    // Hides the netlist's visible table windows (the Sequence window excepted), remembering
    // them and the active one; ShowVisibleTables shows the remembered ones again.
    void HideVisibleTables(CNetList& netlist);
    void ShowVisibleTables(CNetList& netlist);
    // Unloads the netlist's table windows (a variant's own tables only; MAIN's all).
    void UnloadAllTables(CNetList& netlist);

    // --- the announcer's notices ---
    void DocumentChanged(DocumentChanges) override {}
    void DocumentNoticed(const DocumentNotice& notice) override;
    // Brings back its remembered windows; the manual netlist shows its fixture and code
    // windows, the code window with the focus.
    void NetlistShown(CNetList& netlist);
    // The copied rows go.
    void NetlistsDestroying();
    // Its windows are unloaded before its tables go; what was remembered for it is dropped.
    void NetlistClosing(CNetList& netlist);

private:
    struct Windows {
        std::unique_ptr<ITableForm> form;
        std::unique_ptr<IDetailForm> detail;
    };
    // Unloads and deletes what is kept for the table.
    void Drop(CTable& table);
    // Every window and dialog is unloaded and deleted.
    void DropAll();

    DocumentAnnouncer* announcer_ = nullptr;  // followed
    std::unordered_map<CTable*, Windows> byTable_;
    // The windows a netlist showed when another took its place: their TableIndex values in the
    // order they were made, and the active one's (0 for none). Only netlists with any are kept.
    struct Shown {
        std::vector<int16_t> indexes;
        int16_t active = 0;
    };
    std::unordered_map<const CNetList*, Shown> remembered_;
};

// Installs `forms` as the factory of the session's table windows (nullptr removes it), and has
// the session's registry follow `announcer`, the session's, from now on. The program and the
// tests install theirs so.
void InstallTableWindows(TableFormFactory* forms, DocumentAnnouncer& announcer);

// The window of a table through the session's registry, made on first use (nullptr for no
// table); the same for the add-new dialog.
ITableForm* TableFormOf(CTable* table);
inline ITableForm* TableFormOf(CTable& table) { return TableFormOf(&table); }
template <class Owner>
requires requires(const Owner& owner) { owner.get(); }
ITableForm* TableFormOf(const Owner& owner) { return TableFormOf(owner.get()); }
// The table window an MDI child shows, as its window tagged it; nullptr for other children. This
// is how the main window tells a table window from any other child.
ITableForm* TableFormOfChild(const QMdiSubWindow* window);
void SetTableFormOfChild(QMdiSubWindow* window, ITableForm* form);
IDetailForm* DetailFormOf(CTable* table);
inline IDetailForm* DetailFormOf(CTable& table) { return DetailFormOf(&table); }
template <class Owner>
requires requires(const Owner& owner) { owner.get(); }
IDetailForm* DetailFormOf(const Owner& owner) { return DetailFormOf(owner.get()); }
