#include "stdfile/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "stdfile/FileKind.h"

RegularFileReader::Result RegularFileReader::Read(const std::string& path, std::string& bytes) {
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
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return cannotOpen();
    if (!S_ISREG(info.st_mode)) return notAFile(info.st_mode);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes_) return Result::TooLarge;
    // Without waiting, in case the path became a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannotOpen();
    Result result = Result::Done;
    if (::fstat(fd, &info) != 0) {
        result = cannotOpen();
    } else if (!S_ISREG(info.st_mode)) {
        result = notAFile(info.st_mode);
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes_) {
        result = Result::TooLarge;
    } else {
        // Sized once from the file's size: growing by doubling would hold two copies at a time.
        bytes.reserve(bytes.size() + static_cast<std::size_t>(info.st_size));
    }
    const std::size_t start = bytes.size();
    char buffer[64 * 1024];
    while (result == Result::Done) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno != EINTR) result = cannotOpen();
        } else if (bytes.size() - start + static_cast<std::size_t>(n) > maxBytes_) {
            result = Result::TooLarge;  // it grew while read
        } else {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}
