#include "shell/DocumentFollower.h"

#include "model/SharedState.h"
#include "shell/MainCommandEnabling.h"
#include "shell/NetlistTabs.h"
#include "shell/frmMDImain.h"

DocumentFollower::DocumentFollower(frmMDImain& main, MainCommandEnabling& enabling,
                                   NetlistTabs& tabs)
    : main_(main), enabling_(enabling), tabs_(tabs), announcer_(&State().Announcer()) {
    announcer_->AddObserver(this);
}

DocumentFollower::~DocumentFollower() {
    if (announcer_) announcer_->RemoveObserver(this);
}

void DocumentFollower::DocumentChanged(DocumentChanges changes) {
    using C = DocumentChange;
    if (changes & C::CurrentNetlist) tabs_.ShowCurrentNetlist();
    if (changes & (C::Opened | C::CurrentNetlist | C::Settings)) enabling_.UpdateTableMenu();
    enabling_.UpdateControls();
    // The document's look last: an open or a close sets every document command at once.
    if (changes & (C::Opened | C::Closed | C::Saved)) main_.UpdateDocumentState();
}
