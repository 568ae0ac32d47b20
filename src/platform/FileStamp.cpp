#include "platform/FileStamp.h"

#include "platform/NativeName.h"

FileStamp FileStamp::Of(const struct stat& info) {
    FileStamp stamp;
    stamp.device_ = info.st_dev;
    stamp.inode_ = info.st_ino;
    stamp.size_ = info.st_size;
    stamp.modifiedSeconds_ = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = info.st_mtim.tv_nsec;
    return stamp;
}

std::optional<FileStamp> FileStamp::At(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(NativeName(path).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return Of(info);
}
