#include "document/WaitSeconds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <cmath>

#include "platform/Clock.h"
#include "platform/DoEvents.h"

void WaitSeconds(float seconds) {
    const QDateTime start = Clock::Now();
    DoEvents();
    if (!(seconds > 0)) return;  // also NaN
    const qint64 wanted = static_cast<qint64>(std::ceil(static_cast<double>(seconds) * 1000.0));
    // Let events run in short rounds instead of spinning, and look at the clock after each.
    constexpr int kRoundMs = 10;
    while (start.msecsTo(Clock::Now()) < wanted) {
        if (!QCoreApplication::instance()) {
            QThread::msleep(kRoundMs);
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(kRoundMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
