#pragma once

#include <QStringList>

#include "HourglassProbe.h"
#include "platform/BusyPointer.h"

// What the hourglass did while the log lived: "shown" and "hidden", in order. It is the
// installed BusyPointer for its life (headless tests have none of their own).
class BusyPointerLog final : public BusyPointer {
public:
    BusyPointerLog() = default;
    BusyPointerLog(const BusyPointerLog&) = delete;
    BusyPointerLog& operator=(const BusyPointerLog&) = delete;

    QStringList Events;

    // No guard of the hourglass lives now.
    static bool Idle() { return HourglassProbe::Idle(); }

    void Show() override { Events << QStringLiteral("shown"); }
    void Hide() override { Events << QStringLiteral("hidden"); }

private:
    ScopedService<BusyPointer> installed_{this};
};
