#pragma once

// Every time the control reads: the local time, or the fixed time of the environment variable
// WVCOMP_TEST_CLOCK ("YYYY-MM-DD HH:MM:SS") so that tests get stable output. The environment is
// what reaches the library in a test: it is loaded at run time, or runs in a process of its own
// (wvcompc), where no seam the test installs would be seen (README, for maintainers).

#include <ctime>

namespace wvcomp {

std::tm LocalNow();

}  // namespace wvcomp
