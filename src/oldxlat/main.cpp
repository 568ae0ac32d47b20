// oldxlat FILE.wep: writes FILE.bft beside the input, one line per connector.
// Exit codes: 1 converted, 0 wrong command line (nothing written), 2 failure (stderr says why).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "modOldxlat.h"

namespace {

constexpr int kConverted = 1;
constexpr int kBadCommandLine = 0;
constexpr int kFailed = 2;

// The largest member an old program archive can hold is 8 MiB: no attribute listing comes near
// this.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// What a path that is no regular file is, in plain words.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no file";
}

int Fail(const char* what, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "oldxlat: %s %s: %s\n", what, path.c_str(), why.c_str());
    return kFailed;
}

int Fail(const char* what, const std::string& path) {
    return Fail(what, path, std::strerror(errno));
}

// Reads a regular file of at most kMaxInputBytes whole; anything else is never read (a named
// pipe would block, a device might never end). Answers 0, or the exit code after saying why.
int ReadWholeFile(const std::string& path, std::string& bytes) {
    auto notAFile = [&](mode_t mode) {
        return Fail("cannot read", path, std::string("it is ") + KindOf(mode) + ", not a file");
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Fail("cannot read", path);
    if (!S_ISREG(info.st_mode)) return notAFile(info.st_mode);
    // Opened without waiting, in case the path became a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail("cannot read", path);
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return Fail("cannot read", path);
    }
    const std::string tooLarge = "larger than 64 MiB, which no attribute listing is";
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return notAFile(info.st_mode);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxInputBytes) {
        ::close(fd);
        return Fail("cannot read", path, tooLarge);
    }
    // Sized once from the file's size: growing by doubling would hold two copies at a time.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return Fail("cannot read", path);
        }
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxInputBytes) {
            ::close(fd);
            return Fail("cannot read", path, tooLarge);  // it grew while read
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return kBadCommandLine;
    const std::string input = argv[1];
    const std::string output = oldxlat::OutputPath(input);

    std::string bytes;
    if (const int failed = ReadWholeFile(input, bytes)) return failed;

    std::vector<oldxlat::Piece> pieces = oldxlat::ReadPieces(bytes);
    oldxlat::SortPieces(bytes, pieces);

    // The legacy import watches for the file: it exists from here on, and only whole lines
    // reach it (they are written in batches of whole lines, not one system call per line).
    std::FILE* out = std::fopen(output.c_str(), "wb");
    if (!out) return Fail("cannot create", output);
    // Unbuffered: each batch goes out in one write, never cut inside a line by the stream.
    std::setvbuf(out, nullptr, _IONBF, 0);
    std::string batch;
    constexpr std::size_t kBatch = 64 * 1024;
    auto flush = [&] {
        const bool ok = std::fwrite(batch.data(), 1, batch.size(), out) == batch.size() &&
                        std::fflush(out) == 0;
        batch.clear();
        return ok;
    };
    const bool written = oldxlat::WriteOutputLines(bytes, pieces, [&](std::string_view line) {
        if (batch.size() + line.size() > kBatch && !flush()) return false;
        batch.append(line);
        return true;
    });
    if (!written || !flush()) {
        int saved = errno;
        std::fclose(out);
        std::remove(output.c_str());
        errno = saved;
        return Fail("cannot write", output);
    }
    if (std::fclose(out) != 0) {
        int saved = errno;
        std::remove(output.c_str());
        errno = saved;
        return Fail("cannot write", output);
    }
    return kConverted;
}
