#include "model/SharedState.h"

#include <utility>

#include "model/CAssemblyOrderList.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/HeadlessMainWindow.h"
#include "model/ITableForm.h"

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
// The program's session tears the state down before the application ends; what a test leaves
// behind goes at exit, after the table-window list it may still reach (made first, so it is
// destroyed last).
std::unique_ptr<SharedState>& Instance() {
    static std::unique_ptr<SharedState> state;
    return state;
}
}  // namespace

SharedState& State() {
    std::unique_ptr<SharedState>& state = Instance();
    if (!state) {
        ITableForm::AllForms();
        state = std::make_unique<SharedState>();
    }
    return *state;
}

void ResetSharedState() {
    std::unique_ptr<SharedState>& state = Instance();
    if (!state) return;
    // The new state is in place while the old document's objects go (their teardown may ask
    // for the state).
    std::unique_ptr<SharedState> old = std::exchange(state, std::make_unique<SharedState>());
    old.reset();
}
