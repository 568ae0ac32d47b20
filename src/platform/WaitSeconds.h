#pragma once

// Waits the given seconds without running the event loop: no event, input or timer is handled
// meanwhile. The wait follows platform's Clock, so tests move time on instead of sleeping.
void WaitSeconds(float seconds);
