#include "platform/Clock.h"

namespace {
QDateTime g_fixed;  // invalid: the real clock
}

QDateTime Clock::Now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

double Clock::SecondsSinceMidnight() { return Now().time().msecsSinceStartOfDay() / 1000.0; }

void Clock::SetFixed(const QDateTime& now) { g_fixed = now; }

void Clock::Reset() { g_fixed = QDateTime(); }

bool Clock::IsFixed() { return g_fixed.isValid(); }
