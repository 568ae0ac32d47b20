#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "model/DocumentAnnouncer.h"
#include "model/KnownProgram.h"
#include "model/NetlistCollection.h"
#include "model/NetlistRefusal.h"
#include "model/StoredBool.h"
#include "platform/Collection.h"
#include "platform/OwnFiles.h"
#include "platform/SystemPath.h"
#include "platform/Variant.h"

class CNetList;
class CTable;
class CParamList;
class CComponent;
class CMacro;
class CNetlistInfoList;
class CAssemblyOrderList;

// What the open document holds and saves: its flags, its netlists and lists and the single
// parameter list. The program's session holds the one open now, or none: the shell makes,
// answers and ends it (shell/SessionDocument.h, in a DocumentSlot), and its keeper
// (SessionDocumentKeeper) is the one that closes it. While it lives, its announcer (the
// session's, unless it was given one) watches its netlists. The core is handed the document it
// works on (a table reaches its own through the netlist that holds it) and looks none up. A
// document made for a test or a command of its own tells an announcer of its own.
//
// Collections marked "created on first use" are made empty by their accessor the first time
// they are touched, and again after a Release*.
class Document {
public:
    // Tells `announcer` of its changes (the session's for the session's document).
    explicit Document(DocumentAnnouncer& announcer);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- what it is ---
    // Its file: the one it was opened from or last saved under; empty until it has one.
    const SystemPath& DocumentPath() const { return path_; }
    double LastCompileDate() const { return lastCompileDate_; }  // days since 1899-12-30
    StoredBool ChangedSinceCompile() const { return changedSinceCompile_; }
    bool DocumentModified() const { return modified_; }
    // The analyzer program this copy knows for the document: the one its last compile wrote
    // with no error, read from its file at open, or stored by its save; none before any of these,
    // and from the start of a compile. Download sends and Save stores only this program.
    const std::optional<KnownProgram>& Program() const { return program_; }
    // The files named after the document that this copy wrote (its program, the compile's
    // listing) or took over at the open, as it left them: a close removes only these.
    OwnFiles& Own() { return own_; }
    const OwnFiles& Own() const { return own_; }
    // The folder a copy of its program is kept in when the document's folder takes none: the
    // program's in the user's cache folder (SystemFolders::cache), handed by whoever makes the
    // document (the session's MakeDocument); empty, the program is kept beside it or nowhere.
    const SystemPath& ProgramCache() const { return programCache_; }
    void KeepProgramCopiesIn(const SystemPath& folder) { programCache_ = folder; }

    // --- what changes it: each operation announces what it changed, once ---
    // Its content came in whole from an import (Import PID): modified, and told as a document
    // opened anew.
    void Imported();
    // Its file from now on: the one it was read from or saved under.
    void NamedAs(const SystemPath& path);
    // Modified := flag (true also marks it changed since its compile). For what is no table row
    // (parameters, lists, netlists) and for a save or an open; a table's rows mark the document
    // themselves (TableChanged).
    void SetModified(bool flag);
    // A table reported a change of its cells or, with `rows`, of its rows: unless a
    // DocumentAnnouncer::NotAnEdit is open, the document becomes modified (and changed since
    // its compile) and the record count follows.
    void TableChanged(bool rows);
    // A compile run ended: modified, compiled on `date`, and its tables count as compiled only
    // when the run wrote the program.
    void SetCompiled(bool programWritten, double date);
    // An edit of what is no table row (a parameter, a customer list, a netlist added, renamed
    // or removed): as a table's change, the document becomes modified (and changed since its
    // compile) unless a DocumentAnnouncer::NotAnEdit is open; `also` is told besides.
    void Edited(DocumentChanges also = {});
    // The parameters take these values, each as handed over, as one edit that tells Settings.
    void SetParameters(const QList<std::pair<QString, Variant>>& values);
    // Its tables no longer match its program (an import changes them outside an edit; the
    // import announces when it ends).
    void MarkChangedSinceCompile();
    // Renames netlist `oldName` (trimmed, any case; never MAIN) to `newName`: its key (it comes
    // last in Netlists, its tab stays in place), MAIN's directory row, the Sequence's references
    // and the customer lists' entries, as one edit. Refused as RenameRefusal says.
    NetlistRefusal RenameNetlist(const QString& oldName, const QString& newName);
    // Why RenameNetlist refuses: no netlist but MAIN is called `oldName` ("Netlist not found"), or
    // `newName` cannot name a netlist (NetlistNameRefusal; an empty `newName` asks only about the
    // netlist).
    NetlistRefusal RenameRefusal(const QString& oldName, const QString& newName = {}) const;
    // Why `name` (trimmed) can name no new netlist: it is the manual netlist's reserved name in
    // any letter case ("Netlist Name is Reserved!"), or a netlist is called so ("Netlist
    // Exists!").
    NetlistRefusal NetlistNameRefusal(const QString& name) const;
    // What a deletion refuses. ByCommand: the manual netlist and a netlist MAIN's Sequence names,
    // which Delete Netlist Tab asks of the user's choice before it deletes Forced; Forced refuses
    // only a name no netlist has (as when the manual netlist's setting is turned off).
    enum class Deletion : std::uint8_t { ByCommand, Forced };
    // Deletes netlist `name` (trimmed, any case; never MAIN): what shows it is told it goes
    // (hidden, then closing), then its directory row, its tables, its entry and its name in the
    // customer lists go, as one edit; it is no longer the current one. Refused as DeleteRefusal
    // says.
    NetlistRefusal DeleteNetlist(const QString& name, Deletion how = Deletion::ByCommand);
    // Why DeleteNetlist refuses, in this order: by command, the manual netlist ("Manual Netlist
    // must be deselected in File|Properties!") and a netlist named by the Parameter of a row of
    // MAIN's Sequence ("All occurrences of '...' in the Sequence Table must be ..."); then no
    // netlist but MAIN called `name` ("Netlist not found").
    NetlistRefusal DeleteRefusal(const QString& name, Deletion how = Deletion::ByCommand) const;
    // The marks as they were before a change that is undone (a failed import).
    void RestoreMarks(bool modified, StoredBool changedSinceCompile);
    // The program this copy wrote or read for the document (a compile, an open, a save); the
    // file it is kept in is this copy's (Own).
    void KnowProgram(KnownProgram program);
    // No program of the document is known (a compile starts, or its program could not be kept).
    void ForgetProgram() { program_.reset(); }
    // The compile marks as its file holds them (a read; the open announces).
    void ReadCompileMarks(double lastCompileDate, StoredBool changedSinceCompile);

