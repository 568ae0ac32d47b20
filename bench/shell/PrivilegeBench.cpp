// The privilege login while it checks a password of the largest accepted iteration count: how
// long the check takes and how late the window's event loop answers meanwhile.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "TestSettingsLocation.h"
#include "common/WindowBenchMain.h"
#include "platform/PasswordHash.h"
#include "platform/SettingsStore.h"
#include "shell/frmPrivilege.h"

namespace {

// PBKDF2-SHA256 round count. The stored hash below is derived with it, so each login repeats this
// many rounds before it can answer.
constexpr int kMaxIterations = 1000000;
// Each tick measures how far past this interval it fired. Every millisecond beyond 10 is time the
// event loop was held up.
constexpr int kTickMs = 10;

void BM_LoginCheckEventLatency(benchmark::State& state) {
    QTemporaryDir dir;
    // Points the settings at the temporary folder, so the file written below is the one the login
    // reads.
    const TestSettingsLocation settings(dir.path(),
                                        dir.path() + QStringLiteral("/none/VORN-QEX.ini"));
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    {
        // The scope closes the QSettings before the loop starts, so the values are written out
        // first.
        QSettings file(SettingsStore::FilePath(QStringLiteral("VORN-QEX")).Text(),
                       QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Privilege Mode"));
        file.setValue(QStringLiteral("User Name"), QStringLiteral("SHOPADMIN"));
        file.setValue(QStringLiteral("Password Salt"), QString::fromLatin1(salt.toHex()));
        file.setValue(QStringLiteral("Password Iterations"), QString::number(kMaxIterations));
        // The hash is computed once here, outside the timed loop, at the same full round count.
        file.setValue(QStringLiteral("Password Hash"),
                      QString::fromLatin1(Pbkdf2Sha256("BRASS KEY", salt, kMaxIterations).toHex()));
    }
    // Shared by every iteration and never reset, so the counter reports the worst over all three.
    qint64 worstLateMs = 0;
    for (auto _ : state) {
        frmPrivilege login;
        login.show();
        // The form gets lower-case entries while the stored name and the hashed password are upper
        // case; the run still expects the login to be accepted.
        login.findChild<QLineEdit*>(QStringLiteral("txtUsername"))
            ->setText(QStringLiteral("shopadmin"));
        login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))
            ->setText(QStringLiteral("brass key"));
        QElapsedTimer since;
        QTimer tick;
        tick.setInterval(kTickMs);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { worstLateMs = std::max(worstLateMs, since.restart() - kTickMs); });
        QEventLoop loop;
        QObject::connect(&login, &QDialog::finished, &loop, &QEventLoop::quit);
        login.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // The clock and timer start only after the click returns, so only delays seen while the
        // loop below runs are counted.
        since.start();
        tick.start();
        // Runs until the dialog's finished signal quits it; ticks can fire only when this loop
        // gets control.
        loop.exec();
        if (login.result() != QDialog::Accepted) state.SkipWithError("the login was not accepted");
    }
    state.counters["worst_event_delay_ms"] = double(worstLateMs);
}
// Three iterations only, since each one runs a full million-round check.
BENCHMARK(BM_LoginCheckEventLatency)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
