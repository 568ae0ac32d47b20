/*
 * Keeps one Hourglass per session in SessionServices, counting live BusyCursor guards and Pauses,
 * and switches the installed BusyPointer only at the edges. The hourglass shows when the first
 * guard starts with no pause alive and hides when the last one ends; the first pause hides it and
 * the last pause shows it again while a guard is still alive. With no BusyPointer installed the
 * counts change all the same.
 */
#include "platform/BusyCursor.h"

#include "platform/BusyPointer.h"
#include "platform/SessionServices.h"

namespace {

// How many of the session's guards and pauses are alive.
struct Hourglass {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    int depth = 0;
    int pauses = 0;
};

Hourglass& SessionHourglass() { return SessionServices::Current().Own<Hourglass>(); }

void ShowPointer(bool show) {
    BusyPointer* pointer = BusyPointer::Installed();
    if (!pointer) return;
    if (show) {
        pointer->Show();
    } else {
        pointer->Hide();
    }
}

}  // namespace

BusyCursor::BusyCursor() {
    Hourglass& hourglass = SessionHourglass();
    // The test reads the count before the increment, so only the guard that takes it from 0 to 1
    // shows the pointer.
    if (hourglass.depth++ == 0 && hourglass.pauses == 0) ShowPointer(true);
}

BusyCursor::~BusyCursor() {
    Hourglass& hourglass = SessionHourglass();
    if (--hourglass.depth == 0 && hourglass.pauses == 0) ShowPointer(false);
}

BusyCursor::Pause::Pause() {
    Hourglass& hourglass = SessionHourglass();
    if (hourglass.pauses++ == 0 && hourglass.depth > 0) ShowPointer(false);
}

BusyCursor::Pause::~Pause() {
    Hourglass& hourglass = SessionHourglass();
    if (--hourglass.pauses == 0 && hourglass.depth > 0) ShowPointer(true);
}
