#include <gtest/gtest.h>

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <limits>

#include "platform/Clock.h"
#include "platform/WaitSeconds.h"

namespace {

// A clock that moves on by `step` each time it is read.
class TickingClock final : public Clock {
public:
    TickingClock(const QDateTime& start, int stepMs) : now_(start), stepMs_(stepMs) {}
    QDateTime Time() const override {
        ++reads;
        const QDateTime now = now_;
        now_ = now_.addMSecs(stepMs_);
        return now;
    }
    mutable int reads = 0;

private:
    mutable QDateTime now_;
    int stepMs_;
};

TEST(WaitSeconds, WaitsUntilTheTimeHasPassedWithoutRunningEvents) {
    const QDateTime start(QDate(2026, 1, 5), QTime(23, 59, 59));
    TickingClock clock(start, 400);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    WaitSeconds(clock, 1.0f);  // across midnight, too
    timer.stop();
    EXPECT_EQ(ticks, 0) << "the event loop ran during the wait";
    // 0, 0.4 and 0.8 s are short of the second; 1.2 s ends the wait.
    EXPECT_EQ(clock.reads, 4);
}

TEST(WaitSeconds, OfZeroOrLessReturnsAtOnce) {
    for (const float seconds : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        TickingClock clock(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 400);
        WaitSeconds(clock, seconds);
        EXPECT_EQ(clock.reads, 0) << seconds << ": waited";
    }
}

}  // namespace
