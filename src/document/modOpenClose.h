#pragma once

#include <QString>

class DocumentLock;

// Bringing a document into the program and taking it out again.

// Closes the open document and opens `path`: ".qvf" and ".qvt" through ReadDocument, ".vor"
// through the old-archive import. A template opened with asNew gets the path
// <ProgramsDirectory>/New.qvt (written back into `path`): it has no file of its own yet. True
// when the new document is open. An unknown extension ("Invalid file extention - ." + the
// extension under "Abort File Open") and a document file that cannot be read or is not sound
// are refused before anything is closed: the open document stays as it was. A failure after
// that (the import, the program's support files) leaves no document open.
bool OpenDocument(QString& path, bool asNew);

// The one way a document is closed, whoever ends it (Close, Exit, a failed open or import, the
// session's end): deletes the document's <doc>.bin and <doc>.dgn when it has a file, tells the
// windows to let go of it (the main window resets) and tears the document down (its data, then
// the document itself). Nothing when no document is open.
void CloseDocument();

// True when the document still needs a name of its own: extension "QVT" or "~VT", or the base
// name "NEW", in any letter case.
bool IsNewOrTemplate(const QString& path);

// True when `path` names an old archive of the DOS edition (extension "VOR", any letter case),
// which OpenDocument imports.
bool IsOldArchive(const QString& path);

// The command that takes a document's lock, for what its boxes say.
enum class LockPurpose { Open, Save };

// Takes the lock of the document at `path` into `lock` (DocumentLock::Take), never waiting. A
// document that another copy has open, or one that shares its files, is refused with a box
// naming it under "Abort File Open" ("Abort File Write" for a save); a lock file that cannot be
// checked is said with its path, and the user chooses to go on (OK) or not. True when the
// command goes on; otherwise what the session's document held stays with it.
bool TakeDocumentLock(const QString& path, LockPurpose purpose, DocumentLock* lock);
