#pragma once

// The local time, as every reading of the control takes it: the system's clock. Tests fix that
// clock from outside the library (libfaketime; README, for maintainers).

#include <ctime>

namespace wvcomp {

std::tm LocalNow();

}  // namespace wvcomp
