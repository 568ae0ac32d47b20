// The download window over a pseudo-terminal standing for the serial line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "DocumentTestAccess.h"
#include "NotAFile.h"
#include "PromptScript.h"
#include "PseudoTerminal.h"
#include "ScopedFastClock.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "WholeProgram.h"
#include "WizardDouble.h"
#include "compile/DownloadRun.h"
#include "compile/windows/IWizard.h"
#include "compile/windows/frmDownload.h"
#include "model/CParamList.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "platform/SerialLink.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"

namespace {

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        DocumentTestAccess::OpenEmpty();
        TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
        ASSERT_GE(pty.master, 0);
        Comm("Device1", pty.slavePath);
        dir = TestEnv::NewTempDir() + QStringLiteral("/a job");
        QDir().mkpath(dir);
        State().NamedAs(SystemPath(dir + QStringLiteral("/Harness.qvf")));
    }
    void TearDown() override {
        IWizard::Install(nullptr);
        DocumentTestAccess::OpenEmpty();
        TestEnv::Settings().SetFolder(QString());
    }

    static void Comm(const char* key, const QString& value) {
        SettingsStore::SaveSetting(QStringLiteral("VORN-QEX"), QStringLiteral("Comm Settings"),
                                   QString::fromUtf8(key), value);
    }
    // The program the document's compile wrote.
    void Program(const QByteArray& bytes) const {
        const QString path = dir + QStringLiteral("/Harness.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        State().KnowProgram(KnownProgram(SystemPath(path), bytes));
    }
    // No compile wrote a program.
    void NoProgram() const {
        QFile::remove(dir + QStringLiteral("/Harness.bin"));
        State().ForgetProgram();
    }
    void InWizard() { IWizard::Install(&wizard); }
    // Shows a window (time limit `limitMs`) and waits for one of its endings, reading the
    // line meanwhile unless `stall`.
    std::unique_ptr<frmDownload> Run(bool stall = false, int limitMs = DownloadRun::kLimitMs) {
        auto w = std::make_unique<frmDownload>(State(), comm, nullptr, limitMs);
        w->show();
        (void)QTest::qWaitFor(
            [&] {
                if (!stall) received += pty.ReadAvailable();
                return w->Ended();
            },
            30000);
        EXPECT_TRUE(w->Ended());
        return w;
    }
    // The far end reads at most `bytesPerSecond` from now on, while the window runs.
    void ReadSlowly(int bytesPerSecond) {
        auto* clock = new QElapsedTimer;
        clock->start();
        reader.setInterval(10);
        QObject::connect(&reader, &QTimer::timeout, [this, clock, bytesPerSecond] {
            const qint64 allowed = clock->elapsed() * bytesPerSecond / 1000 - received.size();
            if (allowed > 0) received += pty.Read(allowed);
        });
        QObject::connect(&reader, &QObject::destroyed, [clock] { delete clock; });
        reader.start();
    }
    // Reads on until `size` bytes have arrived in all (the line delivers them a moment after
    // the port took them).
    void ReceiveAll(qsizetype size) {
        (void)QTest::qWaitFor(
            [&] {
                received += pty.ReadAvailable();
                return received.size() >= size;
            },
            10000);
    }
    // Stops (or resumes) the line's output, as a device does that cannot take more.
    void Suspend(bool on) const { ASSERT_EQ(::tcflow(pty.slave, on ? TCOOFF : TCOON), 0); }
    static bool Shown(const frmDownload& w, const char* button) {
        return w.findChild<QPushButton*>(QString::fromUtf8(button))->isVisible();
    }

    PseudoTerminal pty;
    QString dir;
    QByteArray received;
    QTimer reader;  // the far end while the window runs (ReadSlowly)
    WizardDouble wizard;
    CommSettings comm;  // the serial line the window is handed, as the shell hands the session's
};

TEST_F(Download, EveryByteArrivesAndTheWindowSaysSo) {
    QByteArray records;
    for (int b = 0; b < 256; ++b) records.append(char(b));
    const QByteArray program = WholeProgramOf(records);
    Program(program);
    comm.SetValue(CommSettings::Baud, Variant(QStringLiteral("38400")));
    InWizard();
    // Another line setting before, read while the port is open.
    termios before = pty.Settings();
    cfsetspeed(&before, B9600);
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB;
    ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &before), 0);
    termios t{};
    auto w = std::make_unique<frmDownload>(State(), comm);
    auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (value > 1 && t.c_cflag == 0) t = pty.Settings();
    });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Ended(); }, 10000));
    received += pty.ReadAvailable();
    EXPECT_EQ(received.size(), program.size());
    EXPECT_EQ(received, program);
    EXPECT_EQ(w->Status(), QStringLiteral("DOWNLOAD COMPLETE"));
    EXPECT_EQ(w->Reason(),
              "The program (364 bytes) was sent through COM 1 (" + pty.slavePath + ").");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(w->PortOpen());
    EXPECT_TRUE(wizard.downloadOK);
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_lflag & ICANON);
    EXPECT_EQ(pty.ReadUpToNow(), QByteArray());  // nothing after the program
}

