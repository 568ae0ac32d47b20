#include "platform/BusyCursor.h"

#include "platform/BusyPointer.h"
#include "platform/SessionServices.h"

namespace {

// How many of the session's guards are alive.
struct Hourglass {
    int depth = 0;
};

Hourglass& SessionHourglass() { return SessionServices::Current().Own<Hourglass>(); }

}  // namespace

BusyCursor::BusyCursor() {
    if (SessionHourglass().depth++ > 0) return;
    if (BusyPointer* pointer = BusyPointer::Installed()) pointer->Show();
}

BusyCursor::~BusyCursor() {
    if (--SessionHourglass().depth > 0) return;
    if (BusyPointer* pointer = BusyPointer::Installed()) pointer->Hide();
}

int BusyCursor::Depth() { return SessionHourglass().depth; }
