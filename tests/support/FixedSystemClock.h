#pragma once

// The system's clock fixed from outside the program under test, as the compiler library reads
// it: Debian's libfaketime reads FAKETIME ("YYYY-MM-DD HH:MM:SS", the local time at which the
// clock stands) at every reading of the clock. A test program that ctest starts with it preloaded
// and its settings (vorn_test FIXED_CLOCK: every clock but the wall clock runs, and files' times
// stay their own) fixes its own clock with a FixedSystemClock; a program the test starts gets it
// preloaded with ChildEnvironment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

class FixedSystemClock {
public:
    // The clock stands at `when` until this goes.
    explicit FixedSystemClock(const char* when) {
        setenv("FAKETIME", when, 1);
        std::tm t{};
        if (strptime(when, "%Y-%m-%d %H:%M:%S", &t) == nullptr) {
            ADD_FAILURE() << "not a time: " << when;
            return;
        }
        t.tm_isdst = -1;
        if (std::time(nullptr) != std::mktime(&t)) {
            ADD_FAILURE() << "the clock was not fixed at " << when
                          << ": this test program runs without libfaketime and its settings "
                             "(run it through ctest)";
        }
    }
    ~FixedSystemClock() { unsetenv("FAKETIME"); }
    FixedSystemClock(const FixedSystemClock&) = delete;
    FixedSystemClock& operator=(const FixedSystemClock&) = delete;

    // The environment entries that fix the clock of a program the test starts at `when`.
    static std::vector<std::string> ChildEnvironment(const char* when) {
        std::vector<std::string> entries = {std::string("LD_PRELOAD=") + VORN_FAKETIME_LIBRARY,
                                            std::string("FAKETIME=") + when,
                                            "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1"};
#ifdef VORN_ADDRESS_SANITIZED
        // The sanitizer's run-time, when it is a library, comes after the preloaded one.
        const char* options = std::getenv("ASAN_OPTIONS");
        entries.push_back(std::string("ASAN_OPTIONS=") + (options && *options ? options : "") +
                          (options && *options ? ":" : "") + "verify_asan_link_order=0");
#endif
        return entries;
    }
};
