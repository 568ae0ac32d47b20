#include <gtest/gtest.h>

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <limits>

#include "ScopedFixedClock.h"
#include "document/WaitSeconds.h"
#include "platform/Clock.h"

namespace {

TEST(WaitSeconds, LetsEventsRunUntilTheTimeHasPassed) {
    const QDateTime start(QDate(2026, 1, 5), QTime(23, 59, 59));
    ScopedFixedClock clock(start);
    int ticks = 0;
    // Each event moves the fixed clock on by 0.4 s: the wait ends after the third.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        clock.Set(Clock::Now().addMSecs(400));
    });
    timer.start();
    WaitSeconds(1.0f);  // across midnight, too
    timer.stop();
    EXPECT_GE(ticks, 3);
    EXPECT_GE(start.msecsTo(Clock::Now()), 1000);
}

TEST(WaitSeconds, OfZeroOrLessReturnsAtOnce) {
    const QDateTime start(QDate(2026, 1, 5), QTime(12, 0));
    for (const float seconds : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        ScopedFixedClock clock(start);
        // The clock stands still while events run; one that waits anyway keeps running them,
        // and after many rounds the clock jumps an hour so that the test ends.
        constexpr int kRounds = 20;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++ticks == kRounds) clock.Set(start.addSecs(3600));
        });
        timer.start();
        WaitSeconds(seconds);
        timer.stop();
        EXPECT_LT(ticks, kRounds) << seconds << ": waited";
    }
}

}  // namespace
