#pragma once

// Lets the event loop handle pending events (paint, input, timers) once, the classic DoEvents.
// Callers must expect window events to run here.
void DoEvents();
