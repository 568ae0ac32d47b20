#include "model/Document.h"

#include "model/CAssemblyOrderList.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/DocumentAnnouncer.h"
#include "platform/SessionServices.h"

Document::Document()
    : netlists_(std::make_unique<NetlistCollection>()),
      announcer_(std::make_unique<DocumentAnnouncer>(*netlists_)) {}

Document::~Document() {
    // What the layers above keep for the tables (their windows) goes while the tables exist.
    announcer_->Notice(DocumentNotice::About(DocumentNotice::Kind::StateClosing));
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
SessionServices::DocumentHolder NewDocument() {
    return {new Document(), [](Document* document) { delete document; }};
}
}  // namespace

Document& FirstState() {
    SessionServices& session = SessionServices::Current();
    session.ReplaceDocument(NewDocument());
    return *session.CurrentDocument();
}

void ResetSharedState() { SessionServices::Current().ReplaceDocument(NewDocument()); }
