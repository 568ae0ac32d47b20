#pragma once

// Which modifier keys are held at this moment, told apart by side (Qt's modifiers do not say
// which Ctrl). Tracks the native key codes of key presses and releases the application sees.
class KeyState {
public:
    enum class Key { LeftControl, RightControl };

    static bool IsDown(Key key);
    // Installs the tracker on the application (once a session; nothing without an application).
    static void Track();
};
