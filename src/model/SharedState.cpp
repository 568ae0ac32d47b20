#include "model/SharedState.h"

#include <QtGlobal>
#include <utility>

#include "model/CAssemblyOrderList.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/DocumentAnnouncer.h"
#include "model/ITableViews.h"

SharedState::SharedState()
    : netlists_(std::make_unique<NetlistCollection>()),
      announcer_(std::make_unique<DocumentAnnouncer>(*netlists_)) {}

SharedState::~SharedState() {
    // What the layers above keep for the tables (their windows) goes while the tables exist.
    CloseTableViews();
    // The references first, then the owners: netlists go from the last added to MAIN.
    MainNetlist.reset();
    CurrentNetlist.reset();
    netlists_->RemoveFromLast();
}

template <class T>
static T& Ensure(std::unique_ptr<T>& member) {
    if (!member) member = std::make_unique<T>();
    return *member;
}

Collection<CComponent>& SharedState::ComponentLibrary() { return Ensure(componentLibrary_); }
Collection<CMacro>& SharedState::MacroLibrary() { return Ensure(macroLibrary_); }
CParamList& SharedState::ParamList() { return Ensure(paramList_); }
CNetlistInfoList& SharedState::NetlistInfos() { return Ensure(netlistInfos_); }
Collection<QString>& SharedState::FeatureCodes() { return Ensure(featureCodes_); }
CAssemblyOrderList& SharedState::AssemblyOrder() { return Ensure(assemblyOrder_); }

void SharedState::ReleaseNetlists() { netlists_->Clear(); }
void SharedState::ReleaseComponentLibrary() { componentLibrary_.reset(); }
void SharedState::ReleaseMacroLibrary() { macroLibrary_.reset(); }
void SharedState::ReleaseNetlistInfos() { netlistInfos_.reset(); }
void SharedState::ReleaseFeatureCodes() { featureCodes_.reset(); }
void SharedState::ReleaseAssemblyOrder() { assemblyOrder_.reset(); }

namespace {
// The scope open now; scopes nest, each remembering the one before.
StateScope* g_current = nullptr;
}  // namespace

StateScope::StateScope() : state_(std::make_unique<SharedState>()), previous_(g_current) {
    g_current = this;
}

StateScope::~StateScope() {
    Q_ASSERT(g_current == this);
    // The document goes while a fresh state answers State(); that one is empty when it goes.
    Reset();
    state_.reset();
    g_current = previous_;
}

void StateScope::Reset() {
    // The new state is in place while the old document's objects go (their teardown may ask
    // for the state).
    std::unique_ptr<SharedState> old = std::exchange(state_, std::make_unique<SharedState>());
    old.reset();
}

SharedState& StateScope::state() {
    if (!state_) qFatal("The shared state was asked for while its scope was closing");
    return *state_;
}

SharedState& State() {
    if (!g_current) qFatal("The shared state was asked for while no state scope is open");
    return g_current->state();
}

void ResetSharedState() {
    if (!g_current) qFatal("The shared state was reset while no state scope is open");
    g_current->Reset();
}
