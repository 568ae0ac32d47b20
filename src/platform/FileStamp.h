#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/SystemPath.h"

// One state of a file, cheap to take and compare: which file it is (device and inode), its size
// and the time of its last change of content, to the nanosecond; and, where the file's bytes
// were read whole, a digest of them. A file written in place, replaced by another under its name,
// or changed in size since has another stamp; whether it holds other bytes the digest tells.
class FileStamp {
public:
    // The stamp of what the system told of an open file, with the digest of its bytes when they
    // were all read (empty: none).
    static FileStamp Of(const struct stat& info, QByteArray digest = QByteArray());
    // The stamp of the regular file at `path`, links followed; none when no regular file is
    // there, or the system does not show it (a folder above that may not be searched): there is
    // then no state to compare, and no file this copy could read or replace either.
    // `withContent`: with the digest of its bytes, read now.
    static std::optional<FileStamp> At(const SystemPath& path, bool withContent = false);
    // A reader that reads a file whole takes its digest as it reads, with a ContentDigest.

    // Whether `now`, a stamp taken of the same path later, shows a file that no longer holds the
    // bytes this one was taken of: its times alone changing (touched), or a file of the same
    // bytes put under its name, is no change. The bytes at `path` are read only when the stamps
    // differ and the sizes do not; with no digest kept, a stamp that differs is a change.
    bool ContentChanged(const FileStamp& now, const SystemPath& path) const;

private:
    FileStamp() = default;
    bool SameState(const FileStamp& other) const;

    dev_t device_ = 0;
    ino_t inode_ = 0;
    off_t size_ = 0;
    time_t modifiedSeconds_ = 0;
    long modifiedNanoseconds_ = 0;
    QByteArray digest_;
};
