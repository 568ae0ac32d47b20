// The download's run without a window, over a pseudo-terminal standing for the serial line.
// Nothing turns the event loop here: the run's own limit and Stop end a send.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>

#include "NotAFile.h"
#include "PseudoTerminal.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "WholeProgram.h"
#include "compile/DownloadRun.h"
#include "document/modProgramFile.h"
#include "platform/Clock.h"
#include "platform/SystemPath.h"

namespace {

using Ending = DownloadRun::Ending;

class DownloadRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
        ASSERT_GE(pty.master, 0);
        program = TestEnv::NewTempDir() + QStringLiteral("/a job/Harness.bin");
        QDir().mkpath(QFileInfo(program).path());
    }
    void TearDown() override { TestEnv::Settings().SetFolder(QString()); }

    void Program(const QByteArray& bytes) const {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A run of the program through port 1; the far end reads at each step unless `stall`.
    DownloadRun::Outcome Run(DownloadRun& run, bool stall = false) {
        QObject::connect(&run, &DownloadRun::Started, [this](qint64 size) { started = size; });
        QObject::connect(&run, &DownloadRun::Progress, [this, stall](qint64 sent) {
            progress = sent;
            if (line.c_cflag == 0) line = pty.Settings();
            if (!stall) received += pty.ReadAvailable();
        });
        const DownloadRun::Outcome outcome = run.Run();
        EXPECT_FALSE(run.PortOpen());
        return outcome;
    }
    // Stops (or resumes) the line's output, as a device does that cannot take more.
    void Suspend(bool on) const { ASSERT_EQ(::tcflow(pty.slave, on ? TCOOFF : TCOON), 0); }

    PseudoTerminal pty;
    QString program;
    QByteArray received;
    qint64 started = -1;  // the size the run started with (-1: it did not start)
    qint64 progress = -1;
    termios line{};  // the line's settings at the first step of the send
};

TEST_F(DownloadRunTest, EveryByteArrivesAndTheOutcomeSaysWhere) {
    QByteArray records;
    for (int n = 0; n < 48 * 1024 - 108; ++n) records.append(char(n * 7));
    const QByteArray bytes = WholeProgramOf(records);
    Program(bytes);
    DownloadRun run(SystemPath(program), QStringLiteral("1"), pty.slavePath,
                    QStringLiteral("38400,N,8,1"), DownloadRun::kLimitMs, Clock::Current());
    const DownloadRun::Outcome outcome = Run(run);
    EXPECT_EQ(outcome.ending, Ending::Complete);
    EXPECT_EQ(outcome.Status(), QStringLiteral("DOWNLOAD COMPLETE"));
    EXPECT_EQ(outcome.Reason(),
              "The program (49152 bytes) was sent through COM 1 (" + pty.slavePath + ").");
    EXPECT_EQ(outcome.sent, bytes.size());
    EXPECT_EQ(outcome.size, bytes.size());
    EXPECT_EQ(outcome.limitMs, DownloadRun::kLimitMs);
    EXPECT_EQ(started, bytes.size());
    EXPECT_EQ(progress, bytes.size());
    received += pty.ReadUpToNow().value_or("<the line held back>");
    EXPECT_EQ(received, bytes);
    EXPECT_EQ(cfgetospeed(&line), speed_t(B38400));
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS));
}

// The limit is the time the line may take nothing (shortened here): a line that takes the
// program slowly, in all far longer than the limit, completes; one that stops taking it part way
// ends in the time-out once nothing has moved for the limit.
TEST_F(DownloadRunTest, TheLimitIsTheTimeTheLineTakesNothing) {
    const QByteArray bytes = WholeProgram(48 * 1024, 'x');
    Program(bytes);
    const struct {
        const char* what;
        qint64 readable;  // what the far end reads in all
        Ending ending;
    } cases[] = {
        {"slow all the way", bytes.size(), Ending::Complete},
        {"stops part way", 8 * 1024, Ending::Timeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadRun run(SystemPath(program), QStringLiteral("1"), pty.slavePath,
                        QStringLiteral("9600,N,8,1"), 300, Clock::Current());
        // The far end reads 2 KiB each 50 ms: beyond what the line holds, the program takes
        // over twice the limit.
        QElapsedTimer clock;
        clock.start();
        qint64 read = 0;
        QObject::connect(&run, &DownloadRun::Progress, [&](qint64) {
            const qint64 allowed = std::min(c.readable, clock.elapsed() / 50 * 2048) - read;
            if (allowed > 0) read += pty.Read(allowed).size();
        });
        const DownloadRun::Outcome outcome = Run(run, /*stall=*/true);
        EXPECT_EQ(outcome.ending, c.ending);
        if (c.ending == Ending::Timeout) {
            EXPECT_GT(outcome.sent, 0);
            EXPECT_LT(outcome.sent, bytes.size());
            EXPECT_TRUE(outcome.Reason().contains(": the line took nothing for 0.3 seconds."))
                << outcome.Reason().toStdString();
        }
        (void)pty.ReadAvailable();
        termios cooked = pty.Settings();
        cooked.c_lflag |= ICANON;
        ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &cooked), 0);
    }
}

