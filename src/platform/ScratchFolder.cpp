#include "platform/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Calls visit(folderFd, name, info) for each entry of the open folder `folderFd` (closed here),
// its information taken without following a link. False when the folder could not be read, an
// entry could not be looked at, or a visit answered false.
template <class Visit>
bool ForEachEntry(int folderFd, Visit visit) {
    DIR* dir = fdopendir(folderFd);
    if (!dir) {
        close(folderFd);
        return false;
    }
    bool all = true;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        struct stat info {};
        if (fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !visit(dirfd(dir), name, info)) {
            all = false;
        }
    }
    closedir(dir);
    return all;
}

// Removes the entry `name` of the open folder `folderFd`, a folder with all it holds.
bool RemoveEntry(int folderFd, const char* name, const struct stat& info) {
    if (!S_ISDIR(info.st_mode)) return unlinkat(folderFd, name, 0) == 0;
    // A folder without rights for its owner is opened after giving them back.
    fchmodat(folderFd, name, S_IRWXU, 0);
    const int child = openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    const bool emptied = child >= 0 && ForEachEntry(child, RemoveEntry);
    return unlinkat(folderFd, name, AT_REMOVEDIR) == 0 && emptied;
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& prefix) {
    const QByteArray pattern =
        SystemPath(QDir::tempPath()).Join(prefix + QStringLiteral("XXXXXX")).Native();
    for (int attempt = 0; attempt < 100 && path_.IsEmpty(); ++attempt) {
        QByteArray made = pattern;
        if (!mkdtemp(made.data())) return;
        const int held = open(made.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        // Held before a settler could hold it; one that removed it in between leaves no link.
        if (held >= 0 && flock(held, LOCK_EX | LOCK_NB) == 0 && fstat(held, &info) == 0 &&
            info.st_nlink > 0) {
            path_ = SystemPath::FromNative(made);
            held_ = held;
        } else if (held >= 0) {
            close(held);
        }
    }
}

ScratchFolder::~ScratchFolder() {
    if (IsValid()) RemoveTree(path_);
    if (held_ >= 0) close(held_);
}

SystemPath ScratchFolder::FilePath(const QString& name) const {
    return IsValid() ? path_.Join(name) : SystemPath();
}

bool ScratchFolder::RemoveTree(const SystemPath& folder) {
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) return errno == ENOENT;
    return RemoveEntry(AT_FDCWD, folder.c_str(), info);
}

void ScratchFolder::RemoveLeftBehind(const QString& prefix) {
    const SystemPath folder(QDir::tempPath());
    const QByteArray start = SystemPath(prefix).Native();
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    ForEachEntry(folderFd, [&start](int within, const char* name, const struct stat& info) {
        // The maker's own folders only: <prefix> and six letters.
        if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
            std::strncmp(name, start.constData(), std::size_t(start.size())) != 0 ||
            std::strlen(name) != std::size_t(start.size()) + 6) {
            return true;
        }
        const int held = openat(within, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (held < 0) return true;
        // Removed while held, so that no other copy settles it at the same time.
        if (flock(held, LOCK_EX | LOCK_NB) == 0) RemoveEntry(within, name, info);
        close(held);
        return true;
    });
}
