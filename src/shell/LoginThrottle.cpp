/*
 * Keeps the count and the UTC time of failed privilege logins in the application settings and
 * turns them into a wait. DelayMs gives the step for a count, RemainingMs subtracts the time since
 * the last failure, RecordFailure updates both values, and RecordSuccess deletes the whole
 * section.
 */
#include "shell/LoginThrottle.h"

#include <QDateTime>
#include <QString>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

namespace {

QString Section() { return QStringLiteral("Privilege Login"); }
QString FailuresKey() { return QStringLiteral("Failed Logins"); }
QString LastFailureKey() { return QStringLiteral("Last Failed Login"); }

constexpr int kFirstDelayMs = 1000;
constexpr int kMaxDelayMs = 60000;

}  // namespace

int LoginThrottle::DelayMs(int failures) {
    if (failures <= 0) return 0;
    // The shift stops at 6, so no count overflows it: 1 failure waits 1000 ms, 3 failures wait
    // 4000 ms, and 7 or more give 64000 ms, which is cut to 60000.
    return std::min(kMaxDelayMs, kFirstDelayMs << std::min(failures - 1, 6));
}

int LoginThrottle::Failures() {
    bool read = false;
    const int failures =
        SettingsStore::GetSetting(SettingsStore::kApplication, Section(), FailuresKey())
            .toInt(&read);
    // An unreadable or negative count reads as 0.
    return read ? std::max(0, failures) : 0;
}

qint64 LoginThrottle::RemainingMs() {
    const int delay = DelayMs(Failures());
    if (delay == 0) return 0;
    const QDateTime last = QDateTime::fromString(
        SettingsStore::GetSetting(SettingsStore::kApplication, Section(), LastFailureKey()),
        Qt::ISODateWithMs);
    // A failure without a readable time counts as just now.
    if (!last.isValid()) return delay;
    const qint64 remaining = delay - last.msecsTo(Clock::Now());
    // A time ahead of the clock (set back since) waits no longer than the step itself.
    return std::clamp<qint64>(remaining, 0, delay);
}

void LoginThrottle::RecordFailure() {
    // Capped so the stored count stays at most 1001.
    const int failures = std::min(Failures(), 1000) + 1;
    SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), LastFailureKey(),
                               Clock::Now().toUTC().toString(Qt::ISODateWithMs));
    SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), FailuresKey(),
                               QString::number(failures));
}

void LoginThrottle::RecordSuccess() {
    SettingsStore::DeleteSetting(SettingsStore::kApplication, Section());
}
