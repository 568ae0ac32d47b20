#include "model/Document.h"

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

Document::Document()
    : netlists_(std::make_unique<NetlistCollection>()),
      announcer_(std::make_unique<DocumentAnnouncer>(*netlists_)) {}

Document::~Document() {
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

Collection<CComponent>& Document::ComponentLibrary() { return Ensure(componentLibrary_); }
Collection<CMacro>& Document::MacroLibrary() { return Ensure(macroLibrary_); }
CParamList& Document::ParamList() { return Ensure(paramList_); }
CNetlistInfoList& Document::NetlistInfos() { return Ensure(netlistInfos_); }
Collection<QString>& Document::FeatureCodes() { return Ensure(featureCodes_); }
CAssemblyOrderList& Document::AssemblyOrder() { return Ensure(assemblyOrder_); }

void Document::ReleaseNetlists() { netlists_->Clear(); }
void Document::ReleaseComponentLibrary() { componentLibrary_.reset(); }
void Document::ReleaseMacroLibrary() { macroLibrary_.reset(); }
void Document::ReleaseNetlistInfos() { netlistInfos_.reset(); }
void Document::ReleaseFeatureCodes() { featureCodes_.reset(); }
void Document::ReleaseAssemblyOrder() { assemblyOrder_.reset(); }

namespace {
// The scope open now; scopes nest, each remembering the one before.
StateScope* g_current = nullptr;
}  // namespace

StateScope::StateScope() : state_(std::make_unique<Document>()), previous_(g_current) {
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
    std::unique_ptr<Document> old = std::exchange(state_, std::make_unique<Document>());
    old.reset();
}

Document& StateScope::state() {
    if (!state_) qFatal("The shared state was asked for while its scope was closing");
    return *state_;
}

Document& State() {
    if (!g_current) qFatal("The shared state was asked for while no state scope is open");
    return g_current->state();
}

void ResetSharedState() {
    if (!g_current) qFatal("The shared state was reset while no state scope is open");
    g_current->Reset();
}
