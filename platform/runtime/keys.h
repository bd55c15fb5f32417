#pragma once

class QKeyEvent;

namespace rt {

// Key codes as the runtime's scripts compare them (KeyEnter!, KeyF1!, KeyA!):
// the desktop's virtual-key numbers.
enum class KeyCode : int {
    None = 0,
    Back = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    LeftArrow = 37,
    UpArrow = 38,
    RightArrow = 39,
    DownArrow = 40,
    Insert = 45,
    Delete = 46,
    Digit0 = 48, // through Digit9 = 57
    A = 65,      // through Z = 90
    Numpad0 = 96, // through Numpad9 = 105
    F1 = 112,    // through F12 = 123
};

// Key flags: the shift key adds 1, the control key 2.
enum KeyFlag : int { ShiftFlag = 1, ControlFlag = 2 };

KeyCode keyCode(const QKeyEvent &event);
int keyFlags(const QKeyEvent &event);

} // namespace rt
