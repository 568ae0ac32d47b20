#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>

#include "model/DocumentAnnouncer.h"
#include "model/NetlistCollection.h"
#include "model/StoredBool.h"
#include "platform/Collection.h"
#include "platform/SessionServices.h"
#include "platform/Variant.h"

class CNetList;
class CParamList;
class CComponent;
class CMacro;
class CNetlistInfoList;
class CAssemblyOrderList;

// What the open document holds and saves: its flags, its netlists and lists and the single
// parameter list. New, Open and the imports make it (MakeDocument), its close ends it
// (CloseDocument, the one caller of DropDocument): the session's root (SessionServices) holds
// the one open now, or none, and State() answers it. While it lives, the session's announcer
// watches its netlists.
//
// Collections marked "created on first use" are made empty by their accessor the first time
// they are touched, and again after a Release*.
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- what it is ---
    // Its file: the one it was opened from or last saved under; empty until it has one.
    const QString& DocumentPath() const { return path_; }
    double LastCompileDate() const { return lastCompileDate_; }  // days since 1899-12-30
    StoredBool ChangedSinceCompile() const { return changedSinceCompile_; }
    bool DocumentModified() const { return modified_; }

    // --- what changes it: each operation announces what it changed, once ---
    // Its content came in whole from an import (Import PID): modified, and told as a document
    // opened anew.
    void Imported();
    // Its file from now on: the one it was read from or saved under.
    void NamedAs(const QString& path);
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
    // The marks as they were before a change that is undone (a failed import).
    void RestoreMarks(bool modified, StoredBool changedSinceCompile);
    // The compile marks as its file holds them (a read; the open announces).
    void ReadCompileMarks(double lastCompileDate, StoredBool changedSinceCompile);

    // --- the open document ---
    std::shared_ptr<CNetList> MainNetlist;
    std::shared_ptr<CNetList> CurrentNetlist;

    // MAIN first, key = name upper-cased; one object for the document's life, which the
    // session's announcer watches.
    NetlistCollection& Netlists() { return *netlists_; }
    Collection<CComponent>& ComponentLibrary();
    Collection<CMacro>& MacroLibrary();
    CParamList& ParamList();  // created on first use, never released
    CNetlistInfoList& NetlistInfos();
    Collection<QString>& FeatureCodes();
    CAssemblyOrderList& AssemblyOrder();

    // Whether the document holds any netlist.
    bool HasNetlists() const { return !netlists_->IsEmpty(); }

    void ReleaseNetlists();  // empties it
    void ReleaseComponentLibrary();
    void ReleaseMacroLibrary();
    void ReleaseNetlistInfos();
    void ReleaseFeatureCodes();
    void ReleaseAssemblyOrder();

private:
    friend class DocumentTestAccess;  // tests/support: a document in a given state

    QString path_;
    double lastCompileDate_ = 0;
    StoredBool changedSinceCompile_ = false;
    bool modified_ = false;

    std::unique_ptr<NetlistCollection> netlists_;
    std::unique_ptr<Collection<CComponent>> componentLibrary_;
    std::unique_ptr<Collection<CMacro>> macroLibrary_;
    std::unique_ptr<CParamList> paramList_;
    std::unique_ptr<CNetlistInfoList> netlistInfos_;
    std::unique_ptr<Collection<QString>> featureCodes_;
    std::unique_ptr<CAssemblyOrderList> assemblyOrder_;
    DocumentAnnouncer& announcer_;  // the session's, watching netlists_ while this lives
};

// The session's open document. A program error when none is open: what may run with none open
// asks OpenState() first. Inline: the tables ask for it on every edit.
[[noreturn]] void NoDocumentOpen();
inline Document& State() {
    if (Document* document = SessionServices::Current().CurrentDocument()) return *document;
    NoDocumentOpen();
}
// The same, or nullptr while none is open (or no session is).
inline Document* OpenState() {
    return SessionServices::IsOpen() ? SessionServices::Current().CurrentDocument() : nullptr;
}
// A fresh empty document becomes the session's open one and is announced as opened; one open
// before is destroyed first (the callers close it before they make another).
Document& MakeDocument();
// The open document is destroyed (its data torn down first, DestroyAllNetlists, while it is still
// the open one) and announced as closed; nothing when none is open. The program reaches it only
// through the document's close (CloseDocument), which tells the windows first
// (DocumentAnnouncer::AnnounceClosing); a session that ends with a document open tears it down
// the same way.
void DropDocument();
