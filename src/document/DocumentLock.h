#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/LockFile.h"
#include "platform/OpenFileLock.h"
#include "platform/SystemPath.h"

class FileAccess;
struct SystemFolders;

// Tells every copy of the program that can reach a document's folder, of any login or user, that
// the document is open in one. What a lock guards is what a second copy could touch: the
// document and every file named after it (<folder>/<base>.*: the program, the listing), whatever
// letter case its extension has and through whatever link the folder is reached, and the
// document's file itself, under any name a hard link gives it. It is kept in lock files
// (LockFile): one beside the document, seen by every user of the folder, and in the user's
// runtime folder (the program's there, SystemFolders::runtime, as the caller hands it), which
// holds where the document's folder takes none (read-only). A copy that ended without letting go
// leaves locks nobody holds: the next open takes them over. Whoever holds the session's document
// holds its lock, until the document is closed, and hands it the file access that says where a
// lock file may be made and removed. The lock on the document's file
// guards the names beside it too: a document beside it that shares its files (the same base name,
// another document extension) is refused while another copy holds that lock, whatever lock files
// are or are not beside them.
class DocumentLock {
public:
    enum class Outcome {
        Taken,          // this copy holds the lock now
        HeldElsewhere,  // another copy that runs has the document, or one sharing its files, open
        Unchecked,      // a lock file could not be checked (no lock there, or another computer's):
                        // the rest is taken; the caller asks whether to go on
        Unavailable,    // no lock could be made at all: nothing is known
    };

    DocumentLock();
    ~DocumentLock();
    DocumentLock(DocumentLock&&) noexcept;
    DocumentLock& operator=(DocumentLock&&) noexcept;

    // Takes the lock of the document at `path`, making lock files where `access` allows it; never
    // waits. What `held` (the lock of the session's document) holds of it already is handed over
    // to the new holder. Held elsewhere, nothing is taken.
    static DocumentLock Take(const FileAccess& access, const SystemFolders& folders,
                             const SystemPath& path, Outcome* outcome, DocumentLock& held);
    // `taken` was taken from this lock for a name the document did not take after all (a failed
    // save): what was handed over comes back to this, and the rest goes.
    void TakeBack(DocumentLock taken);
    // A save put a new file in the place of the document at `path`: this lock follows that file,
    // so that a name linked to it later meets the lock, and lets go of the old one, which is no
    // longer the document. Held elsewhere (another copy opened a link to the new file meanwhile),
    // the lock stays as it was.
    void FollowSavedFile(const FileAccess& access, const SystemFolders& folders,
                         const SystemPath& path);

    // Lets go of the whole lock now: the lock files that stay because their folder no longer lets
    // this user remove them (a folder that turned read-only, as `access` says), by path. A stale
    // lock file is taken over by the next copy that opens the document.
    QList<SystemPath> Release(const FileAccess& access);

    // Lets go of the locks that copies which ended without letting go (killed, ended by a signal)
    // left: this user's runtime lock files (in `folders`), and, with `folder`, the lock files
    // beside documents there (one of a name a Save As never wrote included), where no running copy
    // holds them and `access` lets them go. A lock another copy holds, another computer's, a file
    // that is no lock of this program and one this user may not remove stay.
    static void SettleLeftBehind(const FileAccess& access, const SystemFolders& folders,
                                 const SystemPath& folder = SystemPath());

    // After HeldElsewhere or Unchecked: what was found, naming the document at `path` and the
    // file in the way, with what the user can do. `verb` is what the command does ("open").
    QString RefusalText(const SystemPath& path, const QString& verb) const;

private:
    // What a lock file stands for.
    enum class Key { Files, Identity };
    struct Part {
        LockFile file;
        bool handedOver = false;  // the lock it was taken from held it before
    };
    struct Wanted {
        SystemPath lockPath;
        Key key;
    };
    static std::vector<Wanted> LocksOf(const SystemFolders& folders, const SystemPath& path);
    // Moves the part of `held` at `lockPath` into this lock; false when `held` has none there.
    bool TakeOver(DocumentLock& held, const SystemPath& lockPath);
    void Refused(const LockFile& file, const LockFile::Attempt& attempt, Key key);

    std::vector<Part> parts_;
    // The document's file itself, locked as well: a copy of another login or user that reaches it
    // under another name (a hard link) sees no lock file of this one, but meets this.
    OpenFileLock file_;
    bool fileHandedOver_ = false;
    // What was found in the way.
    LockFile::Result refusal_ = LockFile::Result::Taken;
    Key refusedKey_ = Key::Files;
    SystemPath refusedPath_;
    LockFile::Holder holder_;
    QString kind_;
};
