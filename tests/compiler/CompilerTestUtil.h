#pragma once

// Helpers of the compiler's own tests: a scratch folder, whole-file reads, hex fixtures, program
// checks, compile runs that write only the program, and capture of the control's StatusMessage
// events.

#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/CWVCompCtrl.h"

extern "C" char** environ;

namespace wvtest {

// A fresh folder below $TMPDIR (or /tmp), removed with its files at the end.
class ScratchDir {
public:
    ScratchDir() {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/wvcomp-test-XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~ScratchDir() { Remove(path_); }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file of the folder and answers its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    static void Remove(const std::string& path) {
        if (path.empty()) return;
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n == "." || n == "..") continue;
                std::string child = path + "/" + n;
                struct stat st {};
                if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                    chmod(child.c_str(), 0700);
                    Remove(child);
                } else {
                    unlink(child.c_str());
                }
            }
            closedir(d);
        }
        rmdir(path.c_str());
    }
    std::string path_;
};

inline bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A golden transcript (*.expected): its text without the "#" lines at its head, which say how
// the expected lines were worked out.
inline std::string ReadExpected(const std::string& path) {
    std::string text = ReadText(path);
    while (!text.empty() && text[0] == '#') {
        const size_t end = text.find('\n');
        text.erase(0, end == std::string::npos ? text.size() : end + 1);
    }
    return text;
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// "54 B1 00 ..." (blanks, commas and line ends ignored) to bytes.
inline std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

inline std::string HexText(const std::vector<uint8_t>& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += d[bytes[i] >> 4];
        out += d[bytes[i] & 15];
    }
    return out;
}

struct ProgramRun {
    int status = -1;        // exit status; -1 when it could not be started
    std::string out;        // standard output
    bool timedOut = false;  // killed at the deadline
};

// Runs a program (argv[0] a path) with `env` entries added, in `folder` when not empty, and
// captures its standard output. A program still running after `deadlineMs` (when not negative)
// is killed: a test of something that must not wait fails instead of hanging.
inline ProgramRun RunProgram(const std::vector<std::string>& argv,
                             const std::vector<std::string>& env = {},
                             const std::string& folder = "", int deadlineMs = -1) {
    ProgramRun r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    // The entries given replace those of the same name.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& add : env) replaced = replaced || add.rfind(name, 0) == 0;
        if (!replaced) envStrings.push_back(entry);
    }
    for (const std::string& add : env) envStrings.push_back(add);
    std::vector<char*> envp, args;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (std::string& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(deadlineMs, 0));
    char buf[4096];
    for (;;) {
        int wait = -1;
        if (deadlineMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        pollfd ready{fds[0], POLLIN, 0};
        const int polled = poll(&ready, 1, wait);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            r.timedOut = polled == 0;
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

#ifdef VORN_TOOLS_DIR
// wvbincheck on a program file: exit status 0 and its dump when the program is valid.
inline ProgramRun BinCheck(const std::string& path) {
    return RunProgram({std::string(VORN_TOOLS_DIR) + "/wvbincheck", path});
}

// The program file holds exactly the expected bytes, and the checker accepts it.
inline void ExpectProgramFile(const std::string& path, const std::vector<uint8_t>& expected) {
    EXPECT_EQ(HexText(ReadBytes(path)), HexText(expected));
    const ProgramRun check = BinCheck(path);
    EXPECT_EQ(check.status, 0) << check.out;
}
#endif

// A control whose StatusMessage lines are kept, in order, in `events`.
struct LoggedControl {
    LoggedControl() {
        ctrl.SetStatusHandler(
            [this](int16_t, int16_t, const std::string& line) { events.push_back(line); });
    }
    LoggedControl(const LoggedControl&) = delete;
    LoggedControl& operator=(const LoggedControl&) = delete;

    wvcomp::CWVCompCtrl ctrl;
    std::vector<std::string> events;
};

// A compile run that writes only its program: into `folder` as `name`, no diagnostic files.
inline void ProgramOnly(wvcomp::CWVCompCtrl& ctrl, const std::string& folder,
                        const std::string& name) {
    ctrl.Props().ProgramPath = folder;
    ctrl.Props().ProgramName = name;
    ctrl.Messages().DiagFile1Enabled = false;
    ctrl.Messages().DiagFile2Enabled = false;
}

struct Event {
    int type;
    int level;
    std::string line;
};

// Records every StatusMessage of a control.
class EventLog {
public:
    explicit EventLog(wvcomp::CWVCompCtrl& c) : ctl_(c) {
        c.SetStatusHandler([this](int16_t t, int16_t l, const std::string& s) {
            events.push_back({t, l, s});
        });
    }
    bool Has(const std::string& line) const {
        for (const Event& e : events) {
            if (e.line == line) return true;
        }
        return false;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const Event& e : events) out.push_back(e.line);
        return out;
    }
    // The control may outlive the log and still report (its end line).
    ~EventLog() { ctl_.SetStatusHandler(nullptr); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    std::vector<Event> events;

private:
    wvcomp::CWVCompCtrl& ctl_;
};

}  // namespace wvtest
