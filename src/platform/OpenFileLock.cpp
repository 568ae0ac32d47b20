#include "platform/OpenFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <utility>

#include "platform/NativeName.h"

namespace {

// The files this copy holds a lock on, by device and inode.
std::set<std::pair<dev_t, ino_t>>& LockedHere() {
    static std::set<std::pair<dev_t, ino_t>> held;
    return held;
}

}  // namespace

OpenFileLock::~OpenFileLock() { Release(); }

OpenFileLock::OpenFileLock(OpenFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

OpenFileLock& OpenFileLock::operator=(OpenFileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

OpenFileLock::Result OpenFileLock::Take(const QString& path) {
    Release();
    // Only a regular file is opened: a device at the name is never touched, a named pipe never
    // waited on. Opened for reading only: a user who may read the document may lock it.
    const QByteArray name = NativeName(path);
    struct stat at {};
    if (::stat(name.constData(), &at) != 0 || !S_ISREG(at.st_mode)) return Result::Unchecked;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Result::Unchecked;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != at.st_dev ||
        opened.st_ino != at.st_ino) {
        ::close(fd);
        return Result::Unchecked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::Held : Result::Unchecked;
    }
    fd_ = fd;
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    LockedHere().insert({device_, inode_});
    return Result::Taken;
}

void OpenFileLock::Release() {
    if (fd_ < 0) return;
    LockedHere().erase({device_, inode_});
    ::close(fd_);
    fd_ = -1;
}

bool OpenFileLock::HeldHere(const QString& path) {
    struct stat at {};
    return ::stat(NativeName(path).constData(), &at) == 0 &&
           LockedHere().count({at.st_dev, at.st_ino});
}

bool OpenFileLock::IsOn(const QString& path) const {
    struct stat at {};
    return fd_ >= 0 && ::stat(NativeName(path).constData(), &at) == 0 && at.st_dev == device_ &&
           at.st_ino == inode_;
}
