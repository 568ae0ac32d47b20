/*
 * Reads the soft file size limit (RLIMIT_FSIZE) the process runs under and words it, with its
 * digits grouped, for messages about writes that exceed it.
 */
#include "stdfile/FileSizeLimit.h"

#include <sys/resource.h>

namespace {

// 1234567 as "1,234,567".
std::string Grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // From the right, every third digit: 1234567 takes commas at 4 then 1; 999 takes none.
    for (auto at = std::ptrdiff_t(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, 1, ',');
    return digits;
}

}  // namespace

std::optional<std::uint64_t> FileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return std::uint64_t(limit.rlim_cur);
}

std::string FileSizeLimitText() {
    const std::optional<std::uint64_t> limit = FileSizeLimit();
    if (!limit) return std::string();
    return "The program may write no file larger than " + Grouped(*limit) +
           " bytes: that is the file size limit it was started under (as \"ulimit -f\" sets it), "
           "and it holds in every folder.";
}
