#include "app/modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <csignal>

#include "app/CProgramSession.h"
#include "app/SplashClosingPrompter.h"
#include "platform/SystemPath.h"
#include "shell/frmSplash.h"

namespace {

constexpr int64_t kSplashMs = 2000;

// Lets the event loop run for a moment (keys, clicks, timers) without spinning.
void RunEventsOnce() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

std::unique_ptr<CProgramSession> Main(const QStringList& arguments, StartupClock clock) {
    // A write past the file size limit fails with its cause, said where it happens, instead of
    // ending the program by a signal and losing what the user has not saved.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!clock) {
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock = [elapsed] { return int64_t(elapsed->elapsed()); };
    }
    QPointer<frmSplash> splash = new frmSplash;
    splash->show();
    splash->activateWindow();
    splash->setFocus();
    QApplication::processEvents();
    // A box of the start-up comes down in front: the splash goes first.
    SplashClosingPrompter boxesFirst(splash, Prompter::Current());
    const ScopedService<Prompter> installed(&boxesFirst);

    // The session chooses the help file and sets the start flags on its own state.
    auto session = std::make_unique<CProgramSession>(arguments);

    // A monotonic clock: the wait ends after two seconds whatever the time of day.
    const int64_t start = clock();
    while (clock() - start < kSplashMs) {
        if (!splash || !splash->isVisible()) break;
        RunEventsOnce();
    }
    session->Show();
    delete splash.data();
    return session;
}

QStringList CommandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(SystemPath::FromNative(QByteArray(argv[i])).Text());
    return arguments;
}
