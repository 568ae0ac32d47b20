#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "model/NetlistCollection.h"
#include "model/StoredBool.h"
#include "platform/Collection.h"

class CNetList;
class CParamList;
class CComponent;
class CMacro;
class CNetlistInfoList;
class CAssemblyOrderList;
class DocumentAnnouncer;

// The state every part of the program shares: the document's flags, the open document's
// netlists and lists and the single parameter list. The program's session owns it (through a
// StateScope); State() answers the one of the scope open now.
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
    bool NewNetlistLinkToMain = false;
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

// Opens a fresh shared state for its life and makes it the current one; the state current
// before comes back when it closes. The program's session holds one; tests and benchmarks
// open their own. Scopes close in the reverse order of opening.
class StateScope {
public:
    StateScope();
    ~StateScope();
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

    Document& state();
    // Tears this scope's document down and starts it a fresh state.
    void Reset();

private:
    std::unique_ptr<Document> state_;
    StateScope* previous_;
};

// The shared state of the scope open now (a program error when none is open).
Document& State();
// Tears the open document down (netlists destroyed, windows unloaded) and gives the current
// scope a fresh state with every variable at its start value.
void ResetSharedState();
