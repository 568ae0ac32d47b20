#include "model/SharedState.h"

#include "model/CAssemblyOrderList.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/HeadlessMainWindow.h"

SharedState::SharedState() = default;

SharedState::~SharedState() {
    // The references first, then the owners: netlists go from the last added to MAIN.
    MainNetlist.reset();
    CurrentNetlist.reset();
    savedNetlists_.reset();
    if (netlists_) netlists_->RemoveFromLast();
}

template <class T>
static T& Ensure(std::unique_ptr<T>& member) {
    if (!member) member = std::make_unique<T>();
    return *member;
}

NetlistCollection& SharedState::Netlists() { return Ensure(netlists_); }
Collection<CComponent>& SharedState::ComponentLibrary() { return Ensure(componentLibrary_); }
Collection<CMacro>& SharedState::MacroLibrary() { return Ensure(macroLibrary_); }
CParamList& SharedState::ParamList() { return Ensure(paramList_); }
CNetlistInfoList& SharedState::NetlistInfos() { return Ensure(netlistInfos_); }
Collection<QString>& SharedState::FeatureCodes() { return Ensure(featureCodes_); }
CAssemblyOrderList& SharedState::AssemblyOrder() { return Ensure(assemblyOrder_); }
CNetlistInfoList& SharedState::OrderedNetlistInfos() { return Ensure(orderedNetlistInfos_); }
NetlistCollection& SharedState::SavedNetlists() { return Ensure(savedNetlists_); }
Collection<QString>& SharedState::TestCompileNetlistNames() {
    return Ensure(testCompileNetlistNames_);
}

void SharedState::ReleaseNetlists() { netlists_.reset(); }
void SharedState::ReleaseComponentLibrary() { componentLibrary_.reset(); }
void SharedState::ReleaseMacroLibrary() { macroLibrary_.reset(); }
void SharedState::ReleaseNetlistInfos() { netlistInfos_.reset(); }
void SharedState::ReleaseFeatureCodes() { featureCodes_.reset(); }
void SharedState::ReleaseAssemblyOrder() { assemblyOrder_.reset(); }
void SharedState::ReleaseOrderedNetlistInfos() { orderedNetlistInfos_.reset(); }
void SharedState::ReleaseSavedNetlists() { savedNetlists_.reset(); }
void SharedState::ReleaseTestCompileNetlistNames() { testCompileNetlistNames_.reset(); }

IMainWindow& SharedState::MainWindow() {
    if (mainWindow_) return *mainWindow_;
    return Headless();
}

void SharedState::SetMainWindow(IMainWindow* window) { mainWindow_ = window; }

HeadlessMainWindow& SharedState::Headless() { return Ensure(headless_); }

namespace {
// Never freed: table objects may still be released during static destruction at exit.
SharedState*& Instance() {
    static SharedState* state = nullptr;
    return state;
}
}  // namespace

SharedState& State() {
    SharedState*& state = Instance();
    if (!state) state = new SharedState();
    return *state;
}

void ResetSharedState() {
    SharedState*& state = Instance();
    if (!state) return;
    SharedState* old = state;
    state = new SharedState();
    // The new state is in place while the old document's objects go (their teardown may ask
    // for the state).
    delete old;
}