TEST_F(Download, SettingsTexts) {
    struct Case {
        CommSettings::Setting setting;
        const char* value;  // none: the defaults
        const char* text;
    };
    const Case cases[] = {
        {CommSettings::Baud, nullptr, "9600,N,8,1"},   // the defaults
        {CommSettings::Baud, "38400", "38400,N,8,1"},  // the speed as it is written
        {CommSettings::Parity, "EVEN", "9600,E,8,1"},  // the first letter of the parity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        comm = CommSettings();
        if (c.value) comm.SetValue(c.setting, Variant(QString::fromUtf8(c.value)));
        EXPECT_EQ(frmDownload::SettingsText(comm), QString::fromUtf8(c.text));
        EXPECT_TRUE(SerialLink::ParseSettings(QString::fromUtf8(c.text)));
    }
    for (const char* bad : {"9600,X,8,1", "fast,N,8,1", "9600,N,8", "9600,N,9,1", "9600,N,8,3"}) {
        EXPECT_FALSE(SerialLink::ParseSettings(QString::fromUtf8(bad))) << bad;
    }
    const auto odd = SerialLink::ParseSettings(QStringLiteral("1200,O,7,1.5"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->parity, QSerialPort::OddParity);
    EXPECT_EQ(odd->dataBits, QSerialPort::Data7);
    EXPECT_EQ(odd->stopBits, QSerialPort::OneAndHalfStop);

    // A text the port refuses ends in the port failure; the line is never opened (it keeps
    // the terminal's own line mode).
    Program(WholeProgram(108));
    comm.SetValue(CommSettings::Baud, Variant(QStringLiteral("fast")));
    InWizard();
    auto w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("Communications Port Failure!"));
    EXPECT_TRUE(
        w->Reason().startsWith(pty.slavePath + QStringLiteral(": the port settings \"fast,")))
        << w->Reason().toStdString();
    EXPECT_TRUE(Shown(*w, "cmdOK"));
    EXPECT_TRUE(pty.Settings().c_lflag & ICANON);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_FALSE(wizard.downloadOK);
}

TEST_F(Download, StalledLineTimesOut) {
    // A line that takes nothing more is waited on until the limit ends the send.
    struct Case {
        const char* what;
        bool suspended;  // else the far end stops reading and the line fills up
    };
    for (const Case& c : {Case{"output suspended", true}, Case{"far end not reading", false}}) {
        SCOPED_TRACE(c.what);
        PseudoTerminal line;
        Comm("Device1", line.slavePath);
        if (c.suspended) {
            ASSERT_EQ(::tcflow(line.slave, TCOOFF), 0);
        }
        Program(WholeProgram(1 << 20, 'x'));
        InWizard();
        wizard = WizardDouble();
        auto w = Run(/*stall=*/true, 500);
        EXPECT_EQ(w->Status(), QStringLiteral("Communications Download Timeout Failure!"));
        EXPECT_TRUE(w->Reason().startsWith("Only ")) << w->Reason().toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(Shown(*w, "cmdOK"));
        EXPECT_FALSE(Shown(*w, "cmdCancel"));
        EXPECT_FALSE(w->PortOpen());
        EXPECT_TRUE(wizard.downloadFinished);
        EXPECT_FALSE(wizard.downloadOK);
        const auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        EXPECT_LT(bar->value(), bar->maximum() - 10);
        if (c.suspended) {
            EXPECT_EQ(bar->value(), 1);  // the bar shows what the line took: nothing
            ASSERT_EQ(::tcflow(line.slave, TCOON), 0);
        }
        EXPECT_LT(line.ReadAvailable().size(), 1 << 20);
        EXPECT_EQ(line.ReadUpToNow(), QByteArray());  // nothing after the ending
    }
}

TEST_F(Download, OutputSuspendedForAWhileIsWaitedOn) {
    QByteArray records;
    for (int n = 0; n < 48 * 1024 - 108; ++n) records.append(char(n * 7));
    const QByteArray program = WholeProgramOf(records);
    Program(program);
    Suspend(true);
    QTimer::singleShot(2000, [this] { Suspend(false); });
    ReadSlowly(1 << 30);
    auto w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("DOWNLOAD COMPLETE"));
    ReceiveAll(program.size());
    EXPECT_EQ(received, program);
}

