#pragma once

#include "platform/SessionServices.h"

// What changes the mouse pointer for BusyCursor: the program installs the hourglass of the
// Widgets half; while none is installed (headless code, tests) the guards only count.
class BusyPointer : public CurrentService<BusyPointer> {
public:
    virtual ~BusyPointer() = default;
    // The first guard started, and the last one ended.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
