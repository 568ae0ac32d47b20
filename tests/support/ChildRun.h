#pragma once
// Runs a piece of a test in a child process with a deadline and, where the memory checker allows,
// a cap on the memory it may add: code that waits on a pipe or reads a device without end fails
// the test instead of stopping the run. Plain C++ and POSIX, so the compiler's tests use it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace vorn_test {

// What the child reported, or that it did not end by itself in time.
struct ChildRun {
    bool ended = false;
    std::string report;
};

namespace detail {

// The address sanitizer reserves far more address space than any cap would allow.
inline void CapAddedMemory(rlim_t added) {
#if !defined(VORN_ADDRESS_SANITIZED)
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t now = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
    const rlimit cap{now + added, now + added};
    ::setrlimit(RLIMIT_AS, &cap);
#else
    (void)added;
#endif
}

}  // namespace detail

// `body` returns the report as a std::string; it runs in the child, whose own test output is
// thrown away, and never comes back into the test runner.
template <class Body>
ChildRun RunInChild(Body body, int deadlineMs, rlim_t addedMemory = rlim_t{1} << 30) {
    ChildRun run;
    int channel[2];
    if (::pipe(channel) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        detail::CapAddedMemory(addedMemory);
        std::string report;
        try {
            report = body();
        } catch (...) {
            ::_exit(3);
        }
        for (std::size_t sent = 0; sent < report.size();) {
            const ssize_t n = ::write(channel[1], report.data() + sent, report.size() - sent);
            if (n <= 0) break;
            sent += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd ready{channel[0], POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, int(left)) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.report.append(buffer, std::size_t(n));
    }
    ::close(channel[0]);
    ::kill(child, SIGKILL);  // nothing when it ended
    int status = 0;
    ::waitpid(child, &status, 0);
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace vorn_test
