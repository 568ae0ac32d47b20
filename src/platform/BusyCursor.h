#pragma once

// The hourglass pointer over long work. A guard shows it for its lifetime; guards nest.
// QtCore code uses the guard; the Widgets half installs the handlers that change the pointer
// (without them, as in headless tests, the guard only counts).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // How many guards are alive.
    static int Depth();
    // `show` runs when the first guard starts, `hide` when the last one ends.
    static void SetHandlers(void (*show)(), void (*hide)());
};