// Each ending in its words; the port is closed after each, and nothing reaches the line after a
// send that did not complete.
TEST_F(DownloadRunTest, EveryEndingIsAValue) {
    // A program whose own check sum no longer holds is never sent.
    const QString kDamaged =
        "Its check sum does not hold, or it was cut short: nothing was sent. Compile the "
        "document again (Tools > Compile), then download.";
    const struct {
        const char* what;
        std::function<void(DownloadRun&)> prepare;
        Ending ending;
        QString status;
        QString reason;
        bool touchesPort;
        QString device = {};  // the device handed to the run, when not the line's
        int limitMs = DownloadRun::kLimitMs;
    } cases[] = {
        {"timed out",
         [this](DownloadRun&) {
             Program(WholeProgram(1 << 20, 'x'));
             Suspend(true);
         },
         Ending::Timeout,
         "Communications Download Timeout Failure!",
         "Only 0 of the program's 1048576 bytes went out through COM 1 (" + pty.slavePath +
             "): the line took nothing for 0.3 seconds. Check that the analyzer is switched on "
             "and ready to receive and that its cable is plugged in, then download again.",
         true,
         {},
         300},
        {"stopped",
         [this](DownloadRun& run) {
             Program(WholeProgram(1 << 20, 'x'));
             QObject::connect(&run, &DownloadRun::Progress, &run, [&run](qint64 sent) {
                 if (sent > 1000) run.Stop();
             });
         },
         Ending::Stopped, "Download Stopped!",
         "The send was stopped: only 1024 of the program's 1048576 bytes went out through COM 1 "
         "(" +
             pty.slavePath +
             "), and the analyzer does not hold the whole program. Download it again before "
             "testing with it.",
         true},
        {"no port", [this](DownloadRun&) { Program(WholeProgram(108)); }, Ending::PortFailure,
         "Communications Port Failure!",
         QFileInfo(program).path() +
             "/no-such-tty: No such file or directory. Check that the serial adapter is "
             "connected and that the analyzer's port is chosen under Tools > VORN Settings > "
             "Communications.",
         false, QFileInfo(program).path() + QStringLiteral("/no-such-tty")},
        {"not compiled", [this](DownloadRun&) { QFile::remove(program); }, Ending::NotCompiled,
         "'" + program + "' Has Not Been Successfully Compiled!", "", false},
        {"a folder in its place",
         [this](DownloadRun&) {
             QFile::remove(program);
             ASSERT_TRUE(kNotAFiles[0].plant(program));
         },
         Ending::NotCompiled, "'" + program + "' Has Not Been Successfully Compiled!",
         program + " is a folder, not a program file: nothing was sent. Move or rename it, then "
                   "compile the document again.",
         false},
        {"its last two bytes cut", [this](DownloadRun&) { Program(WholeProgram(300).chopped(2)); },
         Ending::NotCompiled, "The program file '" + program + "' is damaged.", kDamaged, false},
        {"a byte of it changed",
         [this](DownloadRun&) {
             QByteArray changed = WholeProgram(300);
             changed[150] = char(changed[150] ^ 0x04);
             Program(changed);
         },
         Ending::NotCompiled, "The program file '" + program + "' is damaged.", kDamaged, false},
        // A file that cannot be read is the run's one failure before the port.
        {"larger than any program",
         [this](DownloadRun&) {
             QFile file(program);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(qint64(kMaxProgramBytes) + 1));
         },
         Ending::PortFailure, "Communications Port Failure!",
         program + ": larger than any analyzer program", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadRun run(SystemPath(program), QStringLiteral("1"),
                        c.device.isEmpty() ? pty.slavePath : c.device, QStringLiteral("9600,N,8,1"),
                        c.limitMs, Clock::Current());
        c.prepare(run);
        started = -1;
        const DownloadRun::Outcome outcome = Run(run, /*stall=*/true);
        Suspend(false);
        EXPECT_EQ(outcome.ending, c.ending);
        EXPECT_EQ(outcome.Status(), c.status);
        EXPECT_EQ(outcome.Reason(), c.reason);
        EXPECT_EQ(started >= 0, c.touchesPort);
        if (!c.touchesPort) {
            EXPECT_TRUE(pty.Settings().c_lflag & ICANON);  // the port was never set up
        }
        if (c.touchesPort) {
            EXPECT_LT(pty.ReadAvailable().size(), 1 << 20);
            EXPECT_EQ(pty.ReadUpToNow(), QByteArray());  // nothing after the ending
            // The line is raw from now on: the next case starts from the terminal's own mode.
            termios cooked = pty.Settings();
            cooked.c_lflag |= ICANON;
            ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &cooked), 0);
        }
        QDir(program).removeRecursively();
    }
}

// A program in a folder whose name is no UTF-8 is named as every box names a path: each such
// byte as U+FFFD, not as the text the path is kept as.
TEST_F(DownloadRunTest, AFolderNameThatIsNoUtf8IsShownAsItReads) {
    const SystemPath folder =
        SystemPath(QFileInfo(program).path()).Parent().Join(SystemPath::FromNative("Pr\xfc"));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const SystemPath missing = folder.Join(QStringLiteral("Harness.bin"));
    const QString shown = QFileInfo(program).path().chopped(int(qstrlen("a job"))) +
                          QStringLiteral("Pr\uFFFD/Harness.bin");
    DownloadRun run(missing, QStringLiteral("1"), pty.slavePath, QStringLiteral("9600,N,8,1"),
                    DownloadRun::kLimitMs, Clock::Current());
    const DownloadRun::Outcome outcome = Run(run);
    EXPECT_EQ(outcome.ending, Ending::NotCompiled);
    EXPECT_EQ(outcome.Status(), "'" + shown + "' Has Not Been Successfully Compiled!");
    EXPECT_EQ(outcome.Reason(), QString());
    ASSERT_EQ(::rmdir(folder.c_str()), 0);
}

}  // namespace
