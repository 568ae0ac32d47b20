// oldxlat FILE.wep: writes FILE.bft beside the input, one line per connector.
// Exit codes: 1 converted, 0 wrong command line (nothing written), 2 failure (stderr says why).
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

    std::vector<std::string> pieces = oldxlat::ReadPieces(bytes);
    oldxlat::SortPieces(pieces);
    const std::vector<std::string> lines = oldxlat::MakeOutputLines(pieces);

    // The legacy import watches for the file: it exists from here on, and every line is in it
    // once complete.
    std::FILE* out = std::fopen(output.c_str(), "wb");
    if (!out) return Fail("cannot create", output);
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size() || std::fflush(out) != 0) {
            int saved = errno;
            std::fclose(out);
            std::remove(output.c_str());
            errno = saved;
            return Fail("cannot write", output);
        }
    }
    if (std::fclose(out) != 0) {
        int saved = errno;
        std::remove(output.c_str());
        errno = saved;
        return Fail("cannot write", output);
    }
    return kConverted;
}
