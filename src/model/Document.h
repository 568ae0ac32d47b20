#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "model/NetlistCollection.h"
#include "model/StoredBool.h"
#include "platform/Collection.h"
#include "platform/SessionServices.h"

class CNetList;
class CParamList;
class CComponent;
class CMacro;
class CNetlistInfoList;
class CAssemblyOrderList;
class DocumentAnnouncer;

// What the open document holds and saves: its flags, its netlists and lists and the single
// parameter list. The session's root (SessionServices) owns it; State() answers the one of the
// session open now.
//
// Collections marked "created on first use" are made empty by their accessor the first time
// they are touched, and again after a Release*.
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- flags ---
    bool DocumentOpen = false;
    QString DocumentPath;
    double LastCompileDate = 0;  // days since 1899-12-30
    StoredBool ChangedSinceCompile = false;
    bool DocumentModified = false;  // written by SetModified, TableChanged and SetCompiled

    // --- the open document ---
    std::shared_ptr<CNetList> MainNetlist;
    std::shared_ptr<CNetList> CurrentNetlist;

    // MAIN first, key = name upper-cased; one object for the state's life, so that what shows
    // the netlists can watch it.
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

    // --- what changed ---
    // Tells what changed in the document to those that show it (the main window).
    DocumentAnnouncer& Announcer() { return *announcer_; }

private:
    std::unique_ptr<NetlistCollection> netlists_;
    std::unique_ptr<Collection<CComponent>> componentLibrary_;
    std::unique_ptr<Collection<CMacro>> macroLibrary_;
    std::unique_ptr<CParamList> paramList_;
    std::unique_ptr<CNetlistInfoList> netlistInfos_;
    std::unique_ptr<Collection<QString>> featureCodes_;
    std::unique_ptr<CAssemblyOrderList> assemblyOrder_;
    std::unique_ptr<DocumentAnnouncer> announcer_;  // watches netlists_
};

// The document of the session open now, made empty on first use (a program error when no
// session is open, or once it is closing). Inline: the tables ask for it on every edit.
Document& FirstState();  // makes the empty one
inline Document& State() {
    if (Document* document = SessionServices::Current().CurrentDocument()) return *document;
    return FirstState();
}
// The same, or nullptr while none answers (no session open, or the document going).
inline Document* OpenState() {
    return SessionServices::IsOpen() ? SessionServices::Current().CurrentDocument() : nullptr;
}
// Tears the open document down (netlists destroyed, windows unloaded) and gives the session a
// fresh document with every variable at its start value.
void ResetSharedState();
