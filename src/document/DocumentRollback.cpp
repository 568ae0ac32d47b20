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
#include "platform/MessageReport.h"

DocumentRollback::DocumentRollback(Document& document) : document_(document) {
    hadDocument_ = document.MainNetlist() != nullptr;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists())
        netlists_.push_back(netlist);
    current_ = document.CurrentNetlist();
    for (const std::shared_ptr<CParameter>& parameter : document.ParamList().m_list) {
        if (parameter) parameters_.emplace_back(parameter, parameter->Value);
    }
    modified_ = document.DocumentModified();
    changedSinceCompile_ = document.ChangedSinceCompile();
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

void DocumentRollback::Restore(MessageReport& told) {
    Document& document = document_;
    const DocumentAnnouncer::Batch batch(document.Announcer());
    // Putting the rows back is no edit: the modified mark is put back too.
    const DocumentAnnouncer::NotAnEdit restoring(document.Announcer());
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
    if (hadDocument_ && current_ && document.CurrentNetlist() != current_) {
        QString name = current_->NetlistName();
        if (const Expected<void> selected = SelectNetlist(document, name); !selected) {
            told.Tell(selected.Error());
        }
    }
    const std::unordered_set<const CNetList*> before = [this] {
        std::unordered_set<const CNetList*> netlists;
        for (const std::shared_ptr<CNetList>& netlist : netlists_) netlists.insert(netlist.get());
        return netlists;
    }();
    std::vector<std::shared_ptr<CNetList>> added;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        if (!before.contains(netlist.get())) added.push_back(netlist);
    }
    // Each goes as by Delete Netlist Tab; MAIN, when the document had none, goes last.
    for (auto netlist = added.rbegin(); netlist != added.rend(); ++netlist) {
        const std::shared_ptr<CNetList>& gone = *netlist;
        if (gone == document.MainNetlist()) {
            document.RemoveMainNetlist();
        } else {
            document.DeleteNetlist(gone->NetlistName(), Document::Deletion::Forced);
        }
    }
    if (hadDocument_ && document.CurrentNetlist() != current_) document.SelectNetlist(current_);

    for (const auto& [parameter, value] : parameters_) parameter->Value = value;
    document.RestoreMarks(modified_, changedSinceCompile_);
    document.Announcer().Announce(DocumentChange::CurrentNetlist | DocumentChange::Settings);
}
