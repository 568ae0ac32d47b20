#include "platform/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstdlib>

#include "platform/NativeName.h"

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
    QByteArray pattern = NativeName(QDir::tempPath() + u'/' + prefix + "XXXXXX");
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (IsValid()) RemoveTree(path_);
}

QString ScratchFolder::FilePath(const QString& name) const {
    return IsValid() ? Path() + u'/' + name : QString();
}

bool ScratchFolder::RemoveTree(const QByteArray& folder) {
    struct stat info {};
    if (lstat(folder.constData(), &info) != 0) return errno == ENOENT;
    return RemoveEntry(AT_FDCWD, folder.constData(), info);
}
