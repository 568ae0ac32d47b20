#pragma once

// A grid event handler's answer to what the grid is about to do (commit a cell or a row, move
// the cursor, delete a row, show its own message for a refused update): go ahead, or keep it
// back. A handler built on another one starts from that one's answer, as the key-down handlers
// do with theirs (KeyDownDecision).
struct GridDecision {
    bool cancel = false;

    static GridDecision Proceed() { return {false}; }
    static GridDecision Cancel() { return {true}; }

    bool Cancelled() const { return cancel; }
};
