/*
 * Falls back to the system clock when no Clock is installed: a session-owned SystemClock answering
 * QDateTime::currentDateTime.
 */
#include "platform/Clock.h"

namespace {

class SystemClock final : public Clock {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    QDateTime Time() const override { return QDateTime::currentDateTime(); }
};

}  // namespace

template <>
Clock& CurrentService<Clock>::StandIn() {
    return SessionServices::Current().Own<SystemClock>();
}
