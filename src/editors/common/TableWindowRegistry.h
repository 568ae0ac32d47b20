#pragma once

#include <cstdint>
#include <unordered_map>

#include "model/ITableViews.h"
#include "platform/Collection.h"

class CNetList;
class CTable;
class ITableForm;

// The table windows of one shared state, by netlist and table: which are built, which a
// netlist's tab hid and brings back, and what goes with a netlist that closes. It is the
// model's table views: the model announces tab changes and closing netlists, this acts on the
// windows.
class TableWindowRegistry final : public ITableViews {
public:
    // The registry of the shared state open now: made, and installed as the state's table
    // views, on first use.
    static TableWindowRegistry& Current();

    TableWindowRegistry();
    ~TableWindowRegistry() override;
    TableWindowRegistry(const TableWindowRegistry&) = delete;
    TableWindowRegistry& operator=(const TableWindowRegistry&) = delete;

    // The window of a table when it has been built (asking builds none: a document of many
    // netlists has few windows).
    static ITableForm* Find(const CTable* table);
    // The window of table formIndex of the netlist whose index is netlistIndex, when built.
    static ITableForm* Find(int16_t formIndex, int16_t netlistIndex);
    // Whether a table window belongs to the netlist (its table's netlist has that index).
    static bool Owns(const CNetList& netlist, const ITableForm& form);

    // Hides the netlist's visible table windows (the Sequence window excepted), remembering
    // them and the active one; ShowVisibleTables shows the remembered ones again.
    void HideVisibleTables(CNetList& netlist);
    void ShowVisibleTables(CNetList& netlist);
    // Unloads the netlist's table windows (a variant's own tables only; MAIN's all).
    void UnloadAllTables(CNetList& netlist);

    // ITableViews.
    void NetlistHidden(CNetList& netlist) override { HideVisibleTables(netlist); }
    // Brings back its remembered windows; the manual netlist shows its fixture and code
    // windows, the code window with the focus.
    void NetlistShown(CNetList& netlist) override;
    // Its windows are unloaded before its tables go; what was remembered for it is dropped.
    void NetlistClosing(CNetList& netlist) override;

private:
    // TableIndex values per netlist; the active one under "ACTIVE".
    std::unordered_map<const CNetList*, Collection<int16_t>> remembered_;
};
