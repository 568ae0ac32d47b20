// oldxlat FILE.wep: writes FILE.bft beside the input, one line per connector.
// Exit codes: 1 converted, 0 wrong command line (nothing written), 2 failure (stderr says why).
#include <cerrno>
#include <csignal>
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

// Answers 0 when the writer's step went through, or the exit code after saying why it did not.
int WriterFailure(RegularFileWriter::Result result, const RegularFileWriter& writer,
                  const std::string& path, const char* what) {
    switch (result) {
        case RegularFileWriter::Result::Done:
            return 0;
        case RegularFileWriter::Result::NotAFile:
            return Fail("cannot create", path, "it is " + writer.Kind() + ", not a file");
        case RegularFileWriter::Result::CannotCreate:
        case RegularFileWriter::Result::CannotWrite:
            break;
    }
    return Fail(what, path, std::strerror(writer.Error()));
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file size limit then fails with its cause, said below, instead of
    // ending the program with a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 2) return kBadCommandLine;
    const std::string input = argv[1];
    const std::string output = oldxlat::OutputPath(input);

    std::string bytes;
    if (const int failed = ReadWholeFile(input, bytes)) return failed;

    std::vector<oldxlat::Piece> pieces = oldxlat::ReadPieces(bytes);
    oldxlat::SortPieces(bytes, pieces);

    // The listing is written beside its place and takes it only when whole: a conversion that
    // fails leaves the listing that was there as it was. It takes the place of a regular file
    // only: a link or a pipe of that name is left alone.
    RegularFileWriter writer;
    if (const int failed = WriterFailure(writer.Open(output), writer, output, "cannot create")) {
        return failed;
    }
    // Written in batches of whole lines, not one system call per line.
    std::string batch;
    constexpr std::size_t kBatch = 64 * 1024;
    auto flush = [&] {
        const bool ok = writer.Write(batch.data(), batch.size());
        batch.clear();
        return ok;
    };
    const bool written = oldxlat::WriteOutputLines(bytes, pieces, [&](std::string_view line) {
        if (batch.size() + line.size() > kBatch && !flush()) return false;
        batch.append(line);
        return true;
    });
    if (!written || !flush()) return Fail("cannot write", output, std::strerror(writer.Error()));
    if (const int failed = WriterFailure(writer.Finish(), writer, output, "cannot write")) {
        return failed;
    }
    return kConverted;
}
