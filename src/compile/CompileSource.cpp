/*
 * Answers what one compile reads. A program compile reads the document's MAIN and netlists live at
 * each call. A test compile captures MAIN and the document's netlist set when Test builds it, and
 * ChooseNetlists can narrow the netlists it compiles. A table's rows come from the prepared copy
 * in its index slot when that copy belongs to the same netlist, else from the table itself. A test
 * compile writes MAIN's rewritten wires into that copy, so the document's MAIN rows stay as they
 * were.
 */
#include "compile/CompileSource.h"

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/NetlistCollection.h"

CompileSource::CompileSource(CompileKind kind, Document& document)
    : kind_(kind), document_(&document) {}
CompileSource::CompileSource(CompileSource&&) noexcept = default;
CompileSource& CompileSource::operator=(CompileSource&&) noexcept = default;
CompileSource::~CompileSource() = default;

CompileSource CompileSource::Program(Document& document) {
    return CompileSource(CompileKind::Program, document);
}

CompileSource CompileSource::Test(Document& document, Collection<QString> netlistNames) {
    CompileSource source(CompileKind::Test, document);
    // From here on Main() answers this captured pointer, not whatever MAIN the document holds
    // later.
    source.main_ = document.MainNetlist();
    // The set as it is now, under the document's keys; nobody watches it.
    const NetlistCollection& netlists = document.Netlists();
    source.netlists_ = std::make_unique<NetlistCollection>();
    // The collection is 1-based. Items and keys are re-added one by one, so later changes to the
    // document's set do not reach this compile.
    for (int n = 1; n <= netlists.Count(); ++n) {
        source.netlists_->Add(*netlists.Item(n), netlists.Key(n));
    }
    source.netlistNames_ = std::move(netlistNames);
    return source;
}

std::shared_ptr<CNetList> CompileSource::Main() const {
    return kind_ == CompileKind::Test ? main_ : document_->MainNetlist();
}

std::vector<std::shared_ptr<CNetList>> CompileSource::Netlists() const {
    // Once ChooseNetlists has run, its list is the answer, a name chosen twice included.
    if (chosen_) return *chosen_;
    std::vector<std::shared_ptr<CNetList>> all;
    for (const std::shared_ptr<CNetList>& netlist : DocumentNetlists()) all.push_back(netlist);
    return all;
}

int CompileSource::NetlistCount() const {
    // Counts the same list Netlists() and Netlist(n) walk, so 1..NetlistCount() covers it exactly.
    return chosen_ ? int(chosen_->size()) : DocumentNetlists().Count();
}

std::shared_ptr<CNetList> CompileSource::Netlist(int n) const {
    if (chosen_) {
        // An index out of range answers null. With three chosen, n = 4 or n = 0 gives nullptr.
        return n >= 1 && n <= int(chosen_->size()) ? (*chosen_)[std::size_t(n - 1)] : nullptr;
    }
    // Item may answer null for a missing index; that becomes a null netlist.
    const std::shared_ptr<CNetList>* item = DocumentNetlists().Item(n);
    return item ? *item : nullptr;
}

const NetlistCollection& CompileSource::DocumentNetlists() const {
    // Only Test fills netlists_, so a program compile always reads the document's live set.
    return netlists_ ? *netlists_ : document_->Netlists();
}

void CompileSource::ChooseNetlists(const Collection<QString>& names) {
    std::vector<std::shared_ptr<CNetList>> chosen;
    for (const std::shared_ptr<CNetList>& netlist : DocumentNetlists()) {
        if (!netlist) continue;
        const QString name = netlist->NetlistName();
        const QString upper = name.toUpper();
        // MAIN and the manual netlist are kept whatever `names` holds, compared in upper case.
        // Every other netlist must match a wanted name exactly, case included.
        if (upper == QLatin1String("MAIN") || upper == QLatin1String("MANUAL NETLISTS")) {
            chosen.push_back(netlist);
            continue;
        }
        // A name the list holds twice compiles twice.
        for (const QString& wanted : names) {
            if (wanted == name) chosen.push_back(netlist);
        }
    }
    chosen_ = std::move(chosen);
}

const RecordArray& CompileSource::Rows(const CTable& table) const {
    const CTable* copy = prepared_[std::size_t(table.TableIndex)].get();
    // A table of another netlist with the same index does not match the copy's netlist, so it
    // reads its own rows.
    if (copy && table.netlist() && table.netlist() == copy->netlist()) return copy->gridarray;
    return table.gridarray;
}

RecordArray* CompileSource::WireRowsToWrite(CNetList& netlist) {
    // The check compares addresses with the captured MAIN. A program compile has no main_, so it
    // always writes to the netlist's own wire table.
    if (kind_ == CompileKind::Test && &netlist == main_.get()) {
        CWireTable* copy = Prepared<CWireTable>();
        // With no MAIN wire table to copy, Prepared answers null and so does this.
        return copy ? &copy->gridarray : nullptr;
    }
    return netlist.WireTable ? &netlist.WireTable->gridarray : nullptr;
}

const CTable* CompileSource::TableOf(const CNetList& netlist, int16_t index) {
    return CTable::LiveTable(&netlist, index);
}

void CompileSource::Adopt(CTable& copy, const CTable& own) const {
    // The copy's rows are the compile's: the document does not follow them.
    copy.gridarray.RemoveObserver(&copy.ChangeReport());
    // The netlist is set before the rows are copied, so Rows can match the copy against the table
    // asked about.
    copy.setNetlist(own.netlist());
    copy.gridarray = own.gridarray;
}
