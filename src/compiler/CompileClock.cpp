#include "compiler/CompileClock.h"

#include <cstdio>
#include <cstdlib>

namespace wvcomp {

namespace {

bool ParseFixedClock(const char* text, std::tm* out) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return false;
    }
    if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 60) {
        return false;
    }
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    std::tm norm = t;
    std::mktime(&norm);  // fills the weekday; the fields given stay as they were
    t.tm_wday = norm.tm_wday;
    t.tm_yday = norm.tm_yday;
    *out = t;
    return true;
}

}  // namespace

std::tm LocalNow() {
    std::tm t{};
    const char* fixed = std::getenv("WVCOMP_TEST_CLOCK");
    if (fixed && *fixed && ParseFixedClock(fixed, &t)) return t;
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    return t;
}

}  // namespace wvcomp
