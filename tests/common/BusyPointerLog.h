#pragma once

#include <QStringList>

#include "platform/BusyCursor.h"

// What the hourglass did while the log lived: "shown" and "hidden", in order. It takes the
// pointer handlers of BusyCursor for its life (headless tests have none of their own).
class BusyPointerLog {
public:
    BusyPointerLog() {
        active_ = this;
        BusyCursor::SetHandlers(&Shown, &Hidden);
    }
    ~BusyPointerLog() {
        BusyCursor::SetHandlers(nullptr, nullptr);
        active_ = nullptr;
    }
    BusyPointerLog(const BusyPointerLog&) = delete;
    BusyPointerLog& operator=(const BusyPointerLog&) = delete;

    QStringList Events;

    // The hourglass is not showing now.
    static bool Idle() { return BusyCursor::Depth() == 0; }

private:
    static void Shown() {
        if (active_) active_->Events << QStringLiteral("shown");
    }
    static void Hidden() {
        if (active_) active_->Events << QStringLiteral("hidden");
    }

    inline static BusyPointerLog* active_ = nullptr;
};
