// Tools > Download on the real main window over a pseudo-terminal standing for the serial line:
// a line that takes nothing, a send the user stops, a port number that is no port, and what
// stands in the test's folder in place of the line's device.
#include <sys/stat.h>
#include <termios.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "../compile/PseudoTerminal.h"
#include "CompileDownloadFixture.h"
#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "ScopedFastClock.h"
#include "TestEnv.h"
#include "model/CommSettings.h"
#include "shell/SessionObjects.h"
#include "shell/frmVornSettings.h"
#include "shell/modUserSettings.h"

namespace {

class DownloadLine : public CompileDownloadCommands {
protected:
    void SetUp() override {
        CompileDownloadCommands::SetUp();
        ASSERT_GE(pty.master, 0);
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", pty.slavePath);
        OpenCompiledJob();
        ASSERT_TRUE(Button("Download")->isEnabled());
    }
    void TearDown() override {
        Suspend(false);
        CompileDownloadCommands::TearDown();
    }
    // Stops (or resumes) the line's output, as a device does that cannot take more.
    void Suspend(bool on) const { ASSERT_EQ(::tcflow(pty.slave, on ? TCOOFF : TCOON), 0); }

    PseudoTerminal pty;
};

// A line that takes nothing ends in the time-out once nothing has moved on it for the limit (on
// a clock that runs it in a fraction of a second here), and says so.
TEST_F(DownloadLine, ALineThatTakesNothingTimesOutSayingSo) {
    Suspend(true);
    const ScopedFastClock clock(600);
    Button("Download")->trigger();
    ASSERT_EQ(downloads, 1);
    EXPECT_EQ(lastDownloadStatus, "Communications Download Timeout Failure!");
    EXPECT_TRUE(lastReason.startsWith("Only 0 of the program's ")) << lastReason.toStdString();
    EXPECT_TRUE(lastReason.contains(": the line took nothing for 60 seconds."))
        << lastReason.toStdString();
}

// Escape during the send stops it, and the window stays to say that the program was cut off;
// its OK closes it.
TEST_F(DownloadLine, EscapeStopsTheSendAndTheWindowSaysSo) {
    Suspend(true);
    closer_.stop();  // the window is closed here, as the user does
    bool escaped = false, stayed = false;
    QString status, reason;
    // The user, between the steps of the send (the window runs it in its own loop).
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        frmDownload* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<frmDownload*>(w); found && found->isVisible()) d = found;
        }
        if (!d) return;
        if (!escaped) {
            if (!d->PortOpen()) return;
            escaped = true;
            QTest::keyClick(d, Qt::Key_Escape);
        } else if (d->Ended()) {
            user.stop();
            stayed = true;
            status = d->Status();
            reason = d->Reason();
            auto* ok = d->findChild<QPushButton*>("cmdOK");
            if (ok && ok->isVisible()) QTest::mouseClick(ok, Qt::LeftButton);
        }
    });
    user.start();
    Button("Download")->trigger();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(status, "Download Stopped!");
    EXPECT_TRUE(reason.startsWith("The send was stopped: only 0 of the program's "))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains("the analyzer does not hold the whole program"))
        << reason.toStdString();
}

// A port number in the settings that is none of the four ports names no device: the download
// refuses it (the line stored under its number gets nothing), and VORN Settings shows COM 1
// chosen in its place, so that its OK stores a port.
TEST_F(DownloadLine, APortNumberThatIsNoPortIsRefusedAndVornSettingsResetIt) {
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "CommPort", "-7");
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device-7", pty.slavePath);
    LoadCommSettings(SessionObjects::Current().comm);
    Button("Download")->trigger();
    ASSERT_EQ(downloads, 1);
    EXPECT_EQ(lastDownloadStatus, "Communications Port Failure!");
    EXPECT_EQ(lastReason,
              "COM -7 is not one of the ports 1 to 4. Choose the port and its baud rate again "
              "under Tools > VORN Settings > Communications.");
    EXPECT_EQ(pty.ReadAvailable(), QByteArray());
    EXPECT_TRUE(pty.Settings().c_lflag & ICANON);  // the line was never set up

    bool firstShown = false;
    OnDialog<frmVornSettings>([&](frmVornSettings& d) {
        ClickTab(&d, 1);
        firstShown = Child<QRadioButton>(&d, "optComPort1")->isChecked();
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    Item("mnuVornSettings")->trigger();
    EXPECT_TRUE(firstShown);
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "CommPort"), "1");
}

// A port whose device is no serial line, or a port the settings hold that is none of the ports,
// is named for what it is: a named pipe (no reader: the system says "No such device or
// address"), a file and a folder are no serial port and are not opened; a port without a device
// says that its device is not set and where it is set; a port number out of every range, or no
// number, is named as the settings hold it. Nothing reaches the line, and the file stays empty.
TEST_F(DownloadLine, APortThatIsNoSerialLineIsNamedForWhatItIs) {
    const QString folder = TestEnv::NewTempDir();
    const QString pipe = folder + "/pipe";
    const QString file = folder + "/file";
    const QString dir = folder + "/folder";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        QFile planted(file);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(dir));
    const QString where = "under Tools > VORN Settings > Communications.";
    const QString noSerialPort = ", not a serial port. Choose the analyzer's port " + where;
    const QString choosePort = ". Choose the port and its baud rate again " + where;
    struct Case {
        const char* what;
        QString port;
        QString device;
        QString reason;
    };
    const Case cases[] = {
        {"a named pipe", "1", pipe, pipe + " is a named pipe" + noSerialPort},
        {"a file", "1", file, file + " is a file" + noSerialPort},
        {"a folder", "1", dir, dir + " is a folder" + noSerialPort},
        {"no device set", "1", "", "No device is set for COM 1. Choose the port's device " + where},
        {"a port number too large", "70000", pty.slavePath,
         "COM 70000 is not one of the ports 1 to 4" + choosePort},
        {"a port that is no number", "abc", pty.slavePath,
         "The port \"abc\" in the settings is not one of the ports 1 to 4" + choosePort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "CommPort", c.port);
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", c.device);
        LoadCommSettings(SessionObjects::Current().comm);
        const int before = downloads;
        Button("Download")->trigger();
        ASSERT_EQ(downloads, before + 1);
        EXPECT_EQ(lastDownloadStatus, "Communications Port Failure!");
        EXPECT_EQ(lastReason, c.reason);
    }
    EXPECT_EQ(pty.ReadAvailable(), QByteArray());
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

}  // namespace
