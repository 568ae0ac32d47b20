#include "platform/BusyCursor.h"

namespace {
int g_depth = 0;
void (*g_show)() = nullptr;
void (*g_hide)() = nullptr;
}  // namespace

BusyCursor::BusyCursor() {
    if (g_depth++ == 0 && g_show) g_show();
}

BusyCursor::~BusyCursor() {
    if (--g_depth == 0 && g_hide) g_hide();
}

int BusyCursor::Depth() { return g_depth; }

void BusyCursor::SetHandlers(void (*show)(), void (*hide)()) {
    g_show = show;
    g_hide = hide;
}
