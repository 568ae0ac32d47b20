/*
 * Takes file stamps from stat, optionally with a digest of the file's bytes, and tells a real
 * change of content from a touch or a same-bytes replacement. At digests the file between two
 * stats and keeps the digest only if both stats agree. ContentChanged reads the file again only
 * when the state differs but the size does not.
 */
#include "platform/FileStamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ContentDigest.h"

namespace {

// The digest of the regular file at `path`, read now; none when it cannot be read whole, or holds
// more than `most` bytes (then it is no file of that size).
std::optional<QByteArray> DigestAt(const SystemPath& path, off_t most) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or device; fstat then refuses anything that
    // is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    ContentDigest hash;
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    off_t read = 0;
    char piece[1 << 16];
    while (whole) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) whole = false;
        if (n <= 0) break;
        read += n;
        // Going past `most` (the size the stamp was taken at) means the file grew, so the loop
        // stops after this piece and no digest is returned.
        if (read > most) whole = false;
        hash.AddData(QByteArrayView(piece, n));
    }
    ::close(fd);
    if (!whole) return std::nullopt;
    return hash.Result();
}

}  // namespace

FileStamp FileStamp::Of(const struct stat& info, QByteArray digest) {
    FileStamp stamp;
    stamp.device_ = info.st_dev;
    stamp.inode_ = info.st_ino;
    stamp.size_ = info.st_size;
    stamp.modifiedSeconds_ = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = info.st_mtim.tv_nsec;
    stamp.digest_ = std::move(digest);
    return stamp;
}

std::optional<FileStamp> FileStamp::At(const SystemPath& path, bool withContent) {
    struct stat info {};
    if (path.IsEmpty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    FileStamp stamp = Of(info);
    if (withContent) {
        // Written meanwhile, the file is taken as what was read, with no digest.
        const std::optional<QByteArray> digest = DigestAt(path, info.st_size);
        const std::optional<FileStamp> after = At(path);
        // The digest is kept only if a second stat shows the same device, inode, size and change
        // time, so that it belongs to the state the stamp records.
        if (digest && after && after->SameState(stamp)) stamp.digest_ = *digest;
    }
    return stamp;
}

bool FileStamp::SameState(const FileStamp& other) const {
    return device_ == other.device_ && inode_ == other.inode_ && size_ == other.size_ &&
           modifiedSeconds_ == other.modifiedSeconds_ &&
           modifiedNanoseconds_ == other.modifiedNanoseconds_;
}

bool FileStamp::ContentChanged(const FileStamp& now, const SystemPath& path) const {
    if (SameState(now)) return false;
    if (size_ != now.size_ || digest_.isEmpty()) return true;
    const std::optional<QByteArray> digest = DigestAt(path, size_);
    return !digest || *digest != digest_;
}
