#pragma once

#include <cstdint>

// A key filter's answer for one typed character: the character that goes in (perhaps changed,
// such as upper-cased), nothing at all, or a refusal with its code. Filters chain by handing the
// key they let through to the next one.
struct KeyDecision {
    int16_t key = 0;   // what goes into the text; 0 when nothing does
    int32_t code = 0;  // 0, or why the key was refused

    static KeyDecision Pass(int16_t key) { return {key, 0}; }
    // Taken by the filter for itself: nothing goes in, and that is no refusal.
    static KeyDecision Swallow() { return {0, 0}; }
    static KeyDecision Refuse(int32_t code) { return {0, code}; }

    bool Refused() const { return code != 0; }
    bool Typed() const { return key != 0; }
};
