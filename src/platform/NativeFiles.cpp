/*
 * Answers questions about the file system with POSIX calls on a path's raw bytes instead of Qt's
 * classes, so names that are not UTF-8 still work. Most queries stat the path, following links,
 * and give false, -1 or nothing when the path is empty or the call fails. FolderEntries lists a
 * folder and decodes each name byte for byte through NameFromNative, and NameForShown walks those
 * listings to recover an exact name from a Qt display string.
 */
#include "platform/NativeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/NativeName.h"
#include "platform/SystemPath.h"

namespace {

bool StatAt(const SystemPath& path, struct stat& info) {
    // An empty path fails at once instead of asking the system about the empty name.
    return !path.IsEmpty() && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool PathExists(const SystemPath& path) {
    struct stat info {};
    return StatAt(path, info);
}

bool IsFileAt(const SystemPath& path) {
    struct stat info {};
    return StatAt(path, info) && S_ISREG(info.st_mode);
}

bool IsFolderAt(const SystemPath& path) {
    struct stat info {};
    return StatAt(path, info) && S_ISDIR(info.st_mode);
}

bool IsLinkAt(const SystemPath& path) {
    struct stat info {};
    // lstat looks at the link itself rather than its target, so a link to nothing still counts.
    return !path.IsEmpty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

qint64 FileSizeAt(const SystemPath& path) {
    struct stat info {};
    return StatAt(path, info) && S_ISREG(info.st_mode) ? qint64(info.st_size) : -1;
}

std::optional<FileFacts> FactsAt(const SystemPath& path) {
    struct statx info {};
    if (path.IsEmpty() ||
        ::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    const auto time = [](const struct statx_timestamp& at) {
        // Seconds plus nanoseconds cut to milliseconds: 5 s and 999999999 ns give 5999 ms.
        return QDateTime::fromMSecsSinceEpoch(qint64(at.tv_sec) * 1000 + at.tv_nsec / 1000000);
    };
    FileFacts facts;
    facts.size = qint64(info.stx_size);
    if (info.stx_mask & STATX_BTIME) facts.born = time(info.stx_btime);
    facts.statusChanged = time(info.stx_ctime);
    facts.read = time(info.stx_atime);
    facts.modified = time(info.stx_mtime);
    return facts;
}

bool IsReadableFolder(const SystemPath& path) {
    // Listing needs read permission and entering needs search (execute) permission, so both are
    // asked.
    return IsFolderAt(path) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

// A link is resolved to the file it reaches, so a write replaces that file and the link stays as
// it is.
SystemPath ReplacedFile(const SystemPath& path) { return IsLinkAt(path) ? path.Canonical() : path; }

bool MakeFolderPath(const SystemPath& path) {
    // The system's name would end at a NUL: a folder would be made under a shorter name.
    if (path.IsEmpty() || path.Native().contains('\0')) return false;
    if (IsFolderAt(path)) return true;
    const SystemPath clean = path.Cleaned();
    // Each missing parent is made first, recursing until a folder that exists or a path with no
    // slash.
    if (clean.Native().contains('/') && !MakeFolderPath(clean.Parent())) return false;
    // The 0777 mode is narrowed by the process umask.
    if (::mkdir(clean.c_str(), 0777) == 0) return true;
    // Made meanwhile by someone else is made all the same.
    return errno == EEXIST && IsFolderAt(clean);
}

bool RemoveFileAt(const SystemPath& path) { return !path.IsEmpty() && ::unlink(path.c_str()) == 0; }

SystemPath CurrentFolder(int* error) {
    char folder[PATH_MAX + 1];
    // getcwd fails when the name does not fit the buffer, which gives an empty path here with its
    // error number.
    if (::getcwd(folder, sizeof folder) == nullptr) {
        if (error) *error = errno;
        return SystemPath();
    }
    return SystemPath::FromNative(QByteArray(folder));
}

qint64 FreeBytesAt(const SystemPath& path) {
    struct statvfs disk {};
    if (path.IsEmpty() || ::statvfs(path.c_str(), &disk) != 0) return -1;
    // Blocks free to an unprivileged user times the fragment size: 1000 blocks of 4096 bytes give
    // 4096000.
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

QStringList FolderEntries(const SystemPath& folder, EntryKinds kinds) {
    QStringList names;
    // An empty folder means the working folder.
    const SystemPath listed = folder.IsEmpty() ? SystemPath::FromNative(".") : folder;
    // Opened as a descriptor so that fstatat below resolves entries against this same folder;
    // fdopendir takes the descriptor over and closedir closes it, and only a failed fdopendir
    // needs the close by hand.
    const int fd = ::open(listed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        if (kinds != EntryKinds::Everything) {
            // The kind of what a link leads to counts, as it does for the user.
            struct stat info {};
            // An entry whose target cannot be read, such as a link to nothing, is left out
            // whenever a kind is asked for.
            if (::fstatat(fd, entry->d_name, &info, 0) != 0) continue;
            // Files means anything that is not a folder, so pipes and devices are listed with the
            // files.
            if (kinds == EntryKinds::Folders ? !S_ISDIR(info.st_mode) : S_ISDIR(info.st_mode)) {
                continue;
            }
        }
        names.append(NameFromNative(name));
    }
    ::closedir(listing);
    // Sorted by text, since the system gives entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

SystemPath NameForShown(const QString& shown) {
    // Only an absolute path holding a replacement character needs the walk; any other is taken as
    // written.
    if (!shown.contains(QChar(QChar::ReplacementCharacter)) || !shown.startsWith(u'/')) {
        return SystemPath(shown);
    }
    QString found;
    // Empty parts are skipped, so doubled slashes collapse in the result.
    for (const QString& part : shown.split(u'/', Qt::SkipEmptyParts)) {
        QString name = part;
        if (part.contains(QChar(QChar::ReplacementCharacter))) {
            const QStringList entries =
                FolderEntries(SystemPath(found.isEmpty() ? QStringLiteral("/") : found));
            QStringList readSo;
            for (const QString& entry : entries) {
                if (ShownName(entry) == part) readSo.append(entry);
            }
            // A name still to be made, or one that cannot be told apart, stays as shown.
            if (readSo.size() == 1) name = readSo.first();
        }
        found += u'/' + name;
    }
    // A shown path of slashes alone has no parts and comes back as given.
    return SystemPath(found.isEmpty() ? shown : found);
}

SystemPath QtNameableFolder(const SystemPath& path) {
    QString folder = path.Text();
    // Parts are dropped from the end one at a time: for /a/b/c where only b holds a foreign byte,
    // c goes, then b, leaving /a.
    while (HasForeignBytes(folder)) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        // A slash at the start or none at all leaves only the root.
        if (slash <= 0) return SystemPath::FromNative("/");
        folder.truncate(slash);
    }
    return SystemPath(folder);
}
