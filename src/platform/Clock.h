#pragma once

#include <QDate>
#include <QDateTime>

// The current local date and time. Tests fix it with SetFixed (or ScopedFixedClock).
class Clock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }
    // Seconds since midnight, with fractions (the classic Timer).
    static double SecondsSinceMidnight();
    static void SetFixed(const QDateTime& now);
    static void Reset();  // back to the real clock
    static bool IsFixed();
};

class ScopedFixedClock {
public:
    explicit ScopedFixedClock(const QDateTime& now) { Clock::SetFixed(now); }
    ~ScopedFixedClock() { Clock::Reset(); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};
