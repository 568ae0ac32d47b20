/*
 * Owns each table's window and add-new dialog, keyed by table. Each is built on first request
 * through the installed TableFormFactory and deleted when its table is destroyed or the registry
 * goes. Document notices drive it: hiding a netlist records its visible windows' TableIndex values
 * and the active one in remembered_, showing it replays that record, and closing it unloads its
 * windows and forgets the record. Walks over a netlist reach only windows of its own tables, in
 * creation order. MDI children are tagged with their table window through a Qt property.
 */
#include "editors/common/TableWindowRegistry.h"

#include <QMdiSubWindow>
#include <algorithm>
#include <array>

#include "editors/common/IDetailForm.h"
#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableFormRegistry.h"
#include "editors/common/TableWindowState.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SessionServices.h"

namespace {

// The walks skip these windows by caption.
bool SkippedByCaption(const ITableForm& form) {
    const QString caption = form.Caption();
    return caption == QStringLiteral("Debug Window") || caption == QStringLiteral("File Settings");
}

// The Sequence kind's TableIndex; the hide and show walks leave that window as it is across tab
// switches.
constexpr int16_t kSequenceWindow = int16_t(TableKind::Sequence);

// Calls visit(form, its TableIndex) for each window of the netlist's own tables, in the order
// the windows were made. Only the netlist's fifteen tables are looked at (never the list of
// every window, which grows with the document); a window gone by its turn (a visit may raise
// window events), the debug and settings windows and windows without a table are left out.
template <class Visit>
void ForEachOwnWindow(const CNetList& netlist, Visit&& visit) {
    struct Own {
        int16_t tableIndex;
        ITableForm* form;
    };
    std::array<Own, TableDescription::kCount> own{};
    size_t count = 0;
    for (const TableDescription& kind : TableDescription::All()) {
        ITableForm* form = TableWindowRegistry::Find(netlist.MadeTable(kind.Index()));
        // Only windows already built are taken (Find builds none), and only those whose table's
        // netlist has this netlist's index.
        if (form && TableWindowRegistry::Owns(netlist, *form)) own[count++] = {kind.Index(), form};
    }
    // Sorting by CreationOrder gives the order the windows were made: orders 7, 3, 12 are visited
    // as 3, 7, 12, whatever the kind order.
    std::sort(own.begin(), own.begin() + count, [](const Own& a, const Own& b) {
        return a.form->CreationOrder() < b.form->CreationOrder();
    });
    for (size_t i = 0; i < count; ++i) {
        // Checked again for each window: an earlier visit may have dropped or replaced this
        // table's window, and the stale pointer must not be used.
        if (TableWindowRegistry::Find(netlist.MadeTable(own[i].tableIndex)) != own[i].form) {
            continue;
        }
        ITableForm& form = *own[i].form;
        if (SkippedByCaption(form)) continue;
        const int16_t index = form.TableIndex();
        if (index <= 0) continue;
        visit(form, index);
    }
}

struct CurrentRegistry {
    static constexpr SessionLayer kSessionLayer = SessionLayer::EditorsCommon;
    // The windows it holds use the list of live windows and the windows' common state as they
    // go: both are made before it, so that they go after it.
    CurrentRegistry() {
        SessionServices::Current().Own<TableFormRegistry>();
        TableWindowState::Current();
    }
    TableWindowRegistry registry;
};

}  // namespace

TableWindowRegistry& TableWindowRegistry::Current() {
    return SessionServices::Current().Own<CurrentRegistry>().registry;
}

void InstallTableWindows(TableFormFactory* forms, DocumentAnnouncer& announcer) {
    TableFormFactory::Install(forms);
    TableWindowRegistry::Current().Follow(announcer);
}

TableWindowRegistry::TableWindowRegistry() = default;

TableWindowRegistry::~TableWindowRegistry() {
    // Every window and dialog is unloaded and deleted first; a registry that never followed an
    // announcer skips leaving one.
    DropAll();
    if (announcer_) announcer_->RemoveObserver(this);
}

