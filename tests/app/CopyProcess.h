#pragma once
// A copy of the program in a process of its own, driven by the test one step at a time: two
// copies can then act on one document in turn (one compiles, another opens it, the first
// downloads). Each step runs in the copy's own event loop and answers a line; a copy that does
// not answer in time fails the step instead of stopping the run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PromptScript.h"
#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "model/Document.h"
#include "shell/SessionDocument.h"

class CopyProcess {
public:
    using Step = std::function<std::string(CProgramSession&)>;

    // Starts the program on `arguments`, with the runtime folder `runtime` (the test's when
    // empty), past its splash, answering the boxes it shows meanwhile with `answers` (the way
    // out of any other); `steps` are what Run may ask of it.
    CopyProcess(const QStringList& arguments, const QString& runtime, std::vector<Step> steps,
                std::vector<MsgResult> answers = {}) {
        int down[2];
        int up[2];
        if (::pipe(down) != 0) return;
        if (::pipe(up) != 0) {
            ::close(down[0]);
            ::close(down[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(down[1]);
            ::close(up[0]);
            Serve(arguments, runtime, answers, steps, down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        toCopy_ = down[1];
        fromCopy_ = up[0];
    }
    ~CopyProcess() { Kill(); }
    CopyProcess(const CopyProcess&) = delete;
    CopyProcess& operator=(const CopyProcess&) = delete;

    // How the start went: the boxes shown ("title: text", one a line) and whether a document is
    // open ("open" or "none"), or "<no answer>" when the copy did not start within
    // `deadlineMs`. Asked once, before any step.
    std::string Started(int deadlineMs = 60000) { return Answer(deadlineMs); }

    // Runs step `n` in the copy: its answer, or "<no answer>" when none came within
    // `deadlineMs`.
    std::string Run(std::size_t n, int deadlineMs = 60000) {
        const char wanted = char(n);
        if (pid_ <= 0 || ::write(toCopy_, &wanted, 1) != 1) return "<no copy>";
        return Answer(deadlineMs);
    }

private:
    std::string Answer(int deadlineMs) {
        std::string answer;
        std::uint32_t size = 0;
        if (!Read(reinterpret_cast<char*>(&size), sizeof size, deadlineMs)) return "<no answer>";
        answer.resize(size);
        if (!Read(answer.data(), size, deadlineMs)) return "<no answer>";
        return answer;
    }

public:
    // Ends the copy as a crash would (SIGKILL): what it holds stays behind.
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        for (int* fd : {&toCopy_, &fromCopy_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

private:
    [[noreturn]] static void Serve(const QStringList& arguments, const QString& runtime,
                                   const std::vector<MsgResult>& answers,
                                   const std::vector<Step>& steps, int in, int out) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        if (!runtime.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        int64_t now = 0;
        std::unique_ptr<CProgramSession> session;
        {
            PromptScript prompts;
            for (const MsgResult answer : answers) prompts.ExpectMessage(answer);
            session = Main(arguments, [&] { return now += 1000; });
            (void)QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000);
            QStringList lines;
            for (const auto& box : prompts.Boxes()) lines << box.title + ": " + box.text;
            lines << (OpenState() ? "open" : "none");
            if (!Send(out, lines.join(u'\n').toStdString())) ::_exit(1);
        }
        for (;;) {
            pollfd ready{in, POLLIN, 0};
            if (::poll(&ready, 1, 0) <= 0) {
                QTest::qWait(20);
                continue;
            }
            char n = 0;
            if (::read(in, &n, 1) != 1) ::_exit(0);
            std::string answer = "<no step>";
            if (!session) {
                answer = "<no session>";
            } else if (std::size_t(n) < steps.size()) {
                try {
                    answer = steps[std::size_t(n)](*session);
                } catch (...) {
                    answer = "<exception>";
                }
            }
            if (!Send(out, answer)) ::_exit(1);
        }
    }

    static bool Send(int fd, const std::string& answer) {
        const std::uint32_t size = std::uint32_t(answer.size());
        return WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) &&
               WriteAll(fd, answer.data(), answer.size());
    }

    static bool WriteAll(int fd, const char* data, std::size_t size) {
        for (std::size_t sent = 0; sent < size;) {
            const ssize_t n = ::write(fd, data + sent, size - sent);
            if (n <= 0) return false;
            sent += std::size_t(n);
        }
        return true;
    }

    bool Read(char* data, std::size_t size, int deadlineMs) const {
        for (std::size_t got = 0; got < size;) {
            pollfd ready{fromCopy_, POLLIN, 0};
            if (::poll(&ready, 1, deadlineMs) <= 0) return false;
            const ssize_t n = ::read(fromCopy_, data + got, size - got);
            if (n <= 0) return false;
            got += std::size_t(n);
        }
        return true;
    }

    pid_t pid_ = -1;
    int toCopy_ = -1;
    int fromCopy_ = -1;
};
