#pragma once

// Lets the event loop handle pending events (paint, input, timers) once, the classic DoEvents.
// Only a window calls it, and never while the document is half changed: the layers below report
// their progress instead (see platform/widgets/PaintPending.h).
// Callers must expect window events to run here.
void DoEvents();
