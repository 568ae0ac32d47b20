#include "stdfile/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "stdfile/FileKind.h"

namespace {

// How much more room a file that outgrows its stated size (or states none, as /proc's do) gets
// at a time.
constexpr std::size_t kGrowBytes = std::size_t{64} << 10;

}  // namespace

RegularFileReader::Result RegularFileReader::ReadInPlace(const std::string& path, void* bytes,
                                                         std::size_t start, Resize resize) {
    kind_.clear();
    error_ = 0;
    auto cannotOpen = [this] {
        error_ = errno;
        return Result::CannotOpen;
    };
    auto notAFile = [this](mode_t mode) {
        kind_ = FileKindName(mode);
        return Result::NotAFile;
    };
    const bool follow = links_ == Links::Follow;
    struct stat info {};
    // First without opening: a device is not even opened.
    if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        return cannotOpen();
    }
    if (!S_ISREG(info.st_mode)) return notAFile(info.st_mode);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes_) return Result::TooLarge;
    // Without waiting, in case the path became a pipe since; and, where links are refused,
    // without following one put there since: the checks below are of the file opened.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return !follow && errno == ELOOP ? notAFile(S_IFLNK) : cannotOpen();
    Result result = Result::Done;
    if (::fstat(fd, &info) != 0) {
        result = cannotOpen();
    } else if (!S_ISREG(info.st_mode)) {
        result = notAFile(info.st_mode);
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes_) {
        result = Result::TooLarge;
    }
    if (result != Result::Done) {
        ::close(fd);
        return result;
    }
    // Sized once from the file's size and read straight into place: no second copy is held. One
    // byte more, so that the read which finds the end has room to find it.
    std::size_t room = static_cast<std::size_t>(info.st_size) + 1;
    std::size_t filled = 0;
    char* data = resize(bytes, start + room);
    while (true) {
        if (filled == room) {
            if (filled > maxBytes_) {
                result = Result::TooLarge;  // it grew while read
                break;
            }
            room = std::min(room + kGrowBytes, maxBytes_ + 1);
            data = resize(bytes, start + room);
        }
        const ssize_t n = ::read(fd, data + start + filled, room - filled);
        if (n == 0) break;
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            result = cannotOpen();
            break;
        }
    }
    ::close(fd);
    resize(bytes, start + (result == Result::Done ? filled : 0));
    return result;
}
