#pragma once

#include "platform/BusyCursor.h"
#include "platform/BusyPointer.h"

// The hourglass asked as the program's pointer sees it: a guard or a pause made here for a
// moment, with a pointer of the probe's own installed, shows by what it shows or hides whether a
// guard lives and a pause holds it down. The pointer installed before sees nothing of it.
class HourglassProbe final : public BusyPointer {
public:
    // Whether the hourglass shows now: a guard lives and no pause (a pause made now hides it).
    static bool Showing() {
        HourglassProbe probe;
        { const BusyCursor::Pause pause; }
        return probe.hidden_;
    }
    // Whether no guard lives and no pause either: a guard made now shows the hourglass.
    static bool Idle() {
        HourglassProbe probe;
        { const BusyCursor guard; }
        return probe.shown_;
    }

    void Show() override { shown_ = true; }
    void Hide() override { hidden_ = true; }

private:
    HourglassProbe() = default;

    bool shown_ = false;
    bool hidden_ = false;
    ScopedService<BusyPointer> installed_{this};
};