void TableWindowRegistry::Follow(DocumentAnnouncer& announcer) {
    if (announcer_ == &announcer) return;
    if (announcer_) announcer_->RemoveObserver(this);
    announcer_ = &announcer;
    announcer_->AddObserver(this);
}

void TableWindowRegistry::DocumentNoticed(const DocumentNotice& notice) {
    using Kind = DocumentNotice::Kind;
    switch (notice.kind) {
        case Kind::NetlistHidden:
            HideVisibleTables(*notice.netlist);
            break;
        case Kind::NetlistShown:
            NetlistShown(*notice.netlist);
            break;
        case Kind::NetlistClosing:
            NetlistClosing(*notice.netlist);
            break;
        case Kind::NetlistsDestroying:
            NetlistsDestroying();
            break;
        case Kind::TableDestroyed:
            Drop(*notice.table);
            break;
        default:
            break;
    }
}

ITableForm* TableWindowRegistry::Form(CTable& table) {
    if (table.IsDestroyed()) return nullptr;
    // operator[] adds an empty entry on first ask. If no factory is installed, or the factory
    // makes nothing, the entry keeps an empty form and nullptr is returned, so a later call tries
    // again. An existing window is returned as it is, with no second SetParentTable.
    Windows& windows = byTable_[&table];
    if (!windows.form) {
        const TableFormFactory* forms = TableFormFactory::Installed();
        windows.form = forms ? forms->Create(table) : nullptr;
        if (!windows.form) return nullptr;
        windows.form->SetParentTable(&table);
    }
    return windows.form.get();
}

IDetailForm* TableWindowRegistry::Detail(CTable& table) {
    if (table.IsDestroyed()) return nullptr;
    const TableFormFactory* forms = TableFormFactory::Installed();
    // The dialog check comes before byTable_ is touched, so a kind with no dialog adds no entry. A
    // failed creation leaves detail empty for the next try.
    if (!forms || !forms->HasDetail(table)) return nullptr;
    Windows& windows = byTable_[&table];
    if (!windows.detail) {
        windows.detail = forms->CreateDetail(table);
        if (windows.detail) windows.detail->SetParentTable(&table);
    }
    return windows.detail.get();
}

ITableForm* TableWindowRegistry::Find(const CTable* table) {
    if (!table) return nullptr;
    const auto& byTable = Current().byTable_;
    const auto found = byTable.find(const_cast<CTable*>(table));
    return found != byTable.end() ? found->second.form.get() : nullptr;
}

void TableWindowRegistry::Drop(CTable& table) {
    const auto found = byTable_.find(&table);
    if (found == byTable_.end()) return;
    // Out of the list first: what unloading raises finds the table without windows.
    Windows windows = std::move(found->second);
    byTable_.erase(found);
    // Only a loaded window is unloaded, while a dialog is unloaded whenever present. Both are
    // deleted when the local windows goes out of scope.
    if (windows.form && windows.form->IsLoaded()) windows.form->Unload();
    if (windows.detail) windows.detail->Unload();
}

void TableWindowRegistry::DropAll() {
    while (!byTable_.empty()) Drop(*byTable_.begin()->first);
    remembered_.clear();
}

ITableForm* TableFormOf(CTable* table) {
    return table ? TableWindowRegistry::Current().Form(*table) : nullptr;
}

IDetailForm* DetailFormOf(CTable* table) {
    return table ? TableWindowRegistry::Current().Detail(*table) : nullptr;
}

ITableForm* TableWindowRegistry::Find(const Document& document, int16_t formIndex,
                                      int16_t netlistIndex) {
    if (!TableDescription::Of(formIndex)) return nullptr;
    std::shared_ptr<CNetList> owner = GetNetlistByIndex(document, netlistIndex);
    return owner ? Find(owner->MadeTable(formIndex)) : nullptr;
}

bool TableWindowRegistry::Owns(const CNetList& netlist, const ITableForm& form) {
    const CTable* table = form.ParentTable();
    const CNetList* owner = table ? table->netlist() : nullptr;
    // Compared by netlist index, not by pointer, and a window without a parent table belongs to no
    // netlist.
    return owner && owner->netlistIndex() == netlist.netlistIndex();
}

