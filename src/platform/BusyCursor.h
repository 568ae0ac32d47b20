#pragma once

// The hourglass pointer over long work. A guard shows it for its lifetime, through the installed
// BusyPointer; guards nest.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // While one lives (a box is up) the normal pointer shows; the hourglass comes back after it
    // when work is still under way. Pauses nest.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };
};
