/*
 * Carries out the document's state changes and netlist operations, each announced through its
 * announcer. The modified and changed-since-compile marks are compared before they are set, so an
 * announcement goes out only when a mark moves (a compile also when its date changes). Netlist
 * operations check their refusal first, then act inside a DocumentAnnouncer::Batch so their
 * effects go out as one change. Lists are made on use by Ensure and dropped by the Release
 * methods; the announcer watches the netlist collection from construction until the destructor
 * detaches the netlists and releases it.
 */
#include "model/Document.h"

#include "model/CAssemblyOrderList.h"
#include "model/CCodeTable.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/modCustomerData.h"
#include "model/modNetlists.h"
#include "model/modText.h"

Document::Document(DocumentAnnouncer& announcer)
    : netlists_(std::make_unique<NetlistCollection>()), announcer_(announcer) {
    announcer_.Watch(netlists_.get());
}

// The open document of a slot tore its data down before, while it was still the open one
// (DocumentSlot); another one's netlists go with it, and one still held elsewhere belongs to none.
// The announcer stops watching it.
Document::~Document() {
    // Each netlist still in the collection is told it leaves the document before the announcer
    // lets go of the collection.
    for (const std::shared_ptr<CNetList>& netlist : *netlists_) {
        if (netlist) netlist->LeaveDocument();
    }
    announcer_.Release(netlists_.get());
}

void Document::Imported() {
    SetModified(true);
    announcer_.Announce(DocumentChange::Opened);
}

void Document::NamedAs(const SystemPath& path) { path_ = path; }

void Document::SetModified(bool flag) {
    // Announces when modified changes, or when true also turns changedSinceCompile on; false
    // leaves changedSinceCompile as it was.
    const bool changed = modified_ != flag || (flag && !changedSinceCompile_);
    modified_ = flag;
    if (flag) changedSinceCompile_ = true;
    if (changed) announcer_.Announce(DocumentChange::Modified);
}

void Document::TableChanged(bool rows) {
    // What is no edit (a read, a restore, a table going) comes with reports of its own.
    if (!announcer_.EditsCount()) return;
    // A cell of a document marked changed already (each further cell of an edit or an import):
    // nothing to mark or tell.
    if (!rows && modified_ && changedSinceCompile_.Stored() == -1) return;
    DocumentChanges changes;
    if (rows) changes |= DocumentChange::Rows;
    // Modified is announced only when a mark was off; a row change of a document already marked
    // announces Rows alone.
    if (!modified_ || !changedSinceCompile_) changes |= DocumentChange::Modified;
    modified_ = true;
    changedSinceCompile_ = true;
    if (changes) announcer_.Announce(changes);
}

void Document::SetCompiled(bool programWritten, double date) {
    // Announces when the document was unmodified, the date differs, or changedSinceCompile flips:
    // changed true with the program written becomes false.
    const bool changed =
        !modified_ || bool(changedSinceCompile_) == programWritten || lastCompileDate_ != date;
    modified_ = true;
    changedSinceCompile_ = !programWritten;
    lastCompileDate_ = date;
    if (changed) announcer_.Announce(DocumentChange::Modified);
}

void Document::Edited(DocumentChanges also) {
    // The Batch gathers Modified and `also` into one announcement; outside an edit nothing is
    // marked, but `also` still goes out.
    const DocumentAnnouncer::Batch batch(announcer_);
    if (announcer_.EditsCount()) SetModified(true);
    if (also) announcer_.Announce(also);
}

void Document::SetParameters(const QList<std::pair<QString, Variant>>& values) {
    CParamList& params = ParamList();
    // Values are set in the order given, then one Edited announces Settings.
    for (const auto& [name, value] : values) params.SetVal(name, value);
    Edited(DocumentChange::Settings);
}

NetlistRefusal Document::NetlistNameRefusal(const QString& name) const {
    const QString trimmed = Trim(name);
    // Names are keyed upper-cased: the reserved name is refused in any letter case.
    if (trimmed.toUpper() == kManualNetlistName) {
        return {QStringLiteral("Netlist Name is Reserved!"), MsgIcon::Exclamation};
    }
    if (GetNetlist(*this, trimmed))
        return {QStringLiteral("Netlist Exists!"), MsgIcon::Exclamation};
    return {};
}

std::shared_ptr<CNetList> Document::VariantNamed(const QString& name) const {
    std::shared_ptr<CNetList> netlist = GetNetlist(*this, name);
    // Nothing without MAIN, and never MAIN itself, so rename and delete can't reach it.
    return main_ && netlist != main_ ? netlist : nullptr;
}

NetlistRefusal Document::RenameRefusal(const QString& oldName, const QString& newName) const {
    if (!VariantNamed(oldName)) return {QStringLiteral("Netlist not found")};
    // An empty newName asks only whether oldName can be renamed.
    return newName.isEmpty() ? NetlistRefusal{} : NetlistNameRefusal(newName);
}

