#pragma once

// The hourglass pointer over long work. A guard shows it for its lifetime, through the installed
// BusyPointer; guards nest.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // How many guards are alive.
    static int Depth();
};
