#pragma once

#include <QString>
#include <optional>

#include "document/DocumentLock.h"
#include "platform/FileStamp.h"
#include "platform/SessionServices.h"
#include "platform/SystemPath.h"

class Document;
class FileAccess;
class IOldArchiveImport;

// The command that takes a document's lock, for what its boxes say.
enum class LockPurpose { Open, Save };

// Which document is the session's open one, decided where a user's command enters (New, Open,
// Close, Save As, Import PID, the command line, the program's end): it closes the open document,
// makes the next one, shows the boxes of an open and holds the lock of the document open now.
// The document layer reads a file into the document it is handed and knows no session.
class SessionDocumentKeeper {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;

    // Closes the open document and opens `path`: ".qvf" and ".qvt" through ReadOpenedDocument,
    // ".vor" through the archive import it was handed. A template opened with asNew gets the path
    // <ProgramsDirectory>/New.qvt (the name the document takes): it has no file of its own yet, and
    // holds no name's lock: its program is kept under a name of this copy's own (FilesNamedAfter),
    // never beside the template nor under New.qvt's names, which other copies may hold. True
    // when the new document is open. An unknown extension ("Invalid file extention - ." + the
    // extension under "Abort File Open"), a document file that cannot be read or is not sound and
    // a document whose lock is refused are refused before anything is closed: the open document
    // stays as it was, with its lock; so is an archive that its import refuses before it reads
    // the members (one that cannot be unpacked, a header naming no document, a document named
    // that another copy holds or whose replacement the user refused). A failure after that (the
    // rest of the import, the program's support files) leaves no document open.
    static bool Open(const SystemPath& path, bool asNew);
    // The old-archive import Open hands a ".vor" file to, made by the program's session; with
    // none (nullptr, as before one is handed) such a file is an unknown extension.
    static void UseArchiveImport(IOldArchiveImport* archiveImport);
    // The one way a document is closed, whoever ends it (Close, Exit, a failed open or import,
    // the session's end): deletes the document's <doc>.bin and <doc>.dgn (FilesNamedAfter) that
    // this copy wrote or took over at the open, while they stay as it left them, tells the windows
    // to let go of it (the main window resets), tears it down (its data, then the document itself)
    // and lets go of its lock. Nothing when no document is open.
    static void Close();
    // A fresh empty document becomes the open one, in place of the one open before, which is
    // closed first (an import into no document).
    static Document& OpenEmpty();

    // Takes the lock of the document at `path` into `lock` (DocumentLock::Take, handed over what
    // the open document holds of it), never waiting. A document that another copy has open, or
    // one that shares its files, is refused with a box naming it under "Abort File Open" ("Abort
    // File Write" for a save); a lock file that cannot be checked is said with its path, and the
    // user chooses to go on (OK) or not. True when the command goes on; otherwise what the open
    // document held stays with it.
    static bool TakeLock(const SystemPath& path, LockPurpose purpose, DocumentLock* lock);
    // The open document, named `previousPath` before, was saved at `path`; with `newName`, under
    // the name that lock was taken for (Save As), which it holds from now on. Its lock follows
    // the file written, and the files kept for the old name go: the old name's lock is let go
    // only once they have, so that a copy opening the old name meanwhile keeps its own.
    static void Saved(const SystemPath& previousPath, const SystemPath& path,
                      DocumentLock* newName);
    // `lock` was taken for a name the open document did not take after all (a failed save): it
    // has what was handed over again, and the rest goes.
    static void GiveBackLock(DocumentLock lock);

    // Settles what copies that ended without closing (killed, ended by a signal) left of this
    // user's: the programs of their documents that had no file of their own yet, the programs
    // they kept in the cache folder, and the runtime lock files no running copy holds. A copy's
    // start does it; what a copy that still runs keeps stays.
    static void SettleLeftBehind();

    // The path the open document's program and listing are named after (<base>.bin,
    // <base>.dgn): its own file's; for a document made from a template that has no file yet, a
    // name in the user's runtime folder that only this copy uses. Empty when none is open.
    static SystemPath FilesNamedAfter();
    // Whether the open document's file at `path` no longer holds what this copy last read or
    // wrote there: another program wrote it since, in place or by putting another file under
    // its name. Its times alone changing is no change. False when the document has no file of
    // its own yet, or nothing is there now.
    static bool ChangedOnDisk(const SystemPath& path);

private:
    static SessionDocumentKeeper& Kept();
    // A file this copy wrote now stands at `path` (a save, an import): the lock follows it, and
    // it is the file as last written here.
    void FollowWrittenFile(const FileAccess& access, const SystemPath& path);

    DocumentLock lock_;  // the open document's
    IOldArchiveImport* archiveImport_ = nullptr;
    // The name of this copy's own that a document with no file of its own keeps its program
    // under; empty when the open document has a file.
    SystemPath noFileYet_;
    std::optional<FileStamp> stamp_;  // its file as last read or written here
};
