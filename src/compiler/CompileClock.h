#pragma once

// Every time the control reads: the local time, or the fixed time of the environment variable
// WVCOMP_TEST_CLOCK ("YYYY-MM-DD HH:MM:SS") so that tests get stable output.

#include <ctime>

namespace wvcomp {

std::tm LocalNow();

}  // namespace wvcomp
