#pragma once

#include <QDate>
#include <QDateTime>

#include "platform/SessionServices.h"

// The current local date and time. The system's clock answers until another is installed (tests
// install a fixed one).
class Clock : public CurrentService<Clock> {
public:
    virtual ~Clock() = default;
    // The time now, as this clock tells it.
    virtual QDateTime Time() const = 0;

    // The installed clock's time.
    static QDateTime Now() { return Current().Time(); }
};
template <>
Clock& CurrentService<Clock>::StandIn();