    // Renames the manual netlist's code block `oldName` to `newName` (trimmed) in `codeTable`'s
    // rows and in MAIN's Sequence. Refused when `newName` is the manual netlist's reserved name
    // ("Netlist Name is Reserved!"), or names a netlist or another block ("Only Unique Names Are
    // Allowed"): one name stands for one tab or one block only, or the Sequence's references
    // blur. An empty `newName` changes nothing.
    NetlistRefusal RenameCodeBlock(CTable& codeTable, const QString& oldName,
                                   const QString& newName);

    // --- its netlists: changed only by the operations below and those above ---
    const std::shared_ptr<CNetList>& MainNetlist() const { return main_; }
    const std::shared_ptr<CNetList>& CurrentNetlist() const { return current_; }
    // MAIN of a document being read: when there is none, makes "MAIN" (index 0, its own fifteen
    // tables), adds it to Netlists and makes it the current one. Answers MAIN.
    std::shared_ptr<CNetList> MakeMainNetlist();
    // Adds MAIN's directory row for `name` (trimmed), makes the netlist with that index and adds
    // it to Netlists under the name upper-cased. Answers nullptr and changes nothing when there
    // is no MAIN, the name is empty, or a netlist of that name exists.
    std::shared_ptr<CNetList> AddNetlist(const QString& name);
    // `netlist` (one of its own, or none) becomes the current one: what shows the old one hides
    // it, what shows the new one shows it, and the choice is announced.
    void SelectNetlist(const std::shared_ptr<CNetList>& netlist);
    // MAIN goes, the last of its netlists (an import into an empty document undone): what shows
    // it is told it goes, and the document has no netlist.
    void RemoveMainNetlist();

    // MAIN first, key = name upper-cased; one object for the document's life, which the
    // session's announcer watches.
    NetlistCollection& Netlists() { return *netlists_; }
    const NetlistCollection& Netlists() const { return *netlists_; }
    // What it tells of its changes.
    DocumentAnnouncer& Announcer() const { return announcer_; }
    Collection<CComponent>& ComponentLibrary();
    Collection<CMacro>& MacroLibrary();
    CParamList& ParamList();  // created on first use, never released
    CNetlistInfoList& NetlistInfos();
    Collection<QString>& FeatureCodes();
    CAssemblyOrderList& AssemblyOrder();

    // Whether the document holds any netlist.
    bool HasNetlists() const { return !netlists_->IsEmpty(); }

    void ReleaseNetlists();  // empties it: no MAIN, none current
    void ReleaseComponentLibrary();
    void ReleaseMacroLibrary();
    void ReleaseNetlistInfos();
    void ReleaseFeatureCodes();
    void ReleaseAssemblyOrder();

private:
    // The netlist `name` (trimmed, any case) when it is one other than MAIN; else nullptr.
    std::shared_ptr<CNetList> VariantNamed(const QString& name) const;

    SystemPath path_;
    std::shared_ptr<CNetList> main_;
    std::shared_ptr<CNetList> current_;
    double lastCompileDate_ = 0;
    StoredBool changedSinceCompile_ = false;
    bool modified_ = false;
    std::optional<KnownProgram> program_;
    OwnFiles own_;
    SystemPath programCache_;

    std::unique_ptr<NetlistCollection> netlists_;
    std::unique_ptr<Collection<CComponent>> componentLibrary_;
    std::unique_ptr<Collection<CMacro>> macroLibrary_;
    std::unique_ptr<CParamList> paramList_;
    std::unique_ptr<CNetlistInfoList> netlistInfos_;
    std::unique_ptr<Collection<QString>> featureCodes_;
    std::unique_ptr<CAssemblyOrderList> assemblyOrder_;
    DocumentAnnouncer& announcer_;  // watching netlists_ while this lives
};