TEST_F(Download, SlowReaderReceivesTheWholeProgram) {
    QByteArray records;
    for (int n = 0; n < 32 * 1024 - 108; ++n) records.append(char(n % 251));
    const QByteArray program = WholeProgramOf(records);
    Program(program);
    ReadSlowly(4096);  // far slower than the window writes: the line fills up again and again
    auto w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("DOWNLOAD COMPLETE"));
    ReceiveAll(program.size());
    EXPECT_EQ(received, program);
}

// The window's limit, while it waits on a suspended line: a minute of nothing moving on the
// session's clock (here one that runs a minute in a fraction of a second), whatever the
// program's size.
TEST_F(Download, TheLimitIsAMinuteOfNothingMovingWhateverTheSize) {
    Program(WholeProgram(100000, 'x'));
    Suspend(true);
    const ScopedFastClock clock(600);
    auto w = std::make_unique<frmDownload>(State(), comm);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Ended(); }, 10000));
    EXPECT_EQ(w->Status(), QStringLiteral("Communications Download Timeout Failure!"));
    EXPECT_TRUE(w->Reason().contains("of the program's 100000 bytes went out through COM 1 ("))
        << w->Reason().toStdString();
    EXPECT_TRUE(w->Reason().contains(": the line took nothing for 60 seconds."))
        << w->Reason().toStdString();
    Suspend(false);
}

TEST_F(Download, PortFailureNamesTheDeviceAndTheReason) {
    struct Case {
        const char* what;
        std::function<QString()> device;  // prepares the line, answers its device
        const char* reason;               // what follows the device's name
        const char* advice;
    };
    const Case cases[] = {
        {"missing device", [this] { return dir + QStringLiteral("/no-such-tty"); },
         ": No such file or directory", "serial adapter is connected"},
        {"not a serial port",
         [this] {
             QFile plain(dir + QStringLiteral("/plain"));
             EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
             return plain.fileName();
         },
         " is a file, not a serial port", "not a serial port"},
        // A character device that is no terminal is no serial port either.
        {"the null device", [] { return QStringLiteral("/dev/null"); }, ": ", "not a serial port"},
        // A device file with no device behind it (a port the computer lacks): what the system
        // says and what the window advises agree.
        {"no device behind the device file",
         [this] {
             const QString node = dir + QStringLiteral("/ttyGone");
             EXPECT_EQ(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(0, 0)),
                       0)
                 << "planting a device needs root, as the suite runs in CI";
             return node;
         },
         ": No such device or address", "serial adapter is connected"},
        {"device vanishes during the send",
         [this] {
             Suspend(true);
             // Once the window holds the port and its send is under way, however long a loaded
             // machine takes to get there.
             auto* watch = new QTimer(&reader);
             watch->setInterval(20);
             QObject::connect(watch, &QTimer::timeout, [this, watch] {
                 for (QWidget* top : QApplication::topLevelWidgets()) {
                     const auto* window = dynamic_cast<const frmDownload*>(top);
                     if (window && window->PortOpen()) {
                         pty.Hangup();
                         watch->deleteLater();
                         return;
                     }
                 }
             });
             watch->start();
             return pty.slavePath;
         },
         ": Input/output error", "check the cable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program(WholeProgram(64 * 1024, 'x'));
        const QString device = c.device();
        Comm("Device1", device);
        auto w = Run(/*stall=*/true);
        EXPECT_EQ(w->Status(), QStringLiteral("Communications Port Failure!"));
        const auto* reason = w->findChild<QLabel*>(QStringLiteral("lblReason"));
        EXPECT_TRUE(reason->isVisible());
        EXPECT_TRUE(w->Reason().startsWith(device + QString::fromUtf8(c.reason)))
            << w->Reason().toStdString();
        EXPECT_TRUE(w->Reason().contains(QString::fromUtf8(c.advice))) << w->Reason().toStdString();
        EXPECT_FALSE(w->PortOpen());
    }
}

