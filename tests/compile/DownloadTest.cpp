// The download window over a pseudo-terminal standing for the serial line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "PromptScript.h"
#include "PseudoTerminal.h"
#include "TestEnv.h"
#include "WizardDouble.h"
#include "compile/IWizard.h"
#include "compile/frmDownload.h"
#include "model/CParamList.h"
#include "model/SharedState.h"
#include "platform/SerialLink.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"

namespace {

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        SettingsStore::SetFolder(TestEnv::NewTempDir());
        ASSERT_GE(pty.master, 0);
        Comm("Device1", pty.slavePath);
        State().ParamList().LoadCommParameters();
        dir = TestEnv::NewTempDir() + QStringLiteral("/a job");
        QDir().mkpath(dir);
        State().DocumentPath = dir + QStringLiteral("/Harness.qvf");
        State().DocumentOpen = true;
    }
    void TearDown() override {
        IWizard::SetCurrent(nullptr);
        ResetSharedState();
        SettingsStore::SetFolder(QString());
    }

    static void Comm(const char* key, const QString& value) {
        SettingsStore::SaveSetting(QStringLiteral("VORN-QEX"), QStringLiteral("Comm Settings"),
                                   QString::fromUtf8(key), value);
    }
    void Program(const QByteArray& bytes) const {
        QFile f(dir + QStringLiteral("/Harness.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void InWizard() {
        IWizard::SetCurrent(&wizard);
        State().WizardMode = true;
    }
    // Shows a window (time limit `limitMs`) and waits for one of its endings, reading the
    // line meanwhile unless `stall`.
    std::unique_ptr<frmDownload> Run(bool stall = false, int limitMs = frmDownload::kLimitMs) {
        auto w = std::make_unique<frmDownload>();
        w->SetTimeLimit(limitMs);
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
    static bool Shown(const frmDownload& w, const char* button) {
        return w.findChild<QPushButton*>(QString::fromUtf8(button))->isVisible();
    }

    PseudoTerminal pty;
    QString dir;
    QByteArray received;
    WizardDouble wizard;
};

TEST_F(Download, EveryByteArrivesAndTheWindowClosesItself) {
    QByteArray program;
    for (int b = 0; b < 256; ++b) program.append(char(b));
    Program(program);
    Comm("Baud", QStringLiteral("38400"));
    State().ParamList().LoadCommParameters();
    InWizard();
    // Another line setting before, read while the port is open.
    termios before = pty.Settings();
    cfsetspeed(&before, B9600);
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB;
    ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &before), 0);
    termios t{};
    auto w = std::make_unique<frmDownload>();
    auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (value == 2) t = pty.Settings();
    });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Ended(); }, 10000));
    received += pty.ReadAvailable();
    EXPECT_EQ(received.size(), program.size());
    EXPECT_EQ(received, program);
    EXPECT_EQ(w->Status(), QStringLiteral("DOWNLOAD COMPLETE"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->PortOpen());
    EXPECT_TRUE(wizard.downloadOK);
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_lflag & ICANON);
    QTest::qWait(50);
    EXPECT_TRUE(pty.ReadAvailable().isEmpty());
}

TEST_F(Download, SettingsTexts) {
    struct Case {
        const char* key;
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, nullptr, "9600,N,8,1"},  // the defaults
        {"Baud", "38400", "38400,N,8,1"},  // the speed as it is written
        {"Parity", "EVEN", "9600,E,8,1"},  // the first letter of the parity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsStore::DeleteSetting(QStringLiteral("VORN-QEX"), QStringLiteral("Comm Settings"),
                                     QStringLiteral("Baud"));
        SettingsStore::DeleteSetting(QStringLiteral("VORN-QEX"), QStringLiteral("Comm Settings"),
                                     QStringLiteral("Parity"));
        if (c.key) Comm(c.key, QString::fromUtf8(c.value));
        State().ParamList().LoadCommParameters();
        EXPECT_EQ(frmDownload::SettingsText(), QString::fromUtf8(c.text));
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
    Program("ABC");
    Comm("Baud", QStringLiteral("fast"));
    State().ParamList().LoadCommParameters();
    InWizard();
    auto w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("Communications Port Failure!"));
    EXPECT_FALSE(Shown(*w, "cmdOK"));
    EXPECT_TRUE(pty.Settings().c_lflag & ICANON);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_FALSE(wizard.downloadOK);
}

TEST_F(Download, StalledLineTimesOut) {
    Program(QByteArray(1 << 20, 'x'));
    InWizard();
    auto w = Run(/*stall=*/true, 300);
    EXPECT_EQ(w->Status(), QStringLiteral("Communications Download Timeout Failure!"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(Shown(*w, "cmdOK"));
    EXPECT_FALSE(Shown(*w, "cmdCancel"));
    EXPECT_FALSE(w->PortOpen());
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_FALSE(wizard.downloadOK);
    const QByteArray arrived = pty.ReadAvailable();
    EXPECT_GT(arrived.size(), 0);
    EXPECT_LT(arrived.size(), 1 << 20);
    const auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    EXPECT_LT(bar->value(), bar->maximum() - 10);
    QTest::qWait(100);
    EXPECT_TRUE(pty.ReadAvailable().isEmpty());  // nothing after the ending
}

TEST_F(Download, ClosingTheWindowStopsTheSend) {
    Program(QByteArray(1 << 20, 'x'));
    InWizard();
    auto w = std::make_unique<frmDownload>();
    w->show();
    const auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 100; }, 10000));
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Ended(); }, 10000));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->PortOpen());
    EXPECT_TRUE(wizard.downloadFinished);
    EXPECT_FALSE(wizard.downloadOK);
    EXPECT_NE(w->Status(), QStringLiteral("DOWNLOAD COMPLETE"));
    w.reset();
}

TEST_F(Download, MissingDeviceAndMissingProgram) {
    Program("ABC");
    Comm("Device1", dir + QStringLiteral("/no-such-tty"));
    auto w = Run();
    EXPECT_EQ(w->Status(), QStringLiteral("Communications Port Failure!"));

    // Without a program nothing touches the port; OK closes the window and tells the wizard.
    Comm("Device1", pty.slavePath);
    QFile::remove(dir + QStringLiteral("/Harness.bin"));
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
