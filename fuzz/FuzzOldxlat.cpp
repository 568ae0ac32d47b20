// oldxlat's input: pieces, their order and the output lines.
#include <string_view>

#include "FuzzInput.h"
#include "oldxlat/modOldxlat.h"

// Reads the input's pieces, sorts them and writes the output lines, passing the input bytes to
// each step.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<oldxlat::Piece> pieces = oldxlat::ReadPieces(bytes);
    oldxlat::SortPieces(bytes, pieces);
    size_t total = 0;
    oldxlat::WriteOutputLines(bytes, pieces, [&](std::string_view line) {
        // Every output line must end in CR LF; any other line aborts, which the fuzzer reports as
        // a crash.
        if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") std::abort();
        total += line.size();
        return true;
    });
    return 0;
}
