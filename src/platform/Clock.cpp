#include "platform/Clock.h"

#include "platform/SessionServices.h"

namespace {

// The session's fixed time; invalid: the real clock.
struct FixedTime {
    QDateTime now;
};

QDateTime& Fixed() { return SessionServices::Current().Own<FixedTime>().now; }

}  // namespace

QDateTime Clock::Now() {
    const QDateTime& fixed = Fixed();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

double Clock::SecondsSinceMidnight() { return Now().time().msecsSinceStartOfDay() / 1000.0; }

void Clock::SetFixed(const QDateTime& now) { Fixed() = now; }

void Clock::Reset() { Fixed() = QDateTime(); }

bool Clock::IsFixed() { return Fixed().isValid(); }
