#pragma once

#include <sys/stat.h>

#include <QString>
#include <optional>

// One state of a file, cheap to take and compare: which file it is (device and inode), its size
// and the time of its last change of content, to the nanosecond. A file written in place,
// replaced by another under its name, or changed in size since has another stamp.
class FileStamp {
public:
    // The stamp of what the system told of an open file.
    static FileStamp Of(const struct stat& info);
    // The stamp of the regular file at `path`, links followed; none when no regular file is
    // there.
    static std::optional<FileStamp> At(const QString& path);

    bool operator==(const FileStamp&) const = default;

private:
    FileStamp() = default;

    dev_t device_ = 0;
    ino_t inode_ = 0;
    off_t size_ = 0;
    time_t modifiedSeconds_ = 0;
    long modifiedNanoseconds_ = 0;
};
