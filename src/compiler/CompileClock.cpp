/*
 * Reads the system clock once and splits it into local calendar fields with localtime_r.
 */
#include "compiler/CompileClock.h"

namespace wvcomp {

std::tm LocalNow() {
    std::tm t{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    return t;
}

}  // namespace wvcomp