void TableWindowRegistry::HideVisibleTables(CNetList& netlist) {
    remembered_.erase(&netlist);
    ITableForm* active = ITableWindowHost::Current().ActiveTableForm();
    ForEachOwnWindow(netlist, [&](ITableForm& form, int16_t index) {
        if (index == kSequenceWindow || !form.IsVisible()) return;
        // The entry is made on the first window hidden. Together with the erase above, this keeps
        // remembered_ free of empty entries.
        Shown& shown = remembered_[&netlist];
        // Only the first match is kept: if the active window's TableIndex is 4, active becomes 4,
        // and ShowVisibleTables later focuses that window.
        if (&form == active && shown.active == 0) shown.active = index;
        shown.indexes.push_back(index);
        form.Hide();
    });
}

void TableWindowRegistry::ShowVisibleTables(CNetList& netlist) {
    const auto remembered = remembered_.find(&netlist);
    // A netlist never hidden, or hidden with nothing visible, has no entry and shows nothing.
    if (remembered == remembered_.end()) return;
    const Shown& shown = remembered->second;
    ITableForm* toActivate = nullptr;
    ForEachOwnWindow(netlist, [&](ITableForm& form, int16_t index) {
        if (index == kSequenceWindow) return;
        if (shown.active == index) toActivate = &form;
        if (std::find(shown.indexes.begin(), shown.indexes.end(), index) != shown.indexes.end()) {
            form.Show();
        }
    });
    // Checked for liveness because showing windows during the walk may raise events that close the
    // window found.
    if (toActivate && ITableForm::IsLive(toActivate)) toActivate->SetFocus();
}

void TableWindowRegistry::UnloadAllTables(CNetList& netlist) {
    // The netlist with index 0 unloads every window; any other unloads only those whose TableIndex
    // IsNetlistTable accepts.
    const bool isMain = netlist.netlistIndex() == 0;
    ForEachOwnWindow(netlist, [&](ITableForm& form, int16_t index) {
        if (isMain || IsNetlistTable(index)) form.Unload();
    });
}

void TableWindowRegistry::NetlistShown(CNetList& netlist) {
    ShowVisibleTables(netlist);
    // Only a manual netlist goes on. TableFormOf builds the fixture and code windows if they do
    // not exist yet.
    if (netlist.netlistType != NetlistType::Manual) return;
    if (ITableForm* fixture = TableFormOf(netlist.FixtureTable)) fixture->Show();
    if (ITableForm* code = TableFormOf(netlist.CodeTable)) {
        code->Show();
        code->SetFocus();
    }
}

void TableWindowRegistry::NetlistsDestroying() {
    // The copy buffer becomes a list holding one empty string, so no rows copied from the netlists
    // going away remain.
    TableWindowState::Current().CopyBuffer = QStringList{QString()};
}

void TableWindowRegistry::NetlistClosing(CNetList& netlist) {
    UnloadAllTables(netlist);
    // Every window of the netlist's own tables goes before its table (the manual netlist's
    // Code window is no per-netlist table and stays loaded otherwise).
    for (const TableDescription& kind : TableDescription::All()) {
        ITableForm* form = Find(netlist.MadeTable(kind.Index()));
        if (form && form->IsLoaded()) form->Unload();
    }
    remembered_.erase(&netlist);
}

namespace {
constexpr const char* kTableFormProperty = "vornTableForm";
}  // namespace

ITableForm* TableFormOfChild(const QMdiSubWindow* window) {
    if (!window) return nullptr;
    // The property holds the pointer as an integer. A child never tagged has no property, which
    // converts to 0 and so gives nullptr.
    return reinterpret_cast<ITableForm*>(window->property(kTableFormProperty).value<quintptr>());
}

void SetTableFormOfChild(QMdiSubWindow* window, ITableForm* form) {
    if (window) window->setProperty(kTableFormProperty, QVariant::fromValue(quintptr(form)));
}
