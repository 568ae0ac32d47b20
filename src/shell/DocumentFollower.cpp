#include "shell/DocumentFollower.h"

#include "model/Document.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "shell/MainCommandEnabling.h"
#include "shell/MainToolCommands.h"
#include "shell/NetlistTabs.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"

DocumentFollower::DocumentFollower(frmMDImain& main, MainCommandEnabling& enabling,
                                   NetlistTabs& tabs)
    : main_(main), enabling_(enabling), tabs_(tabs) {
    SessionAnnouncer().AddObserver(this);
}

DocumentFollower::~DocumentFollower() { SessionAnnouncer().RemoveObserver(this); }

void DocumentFollower::DocumentClosing() {
    // The Sequence window goes with the others, and its button shows again.
    main_.ShowHideButton(true);
    // A document an open made and gave up never had its name in the caption: the window reads
    // as before that open (as at the start, when nothing was open).
    const Document* document = OpenState();
    main_.ResetMainWindow(document && !document->DocumentPath().IsEmpty());
}

void DocumentFollower::DocumentNoticed(const DocumentNotice& notice) {
    switch (notice.kind) {
        case DocumentNotice::Kind::StatusText:
            main_.SetPanelText(notice.panel, notice.text);
            break;
        case DocumentNotice::Kind::DebugLine:
            main_.AddDebugLine(notice.text);
            break;
        case DocumentNotice::Kind::SequenceButton:
            main_.ShowHideButton(!notice.shown);
            break;
        case DocumentNotice::Kind::NetlistAdded:
            tabs_.NetlistAdded(notice.text, notice.position);
            break;
        case DocumentNotice::Kind::NetlistRemoved:
            tabs_.NetlistRemoved(notice.text, notice.position);
            break;
        case DocumentNotice::Kind::NetlistRenamed:
            tabs_.NetlistRenamed(notice.oldText, notice.text);
            main_.Tools().RenameTestCompileNetlist(notice.oldText, notice.text);
            break;
        case DocumentNotice::Kind::NetlistDeleted:
            main_.Tools().ForgetTestCompileNetlist(notice.text);
            break;
        case DocumentNotice::Kind::NetlistsCleared:
            tabs_.NetlistsCleared();
            break;
        // Cut, Copy and Paste hold still while a long step shows its progress.
        case DocumentNotice::Kind::ProgressShown:
            main_.HoldClipboardCommands(true);
            main_.ShowProgress(notice.text, notice.maximum);
            break;
        case DocumentNotice::Kind::ProgressValue:
            main_.SetProgressValue(notice.value);
            break;
        case DocumentNotice::Kind::ProgressClosed:
            main_.CloseProgress();
            main_.HoldClipboardCommands(false);
            break;
        default:  // the table windows' notices
            break;
    }
}

void DocumentFollower::WindowsChanged() {
    windowsChanged_ = true;
    SessionAnnouncer().TellWhenSettled(this);
}

void DocumentFollower::DocumentSettled() {
    // The document's report followed the windows too.
    if (!windowsChanged_) return;
    windowsChanged_ = false;
    ++follows_;
    enabling_.UpdateControls();
    main_.FollowClipboardCommands();
}

void DocumentFollower::DocumentChanged(DocumentChanges changes) {
    using C = DocumentChange;
    windowsChanged_ = false;
    ++follows_;
    if (changes & C::Netlists) tabs_.ShowNetlistChanges();
    if (changes & C::CurrentNetlist) tabs_.ShowCurrentNetlist();
    if (changes & (C::Opened | C::CurrentNetlist | C::Settings)) enabling_.UpdateTableMenu();
    enabling_.UpdateControls();
    main_.FollowClipboardCommands();
    // The caption names the file of an open document (a closed one's is the window reset's).
    const Document* document = OpenState();
    if ((changes & (C::Opened | C::Saved)) && document && !document->DocumentPath().IsEmpty()) {
        main_.setWindowTitle(QStringLiteral("Quarvel VORN-QEX - ") +
                             ShownName(GetFileName(document->DocumentPath().Text())));
    }
    // The document's look last: an open or a close sets every document command at once.
    if (changes & (C::Opened | C::Closed | C::Saved)) main_.UpdateDocumentState();
}
