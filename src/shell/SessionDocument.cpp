#include "shell/SessionDocument.h"

#include <QtGlobal>

#include "model/Document.h"
#include "model/DocumentSlot.h"
#include "platform/SessionServices.h"
#include "shell/SessionObjects.h"

namespace {

// The session's document slot: its lead object from the first document on, which goes first
// when the session closes, a document still open torn down as a close tears it down.
void EndSlot(DocumentSlot* slot) { delete slot; }

DocumentSlot* SessionSlot() { return SessionServices::Current().Lead<DocumentSlot>(); }

}  // namespace

void NoDocumentOpen() { qFatal("The open document was asked for while none is open"); }

Document& State() {
    if (const DocumentSlot* slot = SessionSlot()) {
        if (Document* document = slot->Open()) return *document;
    }
    NoDocumentOpen();
}

Document* OpenState() {
    if (!SessionServices::IsOpen()) return nullptr;
    const DocumentSlot* slot = SessionSlot();
    return slot ? slot->Open() : nullptr;
}

DocumentAnnouncer& SessionAnnouncer() {
    return SessionServices::Current().Own<DocumentAnnouncer>();
}

Document& MakeDocument() {
    SessionServices& session = SessionServices::Current();
    if (!session.Lead<DocumentSlot>()) {
        session.SetLead<DocumentSlot, EndSlot>(new DocumentSlot(SessionAnnouncer()));
    }
    Document& made = session.Lead<DocumentSlot>()->Make();
    made.KeepProgramCopiesIn(SessionObjects::Current().system.cache);
    return made;
}

void DropDocument() {
    if (DocumentSlot* slot = SessionSlot()) slot->Drop();
}
