#pragma once

class Clock;

// Waits the given seconds without running the event loop: no event, input or timer is handled
// meanwhile. The wait follows `clock`, so tests move time on instead of sleeping.
void WaitSeconds(const Clock& clock, float seconds);
