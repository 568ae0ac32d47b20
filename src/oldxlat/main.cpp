// oldxlat FILE.wep: writes FILE.bft beside the input, one line per connector.
// Exit codes: 1 converted, 0 wrong command line (nothing written), 2 failure (stderr says why).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "modOldxlat.h"

namespace {

constexpr int kConverted = 1;
constexpr int kBadCommandLine = 0;
constexpr int kFailed = 2;

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Sized once from the file's size: growing by doubling would hold two copies at a time.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

int Fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "oldxlat: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return kBadCommandLine;
    const std::string input = argv[1];
    const std::string output = oldxlat::OutputPath(input);

    std::string bytes;
    errno = 0;
    if (!ReadWholeFile(input, bytes)) return Fail("cannot read", input);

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
