#pragma once

#include <QString>

#include "platform/Failure.h"
#include "platform/SystemPath.h"

class FileAccess;

// A lock file that tells every copy of the program on this computer, of any user, that one of
// them holds it: the file names its holder, and the holder keeps the system's lock on it
// (flock) while it runs, so a copy that ended without letting go (killed, crashed) leaves a lock
// nobody holds, which the next copy takes over. Nothing is ever waited for: what stands at the
// path is looked at before it is opened (a named pipe, a folder or a link there is no lock),
// and a lock held by another copy is answered at once. Whether its folder may be written is asked
// of the file access its holder hands it.
class LockFile {
public:
    enum class Result {
        Taken,       // this copy holds it now
        Held,        // another copy that runs holds it (HolderOf says which)
        NoLock,      // something that is no lock of this program is there (Kind says what)
        OtherHost,   // a lock of a copy on another computer, which cannot be checked from here
        CannotMake,  // the folder takes no lock file (read-only, missing): nothing is known
    };
    // What Take found, and, when the lock was not taken, the failure that says why in words;
    // after NoLock its Damage says what is there instead, in plain words ("a named pipe",
    // "a folder", ...).
    struct Attempt {
        Result result = Result::Taken;
        Failure failure;
        bool operator==(Result other) const { return result == other; }
    };
    // Who holds a lock, as its file says; empty parts where it does not say, and all empty when
    // the file names a copy of this computer that no longer runs: a copy that may not rewrite
    // another user's file it took over holds it without naming itself.
    struct Holder {
        QString host;
        QString user;
        SystemPath document;  // the whole path of the document the holder opened
    };

    LockFile() = default;
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock at `path` for `document`, making it only where `access` lets its folder be
    // written; never waits.
    Attempt Take(const FileAccess& access, const SystemPath& path, const SystemPath& document);
    // Lets go: the file goes, when it is still the one this copy holds. False when it stays
    // because its folder no longer lets this user remove it (asked of `access`). A lock dropped
    // without it goes as far as the system lets it.
    bool Release(const FileAccess& access);

    bool Held() const { return fd_ >= 0; }
    const SystemPath& Path() const { return path_; }
    // After Held or OtherHost: who holds it.
    const Holder& HolderOf() const { return holder_; }

    // This computer's name, as a lock names it.
    static QString ThisHost();
    // The user this copy runs as, as a lock names them.
    static QString ThisUser();
    // The user of the number `uid`, named as ThisUser names this one.
    static QString UserName(unsigned uid);
    // Whether process `pid` of this computer is known to have ended (a number no process can have
    // is not).
    static bool ProcessEnded(qint64 pid);

private:
    // Not taken, as `result` says (after NoLock, `kind` is what is there); `fd` is closed.
    Attempt Refuse(Result result, int fd, const QString& kind = QString(), int error = 0);
    // Release, asking `access` (none: the system alone) whether the file may go.
    bool LetGo(const FileAccess* access);

    SystemPath path_;
    int fd_ = -1;
    Holder holder_;
};
