#include "compiler/CDiagnosticFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <mutex>

namespace wvcomp {

namespace {

// The open files, for the end-of-program flush. A fixed table: a signal handler can walk it.
constexpr int kSlots = 64;
std::array<std::atomic<CDiagnosticFile*>, kSlots> g_open{};

// The signals that end a program, whose handlers flush first.
constexpr std::array<int, 10> kSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE,  SIGILL,
                                          SIGTERM, SIGINT,  SIGHUP, SIGQUIT, SIGTRAP};
std::array<struct sigaction, kSignals.size()> g_previous{};
std::atomic<bool> g_installed{false};
std::terminate_handler g_previousTerminate = nullptr;

// Writes all of [data, data + size): 0, or the system's error number of the write it refused.
// Safe inside a signal handler.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int IndexOf(int signal) {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal) return static_cast<int>(i);
    }
    return -1;
}

void OnEndingSignal(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    CDiagnosticFile::FlushAllForEnd();
    errno = saved;
    const int i = IndexOf(signal);
    if (i < 0) return;
    const struct sigaction& previous = g_previous[static_cast<std::size_t>(i)];
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler == SIG_IGN) return;
    if (previous.sa_handler != SIG_DFL) {
        previous.sa_handler(signal);
        return;
    }
    // The default action: put it back and let the signal take its course (a fault comes back
    // when the instruction runs again; anything else is raised once more on return).
    ::sigaction(signal, &previous, nullptr);
    ::raise(signal);
}

void OnTerminate() {
    CDiagnosticFile::FlushAllForEnd();
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

// Puts the host's handlers back when the library goes (unload or the end of the program), and
// flushes what is still gathered then.
struct Uninstaller {
    ~Uninstaller() {
        CDiagnosticFile::FlushAllForEnd();
        if (!g_installed.exchange(false)) return;
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            struct sigaction current {};
            // Only where ours is still in place: a handler the host set later stays.
            if (::sigaction(kSignals[i], nullptr, &current) == 0 &&
                (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &OnEndingSignal) {
                ::sigaction(kSignals[i], &g_previous[i], nullptr);
            }
        }
        if (std::get_terminate() == &OnTerminate) std::set_terminate(g_previousTerminate);
    }
};
Uninstaller g_uninstaller;

std::mutex g_installing;

// Puts ours in front of every ending signal where it is not: with the first open file, and again
// with a later one where the host has set its own handler since (ours would never run then). The
// handler found in place is the one ours passes the signal on to.
void Install() {
    const std::lock_guard<std::mutex> lock(g_installing);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &OnEndingSignal) continue;
        struct sigaction ours {};
        ours.sa_sigaction = &OnEndingSignal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
        ::sigaction(kSignals[i], &ours, &g_previous[i]);
    }
    if (std::get_terminate() != &OnTerminate)
        g_previousTerminate = std::set_terminate(&OnTerminate);
    g_installed = true;
}

}  // namespace

CDiagnosticFile::~CDiagnosticFile() { Close(); }

bool CDiagnosticFile::Open(const std::string& path, std::string* inTheWay) {
    Close();
    path_ = path;
    const RegularFileWriter::Result opened = writer_.Open(path);
    if (opened == RegularFileWriter::Result::NotAFile && inTheWay) *inTheWay = writer_.Kind();
    error_ = opened == RegularFileWriter::Result::NotAFile ? 0 : writer_.Error();
    const int fd = writer_.Descriptor();
    if (opened != RegularFileWriter::Result::Done || fd < 0) return false;
    placed_ = false;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kCapacity);
    committed_ = 0;
    written_ = 0;
    error_ = 0;
    fd_ = fd;
    Install();
    for (int i = 0; i < kSlots; ++i) {
        CDiagnosticFile* expected = nullptr;
        if (g_open[static_cast<std::size_t>(i)].compare_exchange_strong(expected, this)) {
            slot_ = i;
            break;
        }
    }
    return true;
}

void CDiagnosticFile::Write(std::string_view line) {
    if (fd_ < 0 || error_ != 0) return;
    // Without a slot in the table (very many files at once) every line goes out at once.
    if (slot_ < 0 || line.size() > kCapacity) {
        Flush();
        if (error_ == 0) {
            if (const int refused = WriteAll(fd_, line.data(), line.size())) error_ = refused;
        }
        return;
    }
    if (committed_ + line.size() > kCapacity) Flush();
    const std::size_t at = committed_;
    std::memcpy(buffer_.get() + at, line.data(), line.size());
    committed_ = at + line.size();
}

void CDiagnosticFile::WritePending() {
    const std::size_t end = committed_;
    std::size_t from = written_;
    // After a refused write the lines are dropped: the disk that refused one would refuse more,
    // and a file with a gap would read as whole.
    while (from < end && error_ == 0) {
        const ssize_t n = ::write(fd_, buffer_.get() + from, end - from);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return;
        }
        if (n == 0) {
            error_ = ENOSPC;
            return;
        }
        from += static_cast<std::size_t>(n);
        written_ = from;
    }
}

void CDiagnosticFile::Flush() {
    if (fd_ < 0) return;
    WritePending();
    // committed_ first: a signal in between then finds nothing left to write.
    committed_ = 0;
    written_ = 0;
}

void CDiagnosticFile::Close() {
    if (fd_ < 0) return;
    Flush();
    if (slot_ >= 0) g_open[static_cast<std::size_t>(slot_)] = nullptr;
    slot_ = -1;
    if (!placed_.exchange(true) && writer_.Place() != RegularFileWriter::Result::Done &&
        error_ == 0) {
        error_ = writer_.Error() ? writer_.Error() : EEXIST;
    }
    fd_ = -1;
    // A disk may refuse the bytes it took only at the close.
    if (!writer_.Close() && error_ == 0 && writer_.Error() != EINTR) error_ = writer_.Error();
}

void CDiagnosticFile::PlaceForEnd() {
    if (placed_.exchange(true)) return;
    // Only a regular file of that name is replaced, as at the close.
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return;
    ::rename(writer_.NewPath().c_str(), path_.c_str());
}

void CDiagnosticFile::FlushAllForEnd() {
    for (std::atomic<CDiagnosticFile*>& slot : g_open) {
        CDiagnosticFile* file = slot.load();
        if (file && file->fd_ >= 0) {
            file->WritePending();
            file->PlaceForEnd();
        }
    }
}

}  // namespace wvcomp
