#include "stdfile/FileKind.h"

#include <sys/stat.h>

#include <cerrno>

namespace {
// Links that lead back to themselves: said as such by FileKindAt and FileKindInTheWay.
constexpr const char* kLoop = "a loop of links";
}  // namespace

const char* FileKindName(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no file";
}

std::string FileKindAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ELOOP ? kLoop : "no file";
    return S_ISREG(info.st_mode) ? std::string() : FileKindName(info.st_mode);
}

std::string FileKindInTheWay(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::string();
    if (!S_ISLNK(info.st_mode)) {
        return S_ISREG(info.st_mode) ? std::string() : FileKindName(info.st_mode);
    }
    // A link that leads back to itself leads nowhere too, but there is something to remove.
    if (::stat(path.c_str(), &info) != 0) return errno == ELOOP ? kLoop : "a link to nothing";
    if (S_ISREG(info.st_mode)) return std::string();
    return std::string("a link to ") + FileKindName(info.st_mode);
}
