#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "model/StoredBool.h"
#include "platform/Collection.h"

class CNetList;
class CParamList;
class CComponent;
class CMacro;
class CNetlistInfoList;
class CAssemblyOrderList;
class IMainWindow;
class HeadlessMainWindow;

using NetlistCollection = Collection<std::shared_ptr<CNetList>>;

// The program-wide state every part of the program shares: document and editing flags, the
// open document's netlists and lists, the single parameter list, and the main window's
// services. One object for the whole run (ResetSharedState gives tests a fresh one).
//
// Collections marked "created on first use" are made empty by their accessor the first time
// they are touched, and again after a Release*.
class SharedState {
public:
    SharedState();
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // --- flags ---
    bool DebugTrace = false;
    bool DocumentOpen = false;
    QString DocumentPath;
    QStringList CopyBuffer;  // no elements at start
    bool ShowRecordCount = false;
    bool PrivilegeMode = false;
    bool WizardMode = false;
    bool FitGridsOnResize = false;
    bool SuppressPrompts = false;
    double LastCompileDate = 0;  // days since 1899-12-30
    StoredBool ChangedSinceCompile = false;
    bool EditingInProcess = false;
    bool NewNetlistLinkToMain = false;
    bool UseWinHelp = false;
    bool DocumentModified = false;  // written by SetModified only
    QString HelpFile;               // chosen by SelectHelpFile
    // Support files of the program folder that were missing or unreadable when last needed
    // (file name -> what is wrong and where, in the user's words), and those the user has
    // been told about this session.
    QHash<QString, QString> SupportFileProblems;
    QSet<QString> SupportFilesTold;

    // --- the open document ---
    std::shared_ptr<CNetList> MainNetlist;
    std::shared_ptr<CNetList> CurrentNetlist;

    NetlistCollection& Netlists();  // created on first use; MAIN first, key = name upper-cased
    Collection<CComponent>& ComponentLibrary();
    Collection<CMacro>& MacroLibrary();
    CParamList& ParamList();  // created on first use, never released
    CNetlistInfoList& NetlistInfos();
    Collection<QString>& FeatureCodes();
    CAssemblyOrderList& AssemblyOrder();
    CNetlistInfoList& OrderedNetlistInfos();
    NetlistCollection& SavedNetlists();
    Collection<QString>& TestCompileNetlistNames();

    // Whether a created-on-first-use object exists now (reading does not create it).
    bool HasNetlists() const { return netlists_ != nullptr; }
    bool HasParamList() const { return paramList_ != nullptr; }

    void ReleaseNetlists();
    void ReleaseComponentLibrary();
    void ReleaseMacroLibrary();
    void ReleaseNetlistInfos();
    void ReleaseFeatureCodes();
    void ReleaseAssemblyOrder();
    void ReleaseOrderedNetlistInfos();
    void ReleaseSavedNetlists();
    void ReleaseTestCompileNetlistNames();

    // --- the main window's services ---
    // The installed main window, or the headless one when none is installed.
    IMainWindow& MainWindow();
    // Installs the program's main window (not owned); nullptr returns to the headless one.
    void SetMainWindow(IMainWindow* window);
    // The headless main window used while no window is installed (tests inspect it).
    HeadlessMainWindow& Headless();

private:
    std::unique_ptr<NetlistCollection> netlists_;
    std::unique_ptr<Collection<CComponent>> componentLibrary_;
    std::unique_ptr<Collection<CMacro>> macroLibrary_;
    std::unique_ptr<CParamList> paramList_;
    std::unique_ptr<CNetlistInfoList> netlistInfos_;
    std::unique_ptr<Collection<QString>> featureCodes_;
    std::unique_ptr<CAssemblyOrderList> assemblyOrder_;
    std::unique_ptr<CNetlistInfoList> orderedNetlistInfos_;
    std::unique_ptr<NetlistCollection> savedNetlists_;
    std::unique_ptr<Collection<QString>> testCompileNetlistNames_;
    IMainWindow* mainWindow_ = nullptr;
    std::unique_ptr<HeadlessMainWindow> headless_;
};

// The one shared state of the program.
SharedState& State();
// Tears the open document down (netlists destroyed, windows unloaded) and starts a fresh state
// with every variable at its start value. For tests and program exit.
void ResetSharedState();
