#pragma once

// A key-down handler's answer for one key (a Qt key code): the key goes on as it is, goes on as
// another key (Enter moving on as Tab does), or was taken by the handler and goes no further.
// Handlers chain as the character filters do (KeyDecision): each hands the key it lets through
// to the next.
struct KeyDownDecision {
    int key = 0;  // the key that goes on; 0 when the handler took it

    static KeyDownDecision Pass(int key) { return {key}; }
    static KeyDownDecision Consume() { return {0}; }

    bool Consumed() const { return key == 0; }
    // The key goes on unchanged: the handler left `pressed` alone.
    bool PassesOn(int pressed) const { return key == pressed; }
};