NetlistRefusal Document::RenameNetlist(const QString& oldName, const QString& newName) {
    if (NetlistRefusal refused = RenameRefusal(oldName, newName)) return refused;
    const std::shared_ptr<CNetList> netlist = VariantNamed(oldName);
    // Whatever names the netlist follows it, in one change.
    const DocumentAnnouncer::Batch batch(announcer_);
    // The customer lists keep the name as the netlist carried it.
    RenameCustomerNetlist(*this, netlist->NetlistName(), newName);
    // Renamed, the netlist comes last in the collection; its tab and item stay in place.
    netlists_->Rename(UTrim(oldName), newName);
    // MAIN's directory row follows the new name, and its Sequence only when MAIN has one.
    main_->RenameNetlist(oldName, newName);
    if (main_->SequenceTable) main_->SequenceTable->RenameNetlist(oldName, newName);
    // Inside the Batch, so the marks and the rename go out as one announcement.
    Edited();
    return {};
}

NetlistRefusal Document::DeleteRefusal(const QString& name, Deletion how) const {
    // A command deletion checks the manual netlist, then the Sequence's references; both kinds
    // then need a netlist other than MAIN by that name.
    if (how == Deletion::ByCommand) {
        if (name == kManualNetlistName) {
            return {QStringLiteral("Manual Netlist must be deselected in File|Properties!"),
                    MsgIcon::Exclamation};
        }
        const CSequenceTable* sequence = main_ ? main_->SequenceTable.get() : nullptr;
        if (sequence && sequence->NamesNetlist(name)) {
            return {
                QStringLiteral("All occurrences of '") + name +
                QStringLiteral("' in the Sequence Table must be \r\nremoved before deleting '") +
                name + QStringLiteral("'.")};
        }
    }
    return VariantNamed(name) ? NetlistRefusal{}
                              : NetlistRefusal{QStringLiteral("Netlist not found")};
}

NetlistRefusal Document::DeleteNetlist(const QString& name, Deletion how) {
    if (NetlistRefusal refused = DeleteRefusal(name, how)) return refused;
    const std::shared_ptr<CNetList> netlist = VariantNamed(name);
    // What shows its tables puts them away as for a netlist no longer shown, before they go.
    announcer_.Notice(DocumentNotice::About(DocumentNotice::Kind::NetlistHidden, netlist.get()));
    // No name of the netlist is left behind, in one change.
    const DocumentAnnouncer::Batch batch(announcer_);
    announcer_.Notice(
        DocumentNotice::Netlist(DocumentNotice::Kind::NetlistDeleted, netlist->NetlistName()));
    // The customer lists and MAIN's directory row drop the netlist by the name and index it still
    // carries, before Destroy takes its tables.
    RemoveCustomerNetlist(*this, netlist->NetlistName());
    main_->DeleteFromNetlistTable(netlist->netlistIndex());
    netlist->Destroy();
    netlists_->Remove(UTrim(name));  // its tab and menu item go with it
    // A deleted current netlist leaves none current.
    if (current_ == netlist) current_.reset();
    Edited();
    return {};
}

NetlistRefusal Document::RenameCodeBlock(CTable& codeTable, const QString& oldName,
                                         const QString& newName) {
    const QString name = newName.trimmed();
    if (name.toUpper() == kManualNetlistName) {
        return {QStringLiteral("Netlist Name is Reserved!"), MsgIcon::Exclamation};
    }
    if (name.isEmpty()) return {};
    RecordArray& rows = codeTable.gridarray;
    const auto blockName = [&rows](int row) {
        VariantError error = VariantError::None;
        const QString text = rows.At(row, CCodeTable::colNetList).ToString(&error);
        // An unreadable cell counts as no name, so it neither blocks the new name nor is renamed.
        return error == VariantError::None ? text.trimmed() : QString();
    };
    // Taken when a netlist has the name (keys are upper-cased) or another block has it in any
    // case; rows named exactly oldName are skipped, so a block may take a case variant of its own
    // name.
    bool taken = Netlists().Contains(name.toUpper());
    for (int r = 1; r <= rows.RowCount() && !taken; ++r) {
        const QString other = blockName(r);
        taken = other != oldName && other.compare(name, Qt::CaseInsensitive) == 0;
    }
    if (taken) {
        return {QStringLiteral("Only Unique Names Are Allowed"), MsgIcon::Critical,
                QStringLiteral("Duplicate Name")};
    }
    for (int r = 1; r <= rows.RowCount(); ++r) {
        // Every row whose trimmed name is exactly oldName takes the new name.
        if (blockName(r) == oldName) rows.Set(r, CCodeTable::colNetList, Variant(name));
    }
    if (main_) main_->SequenceTable->RenameNetlist(oldName, name);
    return {};
}

