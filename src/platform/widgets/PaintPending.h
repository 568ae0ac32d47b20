#pragma once

// Lets the windows paint what changed in the middle of a long step that runs outside the event
// loop (a progress bar, a status line): window-system events, timers and posted events run, but
// user input (keys, clicks, the wheel) is held back and delivered once the step has returned to
// the event loop, so none of it reaches the document while a change is half done. For windows
// only; the layers below report their progress and never call it.
void PaintPending();
