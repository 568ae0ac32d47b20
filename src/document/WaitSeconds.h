#pragma once

// Waits the given seconds while letting pending events run (the wait follows platform's Clock,
// so tests can move time on from an event instead of sleeping).
void WaitSeconds(float seconds);
