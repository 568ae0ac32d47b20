/*
 * Takes an exclusive, non-blocking flock on a regular document file and records each lock taken in
 * one process-wide set of device and inode pairs, so the same file is recognised under any name.
 * Take checks the path with stat, opens it read-only and checks that the opened descriptor is
 * still that file before it locks. Each failure comes back as an Attempt whose Failure names the
 * path. Release, the destructor and move assignment drop both the descriptor and its entry in the
 * set. HeldHere and IsOn compare a path's device and inode with the set or with this lock's own.
 */
#include "platform/OpenFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <utility>

#include "platform/FileAccess.h"
#include "stdfile/FileKind.h"

namespace {

// The files this copy holds a lock on, by device and inode.
std::set<std::pair<dev_t, ino_t>>& LockedHere() {
    // A function-local static built on first use and shared by every OpenFileLock of the process,
    // so HeldHere answers for a hard link or any other name of a locked file.
    static std::set<std::pair<dev_t, ino_t>> held;
    return held;
}

// The lock was not taken: `result` says how, `cause` why, as the user reads it.
OpenFileLock::Attempt NotTaken(OpenFileLock::Result result, const SystemPath& path,
                               const QString& cause) {
    // Held carries no cause, since another copy holding the file says it all; the other results
    // add why nothing could be learned.
    if (result == OpenFileLock::Result::Held) {
        return {result,
                Failure::Said(
                    QStringLiteral("%1 is open in another copy of the program").arg(path.Shown()))};
    }
    return {result,
            Failure::Said(
                QStringLiteral("Whether %1 is open in another copy of the program cannot be told")
                    .arg(path.Shown()))
                .Because(cause)};
}

}  // namespace

OpenFileLock::~OpenFileLock() { Release(); }

// The source is left with fd -1, so its destructor releases nothing and the set entry now belongs
// to this object.
OpenFileLock::OpenFileLock(OpenFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

OpenFileLock& OpenFileLock::operator=(OpenFileLock&& other) noexcept {
    if (this != &other) {
        // This object's own lock, both its descriptor and its set entry, goes first; the self
        // check keeps a self-move from closing the descriptor it would keep.
        Release();
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

OpenFileLock::Attempt OpenFileLock::Take(const SystemPath& path) {
    // Any lock held before is dropped first, so a failed Take leaves the object holding nothing.
    Release();
    constexpr FileAccess::Mode kRead = FileAccess::Mode::Read;
    // Only a regular file is opened: a device at the name is never touched, a named pipe never
    // waited on. Opened for reading only: a user who may read the document may lock it.
    struct stat at {};
    // stat follows links, so a symbolic link is judged by the file it leads to.
    if (::stat(path.c_str(), &at) != 0) {
        return NotTaken(Result::Unchecked, path, FileAccess::Reason(errno, kRead));
    }
    if (!S_ISREG(at.st_mode)) {
        return NotTaken(Result::Unchecked, path,
                        QStringLiteral("it is %1").arg(QLatin1String(FileKindName(at.st_mode))));
    }
    // O_NONBLOCK keeps open from waiting on something swapped in after the stat, and O_CLOEXEC
    // keeps the descriptor, and with it the lock, out of programs run later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return NotTaken(Result::Unchecked, path, FileAccess::Reason(errno, kRead));
    struct stat opened {};
    // stat and open are two separate steps, so the opened descriptor's device and inode must match
    // the checked file's, or something put at the name in between would be locked.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != at.st_dev ||
        opened.st_ino != at.st_ino) {
        ::close(fd);
        return NotTaken(Result::Unchecked, path,
                        QStringLiteral("another file took its place while it was opened"));
    }
    // LOCK_NB makes flock fail at once instead of waiting when another open file holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may change it.
        const int error = errno;
        ::close(fd);
        // Only EWOULDBLOCK means another holder; any other error leaves the answer unknown.
        if (error == EWOULDBLOCK) return NotTaken(Result::Held, path, QString());
        return NotTaken(Result::Unchecked, path,
                        QStringLiteral("its disk keeps no lock on files (%1)")
                            .arg(FileAccess::Reason(error, kRead)));
    }
    fd_ = fd;
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    // Recorded under the opened descriptor's identity, the same pair that Release erases.
    LockedHere().insert({device_, inode_});
    return Attempt{};
}

void OpenFileLock::Release() {
    // Nothing is held (default, moved from, or already released), so a repeated Release does
    // nothing.
    if (fd_ < 0) return;
    LockedHere().erase({device_, inode_});
    ::close(fd_);
    fd_ = -1;
}

bool OpenFileLock::HeldHere(const SystemPath& path) {
    struct stat at {};
    // A path that cannot be stat'ed counts as not held here.
    return ::stat(path.c_str(), &at) == 0 && LockedHere().count({at.st_dev, at.st_ino});
}

bool OpenFileLock::IsOn(const SystemPath& path) const {
    struct stat at {};
    // A file replaced at the path since Take has another inode, so the answer is false.
    return fd_ >= 0 && ::stat(path.c_str(), &at) == 0 && at.st_dev == device_ &&
           at.st_ino == inode_;
}
