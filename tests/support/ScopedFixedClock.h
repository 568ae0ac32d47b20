#pragma once

#include <QDateTime>

#include "platform/Clock.h"

// A clock that stands still at the time it is given, installed for the guard's lifetime; Set
// moves it on.
class ScopedFixedClock final : public Clock {
public:
    explicit ScopedFixedClock(const QDateTime& now) : now_(now), installed_(this) {}
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

    QDateTime Time() const override { return now_; }
    void Set(const QDateTime& now) { now_ = now; }

private:
    QDateTime now_;
    ScopedService<Clock> installed_;
};
