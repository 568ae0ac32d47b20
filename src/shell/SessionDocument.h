#pragma once

#include "model/Document.h"
#include "model/DocumentAnnouncer.h"

// The program's session's open document, made, answered and ended by the shell, where a user's
// command enters; the shell hands it to what it calls. The session's root holds its slot
// (DocumentSlot) as its lead object, which goes first when the session closes, and its announcer
// in its bag. A test program of the core holds its own (tests/support/TestSessionDocument.h),
// declared the same: a program links one of the two.

// The session's open document. A program error when none is open: what may run with none open
// asks for it with OpenState below first.
[[noreturn]] void NoDocumentOpen();
Document& State();
// The same, or nullptr while none is open (or no session is).
Document* OpenState();
// The announcer the session's documents tell, kept in the session's bag with the model's objects
// (made on first use; it outlives the table-window registry that follows it): each document
// MakeDocument makes, and what happens between them (the shell's open closing one and making the
// next) as one change.
DocumentAnnouncer& SessionAnnouncer();
// A fresh empty document becomes the session's open one and is announced as opened; one open
// before is destroyed first (the caller closes it before it makes another).
Document& MakeDocument();
// The open document is destroyed (its data torn down first, DestroyAllNetlists, while it is still
// the open one) and announced as closed; nothing when none is open. The program reaches it only
// through the document's close (SessionDocumentKeeper::Close), which tells the windows first
// (DocumentAnnouncer::AnnounceClosing); a session that ends with a document open tears it down
// the same way.
void DropDocument();
