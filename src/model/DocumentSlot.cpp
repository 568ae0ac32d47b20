/*
 * Owns the open document and ends it in one fixed order. Its netlists are torn down while Open()
 * still answers the document, and only then is the document deleted. ending_ blocks re-entry
 * during teardown, and Make builds the next document before ending the old one.
 */
#include "model/DocumentSlot.h"

#include <QtGlobal>
#include <utility>

#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"

DocumentSlot::DocumentSlot(DocumentAnnouncer& announcer) : announcer_(announcer) {}

DocumentSlot::~DocumentSlot() { End(); }

Document& DocumentSlot::Make() {
    if (ending_) qFatal("The open document was made while the one before was torn down");
    // Built before End, so if construction throws, the old document is still open.
    auto next = std::make_unique<Document>(announcer_);
    End();
    document_ = std::move(next);
    announcer_.Announce(DocumentChange::Opened);
    return *document_;
}

void DocumentSlot::Drop() {
    if (!document_) return;
    End();
    announcer_.Announce(DocumentChange::Closed);
}

void DocumentSlot::End() {
    // A call made again from inside the teardown returns at once.
    if (!document_ || ending_) return;
    ending_ = true;
    // Answers Open() while it goes, to the last.
    DestroyAllNetlists(*document_);
    // Deleting through get() and only then releasing keeps document_ set during the destructor, so
    // Open() answers the document to the last.
    std::default_delete<Document>()(document_.get());
    (void)document_.release();
    ending_ = false;
}
