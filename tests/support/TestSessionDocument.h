#pragma once

#include "model/Document.h"
#include "model/DocumentAnnouncer.h"

// The open document of a test program of the core (a test, a benchmark, a fuzz harness that
// links nothing of the shell), reached by the names the shell gives the program's session's
// (shell/SessionDocument.h, declared the same): the test program holds it itself, with no
// session, in a DocumentSlot with an announcer of its own, for its run. A program links one
// definition: this library's (vorn_test_session_document), or the shell's.

// The test program's open document: a program error when none is open.
[[noreturn]] void NoDocumentOpen();
Document& State();
// The same, or nullptr while none is open.
Document* OpenState();
// The announcer its documents tell, the test program's own.
DocumentAnnouncer& SessionAnnouncer();
// A fresh empty document becomes the open one and is announced as opened; one open before is
// torn down and destroyed first.
Document& MakeDocument();
// The open document is torn down while it is still the open one, destroyed and announced as
// closed; nothing when none is open.
void DropDocument();
