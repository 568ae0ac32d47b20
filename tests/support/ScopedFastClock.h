#pragma once

#include <QDateTime>
#include <QElapsedTimer>

#include "platform/Clock.h"

// A clock that runs `factor` times as fast as the system's from the moment it is made, installed
// for the guard's lifetime: a limit of a minute on it runs out in a fraction of a second, and
// what is measured against it is still the limit itself.
class ScopedFastClock final : public Clock {
public:
    explicit ScopedFastClock(int factor)
        : factor_(factor), start_(QDateTime::currentDateTime()), installed_(this) {
        elapsed_.start();
    }
    ScopedFastClock(const ScopedFastClock&) = delete;
    ScopedFastClock& operator=(const ScopedFastClock&) = delete;

    QDateTime Time() const override { return start_.addMSecs(elapsed_.elapsed() * factor_); }

private:
    qint64 factor_;
    QDateTime start_;
    QElapsedTimer elapsed_;
    ScopedService<Clock> installed_;
};
