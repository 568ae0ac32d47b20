#include "TestSessionDocument.h"

#include <QtGlobal>

#include "model/DocumentSlot.h"

namespace {

// The test program's own, for its run: the announcer outlives the slot, which tears down a
// document still open when the program ends (a harness's last input's).
struct HeldDocument {
    DocumentAnnouncer announcer;
    DocumentSlot slot{announcer};
};

HeldDocument& Held() {
    static HeldDocument held;
    return held;
}

}  // namespace

void NoDocumentOpen() { qFatal("The open document was asked for while none is open"); }

Document& State() {
    if (Document* document = Held().slot.Open()) return *document;
    NoDocumentOpen();
}

Document* OpenState() { return Held().slot.Open(); }

DocumentAnnouncer& SessionAnnouncer() { return Held().announcer; }

Document& MakeDocument() { return Held().slot.Make(); }

void DropDocument() { Held().slot.Drop(); }
