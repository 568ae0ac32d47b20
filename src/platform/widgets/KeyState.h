#pragma once

#include <functional>

// Which modifier keys are held at this moment, told apart by side (Qt's modifiers do not say
// which Ctrl). Tracks the native key codes of key presses and releases the application sees;
// tests replace the probe.
class KeyState {
public:
    enum class Key { LeftControl, RightControl };

    static bool IsDown(Key key);
    // Installs the tracker on the application (once a session; nothing without an application).
    static void Track();
    // Test seam: answers in place of the tracker; an empty function restores it.
    static void SetProbe(std::function<bool(Key)> probe);
};
