#include "platform/BusyCursor.h"

#include "platform/SessionServices.h"

namespace {

// The session's hourglass: how many guards are alive, and what changes the pointer.
struct Hourglass {
    int depth = 0;
    void (*show)() = nullptr;
    void (*hide)() = nullptr;
};

Hourglass& SessionHourglass() { return SessionServices::Current().Own<Hourglass>(); }

}  // namespace

BusyCursor::BusyCursor() {
    Hourglass& hourglass = SessionHourglass();
    if (hourglass.depth++ == 0 && hourglass.show) hourglass.show();
}

BusyCursor::~BusyCursor() {
    Hourglass& hourglass = SessionHourglass();
    if (--hourglass.depth == 0 && hourglass.hide) hourglass.hide();
}

int BusyCursor::Depth() { return SessionHourglass().depth; }

void BusyCursor::SetHandlers(void (*show)(), void (*hide)()) {
    Hourglass& hourglass = SessionHourglass();
    hourglass.show = show;
    hourglass.hide = hide;
}
