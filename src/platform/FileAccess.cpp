#include "platform/FileAccess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SystemPath.h"

int FileAccess::Denied(const SystemPath& path, Mode mode) const {
    const SystemPath whole = path.Absolute();
    if (SystemPath(whole.FileName()).Native().size() > NAME_MAX) return ENAMETOOLONG;
    const QByteArray& native = whole.Native();
    struct stat kind {};
    const bool exists = ::stat(native.constData(), &kind) == 0;
    // A file still to be made needs its folder.
    if (mode == Mode::Write && !exists) return Denied(whole.Parent(), mode);
    int wanted = mode == Mode::Read ? R_OK : W_OK;
    if (exists && S_ISDIR(kind.st_mode)) wanted |= X_OK;
    if (::access(native.constData(), wanted) != 0) return errno;
    // A file whose owner took away its own write permission counts as locked, also for a user
    // whom the system would let through.
    if (mode == Mode::Write && exists && S_ISREG(kind.st_mode) && !(kind.st_mode & S_IWUSR)) {
        return EACCES;
    }
    // A file is written by replacing it, which a folder with the sticky bit (a shared folder, as
    // /tmp) allows only the owner of the file or of the folder.
    if (mode == Mode::Write && exists && !S_ISDIR(kind.st_mode)) {
        struct stat folder {};
        const uid_t user = ::geteuid();
        if (user != 0 && kind.st_uid != user && ::stat(whole.Parent().c_str(), &folder) == 0 &&
            (folder.st_mode & S_ISVTX) && folder.st_uid != user) {
            return EPERM;
        }
    }
    return 0;
}

FileAccess::Ownership FileAccess::OwnershipOf(const SystemPath& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Ownership{errno};
    return Ownership{0, uint(info.st_uid), uint(info.st_mode & 07777)};
}

template <>
const FileAccess& CurrentService<const FileAccess>::StandIn() {
    return SessionServices::Current().Own<FileAccess>();
}

QString FileAccess::Reason(int error, Mode mode) {
    switch (error) {
        case 0:
            return QString();
        case EACCES:
            return mode == Mode::Read ? QStringLiteral("you are not allowed to read it")
                                      : QStringLiteral("it is read-only for you");
        case EPERM:
            // Writable, but not to be replaced: another user's file in a shared folder that
            // lets only owners replace files, or a file nobody may change.
            return mode == Mode::Read ? QStringLiteral("you are not allowed to read it")
                                      : QStringLiteral("you are not allowed to replace it");
        case EROFS:
            return QStringLiteral("it is on a read-only disk");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("the disk is full");
        case ENAMETOOLONG:
        case EILSEQ:
        case EINVAL:
            return QStringLiteral("the name is not allowed");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("it does not exist");
        case EISDIR:
            return QStringLiteral("it is a folder");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString FileAccess::FolderReason(int error, Mode mode) {
    QString reason = Reason(error, mode);
    if (reason.startsWith(QLatin1String("it "))) reason.replace(0, 2, QStringLiteral("its folder"));
    return reason;
}