TEST_F(Download, ClosingTheWindowStopsTheSend) {
    Program(WholeProgram(1 << 20, 'x'));
    InWizard();
    auto w = std::make_unique<frmDownload>(State(), comm);
    const auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    // The user closes the window once the send is under way (the window runs it in its own
    // loop, waiting on the full line).
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (bar->value() <= 100 || !w->isVisible()) return;
        user.stop();
        w->close();
    });
    user.start(10);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Ended(); }, 10000));
    // The window stays to say that the program was cut off; OK closes it.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->PortOpen());
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_FALSE(wizard.downloadOK);
    EXPECT_EQ(w->Status(), QStringLiteral("Download Stopped!"));
    EXPECT_TRUE(w->Reason().startsWith("The send was stopped: only ")) << w->Reason().toStdString();
    ASSERT_TRUE(Shown(*w, "cmdOK"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    w.reset();
}

// Every ending keeps the window with its status, the line under it and the OK button that
// closes it and hands the focus back to the wizard.
TEST_F(Download, EveryEndingSaysWhatHappenedAndHasOK) {
    const QString program = dir + QStringLiteral("/Harness.bin");
    const struct {
        const char* what;
        std::function<void()> prepare;
        bool stall;
        int limitMs;
        QString status;
        QString line;
    } cases[] = {
        {"sent", [this] { Program(WholeProgram(108)); }, false, DownloadRun::kLimitMs,
         "DOWNLOAD COMPLETE",
         "The program (108 bytes) was sent through COM 1 (" + pty.slavePath + ")."},
        {"timed out",
         [this] {
             Program(WholeProgram(1 << 20, 'x'));
             Suspend(true);
         },
         true, 300, "Communications Download Timeout Failure!",
         "Only 0 of the program's 1048576 bytes went out through COM 1 (" + pty.slavePath +
             "): the line took nothing for 0.3 seconds. Check that the analyzer is switched on "
             "and ready to receive and that its cable is plugged in, then download again."},
        {"no port",
         [this] {
             Program(WholeProgram(108));
             Comm("Device1", dir + QStringLiteral("/no-such-tty"));
         },
         false, DownloadRun::kLimitMs, "Communications Port Failure!",
         dir + "/no-such-tty: No such file or directory. Check that the serial adapter is "
               "connected and that the analyzer's port is chosen under Tools > VORN Settings > "
               "Communications."},
        {"not compiled", [this] { NoProgram(); }, false, DownloadRun::kLimitMs,
         "'" + program + "' Has Not Been Successfully Compiled!", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Comm("Device1", pty.slavePath);
        InWizard();
        wizard = WizardDouble();
        c.prepare();
        auto w = Run(c.stall, c.limitMs);
        Suspend(false);
        (void)pty.ReadAvailable();
        EXPECT_EQ(w->Status(), c.status);
        EXPECT_EQ(w->Reason(), c.line);
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(Shown(*w, "cmdOK"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(wizard.downloadFinished);
        EXPECT_EQ(wizard.focus, 1);
    }
}

// Opens the far end of a named pipe after `ms` unless stopped first: a window that waits on the
// pipe goes on then, and the test fails instead of hanging.
class PipeWatchdog {
public:
    PipeWatchdog(const QString& path, int ms)
        : path_(QFile::encodeName(path).toStdString()), thread_([this, ms] { Watch(ms); }) {}
    ~PipeWatchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool Fired() const { return fired_; }

private:
    void Watch(int ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; })) return;
        fired_ = true;
        while (!stop_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(10));
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// Something other than a file in the program's place is named and not sent: the port is left
// alone and nothing waits on a pipe.
TEST_F(Download, WhatStandsInTheProgramsPlaceIsNamed) {
    const QString program = dir + QStringLiteral("/Harness.bin");
    for (const NotAFile& c : kNotAFiles) {
        SCOPED_TRACE(c.what);
        QDir(program).removeRecursively();
        QFile::remove(program);
        ASSERT_TRUE(c.plant(program));
        InWizard();
        wizard = WizardDouble();
        std::unique_ptr<frmDownload> w;
        bool waited = false;
        {
            const PipeWatchdog watchdog(program, 10000);
            w = Run();
            waited = watchdog.Fired();
        }
        EXPECT_FALSE(waited) << "the window waited on the pipe";
        EXPECT_EQ(w->Status(), "'" + program + "' Has Not Been Successfully Compiled!");
        // What a link points to is never opened: the link is named.
        const QString kind = c.link ? QStringLiteral("a symbolic link") : QString(c.kind);
        EXPECT_EQ(w->Reason(), program + " is " + kind +
                                   ", not a program file: nothing was sent. Move or rename it, "
                                   "then compile the document again.");
        EXPECT_TRUE(pty.Settings().c_lflag & ICANON);  // the port was never set up
        ASSERT_TRUE(Shown(*w, "cmdOK"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(wizard.downloadFinished);
    }
    QDir(program).removeRecursively();
    QFile::remove(program);
}

TEST_F(Download, MissingDeviceAndMissingProgram) {
    Program(WholeProgram(108));
    Comm("Device1", dir + QStringLiteral("/no-such-tty"));
    auto w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("Communications Port Failure!"));

    // Without a program nothing touches the port; OK closes the window and tells the wizard.
    Comm("Device1", pty.slavePath);
    NoProgram();
    InWizard();
    w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("'") + dir +
                               QStringLiteral("/Harness.bin' Has Not Been Successfully Compiled!"));
    EXPECT_TRUE(Shown(*w, "cmdOK"));
    EXPECT_TRUE(pty.Settings().c_lflag & ICANON);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_EQ(wizard.focus, 1);
}

}  // namespace
