// Tools > Download on the real main window over a pseudo-terminal standing for the serial line:
// a port number that is no port.
#include <termios.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "../compile/PseudoTerminal.h"
#include "CompileDownloadFixture.h"
#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "model/CommSettings.h"
#include "shell/frmVornSettings.h"

namespace {

class DownloadLine : public CompileDownloadCommands {
protected:
    void SetUp() override {
        CompileDownloadCommands::SetUp();
        ASSERT_GE(pty.master, 0);
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", pty.slavePath);
        QString path = CopyFixture("program.qvf", "JOB.qvf");
        SessionDocumentKeeper::Open(path, false);
        ASSERT_TRUE(OpenState());
        DocumentTestAccess::SetChangedSinceCompile(false);
        W().UpdateControls();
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

// A port number in the settings that is none of the four ports names no device: the download
// refuses it (the line stored under its number gets nothing), and VORN Settings shows COM 1
// chosen in its place, so that its OK stores a port.
TEST_F(DownloadLine, APortNumberThatIsNoPortIsRefusedAndVornSettingsResetIt) {
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "CommPort", "-7");
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device-7", pty.slavePath);
    CommSettings::Current().Load();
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

}  // namespace