std::shared_ptr<CNetList> Document::MakeMainNetlist() {
    // An existing MAIN is answered as it is, with nothing announced.
    if (main_) return main_;
    auto main = std::make_shared<CNetList>();
    main->SetNetlistName(QStringLiteral("MAIN"));
    main->SetNetlistIndex(0);
    main->InitMainTables();
    main->JoinDocument(*this);
    netlists_->Add(main, QStringLiteral("MAIN"));
    main_ = main;
    current_ = main;
    announcer_.Announce(DocumentChange::CurrentNetlist);
    return main;
}

std::shared_ptr<CNetList> Document::AddNetlist(const QString& name) {
    const QString trimmed = Trim(name);
    // The directory row comes first: its index names the new netlist, and a negative one answers
    // nullptr.
    if (!main_ || trimmed.isEmpty()) return nullptr;
    const QString key = trimmed.toUpper();
    if (netlists_->Contains(key)) return nullptr;
    const int16_t index = main_->AddToNetlistTable(trimmed);
    if (index < 0) return nullptr;
    std::shared_ptr<CNetList> netlist = main_->GetNewNetlist(index);
    netlist->SetNetlistName(trimmed);
    netlist->SetNetlistIndex(index);
    netlist->JoinDocument(*this);
    netlists_->Add(netlist, key);
    return netlist;
}

void Document::SelectNetlist(const std::shared_ptr<CNetList>& netlist) {
    using Kind = DocumentNotice::Kind;
    // Hidden goes out while the old netlist is still current and Shown after the switch; the
    // announcement comes last even when no netlist is shown.
    if (current_) announcer_.Notice(DocumentNotice::About(Kind::NetlistHidden, current_.get()));
    current_ = netlist;
    // What shows the netlist brings its windows back (the manual netlist's fixture and code
    // windows with them).
    if (netlist) announcer_.Notice(DocumentNotice::About(Kind::NetlistShown, netlist.get()));
    // The tab, the menu's check mark and the table commands follow the announcement.
    announcer_.Announce(DocumentChange::CurrentNetlist);
}

void Document::RemoveMainNetlist() {
    // Acts only when MAIN is the sole netlist.
    if (!main_ || netlists_->Count() != 1) return;
    const std::shared_ptr<CNetList> main = main_;
    AnnounceNetlistHidden(*main);
    main->Destroy();
    // Removes by position; MAIN comes first in the collection.
    netlists_->Remove(1);
    main_.reset();
    current_.reset();
}

void Document::MarkChangedSinceCompile() { changedSinceCompile_ = true; }

void Document::RestoreMarks(bool modified, StoredBool changedSinceCompile) {
    // Compares the stored forms, so a restore that changes only changedSinceCompile's stored form
    // still announces.
    const bool changed =
        modified_ != modified || changedSinceCompile_.Stored() != changedSinceCompile.Stored();
    modified_ = modified;
    changedSinceCompile_ = changedSinceCompile;
    if (changed) announcer_.Announce(DocumentChange::Modified);
}

void Document::KnowProgram(KnownProgram program) {
    // The program's file becomes one of this copy's own before the program is kept, so a close
    // removes it.
    own_.Take(program.Path());
    program_ = std::move(program);
}

void Document::ReadCompileMarks(double lastCompileDate, StoredBool changedSinceCompile) {
    lastCompileDate_ = lastCompileDate;
    changedSinceCompile_ = changedSinceCompile;
}

// Makes the member empty on its first use or after its Release, and answers what it holds.
template <class T>
static T& Ensure(std::unique_ptr<T>& member) {
    if (!member) member = std::make_unique<T>();
    return *member;
}

Collection<CComponent>& Document::ComponentLibrary() { return Ensure(componentLibrary_); }
Collection<CMacro>& Document::MacroLibrary() { return Ensure(macroLibrary_); }
CParamList& Document::ParamList() { return Ensure(paramList_); }
CNetlistInfoList& Document::NetlistInfos() { return Ensure(netlistInfos_); }
Collection<QString>& Document::FeatureCodes() { return Ensure(featureCodes_); }
CAssemblyOrderList& Document::AssemblyOrder() { return Ensure(assemblyOrder_); }

void Document::ReleaseNetlists() {
    // The collection is emptied in place, as the announcer watches that one object for the
    // document's life.
    netlists_->Clear();
    main_.reset();
    current_.reset();
}
// Each Release drops its list; the accessor makes a new empty one when next asked.
void Document::ReleaseComponentLibrary() { componentLibrary_.reset(); }
void Document::ReleaseMacroLibrary() { macroLibrary_.reset(); }
void Document::ReleaseNetlistInfos() { netlistInfos_.reset(); }
void Document::ReleaseFeatureCodes() { featureCodes_.reset(); }
void Document::ReleaseAssemblyOrder() { assemblyOrder_.reset(); }
