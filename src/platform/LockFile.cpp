#include "platform/LockFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QSysInfo>
#include <cerrno>
#include <utility>

#include "platform/FileAccess.h"
#include "stdfile/FileKind.h"

namespace {

// The first line of every lock this program writes.
constexpr char kMark[] = "VORN-QEX document lock";
// A lock file is a few short lines: anything larger is no lock of ours.
constexpr qint64 kMaxBytes = 8192;
const QString kNotOurs = QStringLiteral("a file that is no lock of this program");

constexpr int kNoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` still names the file open at `fd`: another copy may have let go of it (and
// removed it) or made a new one between the look and the lock.
bool StillAt(const SystemPath& name, int fd) {
    struct stat at {
    }, opened{};
    return ::lstat(name.c_str(), &at) == 0 && ::fstat(fd, &opened) == 0 && SameFile(at, opened);
}

}  // namespace

QString LockFile::ThisUser() { return UserName(::geteuid()); }

QString LockFile::UserName(unsigned uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid_t(uid), &entry, buffer, sizeof buffer, &found) == 0 && found) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(uid);
}

namespace {

// What the file at `fd` says; `ours` false when it is not a lock this program wrote. An empty
// file is one whose writer ended before it wrote: ours, naming nobody.
LockFile::Holder ReadHolder(int fd, bool* ours) {
    QByteArray text(kMaxBytes, '\0');
    qint64 size = 0;
    while (size < kMaxBytes) {
        const ssize_t n = ::pread(fd, text.data() + size, std::size_t(kMaxBytes - size), size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += n;
    }
    text.truncate(size);
    LockFile::Holder holder;
    const QList<QByteArray> lines = text.split('\n');
    *ours = size == 0 || lines.first() == kMark;
    if (!*ours) return holder;
    qint64 pid = 0;
    for (const QByteArray& line : lines) {
        if (line.startsWith("pid=")) pid = line.mid(4).toLongLong();
        if (line.startsWith("host=")) holder.host = QString::fromUtf8(line.mid(5));
        if (line.startsWith("user=")) holder.user = QString::fromUtf8(line.mid(5));
        if (line.startsWith("document=")) holder.document = SystemPath::FromNative(line.mid(9));
    }
    // The note of a copy of this computer that ended is no longer its holder's.
    const bool here = holder.host.isEmpty() || holder.host == LockFile::ThisHost();
    if (here && pid > 0 && LockFile::ProcessEnded(pid)) return LockFile::Holder();
    return holder;
}

bool WriteNote(int fd, const SystemPath& document) {
    QByteArray note = QByteArray(kMark) + '\n';
    note += "pid=" + QByteArray::number(qint64(::getpid())) + '\n';
    note += "host=" + LockFile::ThisHost().toUtf8() + '\n';
    note += "user=" + LockFile::ThisUser().toUtf8() + '\n';
    // A name holding a line break would end the note early: the holder is then unnamed.
    const QByteArray& name = document.Native();
    if (!name.contains('\n')) note += "document=" + name + '\n';
    if (::ftruncate(fd, 0) != 0) return false;
    qint64 written = 0;
    while (written < note.size()) {
        const ssize_t n =
            ::pwrite(fd, note.constData() + written, std::size_t(note.size() - written), written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

}  // namespace

LockFile::~LockFile() { LetGo(nullptr); }

LockFile::LockFile(LockFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      holder_(std::move(other.holder_)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        LetGo(nullptr);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        holder_ = std::move(other.holder_);
    }
    return *this;
}

bool LockFile::ProcessEnded(qint64 pid) {
    if (pid <= 0 || pid != qint64(pid_t(pid))) return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QString LockFile::ThisHost() { return QSysInfo::machineHostName(); }

LockFile::Attempt LockFile::Refuse(Result result, int fd, const QString& kind, int error) {
    if (fd >= 0) ::close(fd);
    const QString shown = path_.Shown();
    Failure failure;
    switch (result) {
        case Result::Taken:
            return Attempt{};
        case Result::Held:
            failure = Failure::Said(
                QStringLiteral("The lock file %1 is held by another copy of the program")
                    .arg(shown));
            break;
        case Result::NoLock:
            failure =
                Failure::Said(QStringLiteral("Whether the document is open in another copy "
                                             "of the program cannot be told"))
                    .Because(QStringLiteral("%1, where its lock belongs, is %2").arg(shown, kind))
                    .Damaged(kind);
            break;
        case Result::OtherHost:
            failure = Failure::Said(QStringLiteral("The lock file %1 is held on the computer %2, "
                                                   "which cannot be checked from here")
                                        .arg(shown, holder_.host));
            break;
        case Result::CannotMake:
            failure = Failure::Said(QStringLiteral("No lock file can be made at %1").arg(shown))
                          .Because(error ? FileAccess::FolderReason(error, FileAccess::Mode::Write)
                                         : QStringLiteral("other copies kept changing it"));
            break;
    }
    return Attempt{result, std::move(failure)};
}

LockFile::Attempt LockFile::Take(const FileAccess& access, const SystemPath& path,
                                 const SystemPath& document) {
    Release(access);
    path_ = path;
    holder_ = Holder();
    const SystemPath& name = path_;
    // A few rounds at most: each one follows another copy that let go or took over meanwhile.
    for (int round = 0; round < 8; ++round) {
        struct stat at {};
        if (::lstat(name.c_str(), &at) != 0) {
            if (errno != ENOENT) return Refuse(Result::CannotMake, -1, QString(), errno);
            if (const int denied =
                    access.Denied(path.Absolute().Parent(), FileAccess::Mode::Write)) {
                return Refuse(Result::CannotMake, -1, QString(), denied);
            }
            const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | kNoFollow, 0644);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return Refuse(Result::CannotMake, -1, QString(), errno);
            }
            // Every user who may open the document may see who has it open.
            (void)::fchmod(fd, 0644);
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                // Another copy found the new file first and holds it.
                bool ours = true;
                holder_ = ReadHolder(fd, &ours);
                return Refuse(Result::Held, fd);
            }
            if (!StillAt(name, fd)) {
                ::close(fd);
                continue;
            }
            (void)WriteNote(fd, document);
            fd_ = fd;
            return Attempt{};
        }
        if (!S_ISREG(at.st_mode)) {
            return Refuse(Result::NoLock, -1, QString::fromLatin1(FileKindName(at.st_mode)));
        }
        if (at.st_size > kMaxBytes) return Refuse(Result::NoLock, -1, kNotOurs);
        // Another user's lock may be read, not written.
        bool writable = true;
        int fd = ::open(name.c_str(), O_RDWR | kNoFollow);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            writable = false;
            fd = ::open(name.c_str(), O_RDONLY | kNoFollow);
        }
        if (fd < 0) {
            if (errno == ENOENT) continue;
            if (errno == ELOOP) {
                return Refuse(Result::NoLock, -1, QString::fromLatin1(FileKindName(S_IFLNK)));
            }
            return Refuse(Result::NoLock, -1, QStringLiteral("a file this user may not read"));
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !SameFile(at, opened)) {
            ::close(fd);
            continue;
        }
        bool ours = true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            holder_ = ReadHolder(fd, &ours);
            if (error == EWOULDBLOCK) return Refuse(Result::Held, fd);
            return Refuse(Result::NoLock, fd,
                          QStringLiteral("a file whose lock the system cannot check"));
        }
        if (!StillAt(name, fd)) {
            ::close(fd);
            continue;
        }
        holder_ = ReadHolder(fd, &ours);
        if (!ours) return Refuse(Result::NoLock, fd, kNotOurs);
        // A copy on another computer may hold it there where this one cannot see.
        if (!holder_.host.isEmpty() && holder_.host != ThisHost()) {
            return Refuse(Result::OtherHost, fd);
        }
        // Its holder ended without letting go: the lock is taken over, made anew where another
        // user's file may not be written.
        if (!writable) {
            if (::unlink(name.c_str()) == 0 || errno == ENOENT) {
                ::close(fd);
                continue;
            }
            // Another user's file this one may not remove (a shared folder with the sticky bit,
            // a read-only one) stays, naming the copy that left it: the system's lock on it, held
            // through this reading open, keeps every other copy out all the same.
            holder_ = Holder();
            fd_ = fd;
            return Attempt{};
        }
        holder_ = Holder();
        (void)WriteNote(fd, document);
        fd_ = fd;
        return Attempt{};
    }
    return Refuse(Result::CannotMake, -1);
}

bool LockFile::Release(const FileAccess& access) { return LetGo(&access); }

bool LockFile::LetGo(const FileAccess* access) {
    if (fd_ < 0) return true;
    // Removed while still held, so that no copy takes a file that is going.
    bool removed = true;
    if (StillAt(path_, fd_)) {
        removed = !(access && access->Denied(path_.Absolute().Parent(), FileAccess::Mode::Write)) &&
                  ::unlink(path_.c_str()) == 0;
    }
    ::close(fd_);
    fd_ = -1;
    return removed;
}
