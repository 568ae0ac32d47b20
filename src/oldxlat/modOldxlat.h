#pragma once

#include <string>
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

// The .bft path: the input up to its last "." (folders included) plus ".bft"; a path without
// any "." gets ".bft" appended.
std::string OutputPath(const std::string& input);

// Cuts the file's bytes into lines (LF, with a CR just before it dropped), each line into
// pieces of at most 63 characters, and drops the empty pieces.
std::vector<std::string> ReadPieces(const std::string& bytes);

// Sorts the pieces by unsigned bytes (a prefix first).
void SortPieces(std::vector<std::string>& pieces);

// One output line per run of records with equal names, each "f1 f2 ... f8" ended by CR LF.
std::vector<std::string> MakeOutputLines(const std::vector<std::string>& sortedPieces);

}  // namespace oldxlat
