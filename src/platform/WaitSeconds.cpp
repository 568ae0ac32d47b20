#include "platform/WaitSeconds.h"

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

void WaitSeconds(const Clock& clock, float seconds) {
    if (!(seconds > 0)) return;  // also NaN
    const QDateTime start = clock.Time();
    const qint64 wanted = static_cast<qint64>(std::ceil(static_cast<double>(seconds) * 1000.0));
    // Short rests, the clock looked at after each: nothing else runs meanwhile.
    constexpr qint64 kRestMs = 10;
    for (qint64 waited = start.msecsTo(clock.Time()); waited < wanted;
         waited = start.msecsTo(clock.Time())) {
        QThread::msleep(
            static_cast<unsigned long>(std::clamp<qint64>(wanted - waited, 1, kRestMs)));
    }
}
