#include "document/DocumentRollback.h"

#include <algorithm>
#include <unordered_set>

#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"

DocumentRollback::DocumentRollback(Document& document) : document_(document) {
    Document& state = document_;
    hadDocument_ = state.MainNetlist() != nullptr;
    for (const std::shared_ptr<CNetList>& netlist : state.Netlists()) netlists_.push_back(netlist);
    current_ = state.CurrentNetlist();
    for (const std::shared_ptr<CParameter>& parameter : state.ParamList().m_list) {
        if (parameter) parameters_.emplace_back(parameter, parameter->Value);
    }
    modified_ = state.DocumentModified();
    changedSinceCompile_ = state.ChangedSinceCompile();
}

DocumentRollback::~DocumentRollback() = default;

void DocumentRollback::KeepTable(CTable& table) {
    // An import keeps a table of each netlist it adds: looking through those kept so far for
    // each new one grew with the square of the netlists.
    if (!keptTables_.insert(&table).second) return;
    const auto* fixture = dynamic_cast<const CFixtureTable*>(&table);
    tables_.push_back({&table, table.gridarray.TakeRows(), fixture && fixture->gridMain});
}

void DocumentRollback::KeepNetlistType(CNetList& netlist) {
    for (const auto& kept : types_) {
        if (kept.first.get() == &netlist) return;
    }
    for (const std::shared_ptr<CNetList>& known : netlists_) {
        if (known.get() == &netlist) types_.emplace_back(known, netlist.netlistType);
    }
}

void DocumentRollback::Restore() {
    Document& state = document_;
    const DocumentAnnouncer::Batch batch(state.Announcer());
    // Putting the rows back is no edit: the modified mark is put back too.
    const DocumentAnnouncer::NotAnEdit restoring(state.Announcer());
    // The rows first, while every table is still there (those of an added netlist go with it).
    for (auto kept = tables_.rbegin(); kept != tables_.rend(); ++kept) {
        if (kept->table->IsDestroyed()) continue;
        kept->table->gridarray = std::move(kept->rows);
        if (auto* fixture = dynamic_cast<CFixtureTable*>(kept->table)) {
            fixture->gridMain = kept->gridMain;
        }
    }
    tables_.clear();
    keptTables_.clear();
    for (const auto& [netlist, type] : types_) netlist->netlistType = type;

    // Back to the netlist that was current, then the added netlists go, last first.
    if (hadDocument_ && current_ && state.CurrentNetlist() != current_) {
        QString name = current_->NetlistName();
        SelectNetlist(state, name);
    }
    const std::unordered_set<const CNetList*> before = [this] {
        std::unordered_set<const CNetList*> netlists;
        for (const std::shared_ptr<CNetList>& netlist : netlists_) netlists.insert(netlist.get());
        return netlists;
    }();
    std::vector<std::shared_ptr<CNetList>> added;
    for (const std::shared_ptr<CNetList>& netlist : state.Netlists()) {
        if (!before.contains(netlist.get())) added.push_back(netlist);
    }
    // Each goes as by Delete Netlist Tab; MAIN, when the document had none, goes last.
    for (auto netlist = added.rbegin(); netlist != added.rend(); ++netlist) {
        const std::shared_ptr<CNetList>& gone = *netlist;
        if (gone == state.MainNetlist()) {
            state.RemoveMainNetlist();
        } else {
            state.DeleteNetlist(gone->NetlistName(), Document::Deletion::Forced);
        }
    }
    if (hadDocument_ && state.CurrentNetlist() != current_) state.SelectNetlist(current_);

    for (const auto& [parameter, value] : parameters_) parameter->Value = value;
    state.RestoreMarks(modified_, changedSinceCompile_);
    state.Announcer().Announce(DocumentChange::CurrentNetlist | DocumentChange::Settings);
}
