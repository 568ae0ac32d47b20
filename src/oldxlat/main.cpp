// oldxlat FILE.wep: writes FILE.bft beside the input, one line per connector.
// Exit codes: 1 converted, 0 wrong command line (nothing written), 2 failure (stderr says why).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "modOldxlat.h"
#include "stdfile/RegularFileReader.h"
#include "stdfile/RegularFileWriter.h"

namespace {

constexpr int kConverted = 1;
constexpr int kBadCommandLine = 0;
constexpr int kFailed = 2;

// The largest member an old program archive can hold is 8 MiB: no attribute listing comes near
// this.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

int Fail(const char* what, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "oldxlat: %s %s: %s\n", what, path.c_str(), why.c_str());
    return kFailed;
}

int Fail(const char* what, const std::string& path) {
    return Fail(what, path, std::strerror(errno));
}

// Reads the input whole; answers 0, or the exit code after saying why it cannot.
int ReadWholeFile(const std::string& path, std::string& bytes) {
    RegularFileReader reader(kMaxInputBytes);
    switch (reader.Read(path, bytes)) {
        case RegularFileReader::Result::Done:
            return 0;
        case RegularFileReader::Result::CannotOpen:
            return Fail("cannot read", path, std::strerror(reader.Error()));
        case RegularFileReader::Result::NotAFile:
            return Fail("cannot read", path, "it is " + reader.Kind() + ", not a file");
        case RegularFileReader::Result::TooLarge:
            break;
    }
    return Fail("cannot read", path, "larger than 64 MiB, which no attribute listing is");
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
    // reach it (they are written in batches of whole lines, not one system call per line). It
    // takes the place of a regular file only: a link or a pipe of that name is left alone.
    RegularFileWriter writer;
    int fd = -1;
    switch (writer.OpenPlaced(output, fd)) {
        case RegularFileWriter::Result::Done:
            break;
        case RegularFileWriter::Result::NotAFile:
            return Fail("cannot create", output, "it is " + writer.Kind() + ", not a file");
        case RegularFileWriter::Result::CannotCreate:
        case RegularFileWriter::Result::CannotWrite:
            return Fail("cannot create", output, std::strerror(writer.Error()));
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const int saved = errno;
        ::close(fd);
        std::remove(output.c_str());
        errno = saved;
        return Fail("cannot create", output);
    }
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
