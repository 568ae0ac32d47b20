#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The converter from an old attribute listing (.wep, one attribute per line) to a connector
// listing (.bft, one line per connector). Plain standard C++: the legacy import starts the
// program, so it links nothing of the desktop program.
namespace oldxlat {

// Longest piece of a line; a longer line is taken as several lines.
constexpr std::size_t kPieceLength = 63;
// Capacities of the input fields (characters, without the terminating zero of the old format).
constexpr std::size_t kNameLength = 15;
constexpr std::size_t kTypeLength = 15;
constexpr std::size_t kValueLength = 7;

// One piece of a line, as where it lies in the input: eight bytes a piece, so that a file of
// many short lines needs no more than a few times its size.
struct Piece {
    uint64_t start : 58;
    uint64_t length : 6;  // 1..63
    std::string_view In(std::string_view bytes) const { return bytes.substr(start, length); }
};
static_assert(sizeof(Piece) == 8);

// The .bft path: the input up to its last "." (folders included) plus ".bft"; a path without
// any "." gets ".bft" appended.
std::string OutputPath(const std::string& input);

// Cuts the file's bytes into lines (LF, with a CR just before it dropped), each line into
// pieces of at most 63 characters, and drops the empty pieces.
std::vector<Piece> ReadPieces(std::string_view bytes);

// Sorts the pieces by unsigned bytes (a prefix first).
void SortPieces(std::string_view bytes, std::vector<Piece>& pieces);

// One output line per run of records with equal names, each "f1 f2 ... f8" ended by CR LF,
// handed to `write` in order. Answers false as soon as `write` does.
bool WriteOutputLines(std::string_view bytes, const std::vector<Piece>& sortedPieces,
                      const std::function<bool(std::string_view line)>& write);

}  // namespace oldxlat
