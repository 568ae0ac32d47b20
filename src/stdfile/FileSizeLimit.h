#pragma once
// The file size limit the program runs under (as "ulimit -f" sets it), said in the same words
// wherever a write past it is reported.
#include <cstdint>
#include <optional>
#include <string>

// The limit in bytes; nullopt when there is none.
std::optional<std::uint64_t> FileSizeLimit();

// "The program may write no file larger than 1,024 bytes: that is the file size limit it was
// started under (as "ulimit -f" sets it), and it holds in every folder." for the limit in force;
// "" when there is none.
std::string FileSizeLimitText();
