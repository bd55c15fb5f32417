/*
 * Translates Qt key events into the runtime's key codes and shift/control flags. Runs of
 * neighbouring keys are computed by offset, single keys go through a switch, and a key in neither
 * gives KeyCode::None.
 */
#include "platform/runtime/keys.h"

#include <QKeyEvent>

namespace rt {

namespace {

KeyCode offset(KeyCode first, int steps)
{
    // Gives values the enum does not name: Digit0 plus 5 is 53, the code of the 5 key.
    return KeyCode(int(first) + steps);
}

} // namespace

KeyCode keyCode(const QKeyEvent &event)
{
    const int key = event.key();
    // Qt reports the same key for both rows of digits; only this modifier tells them apart. A 5 is
    // 53 on the main row and 101 on the keypad.
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return offset(keypad ? KeyCode::Numpad0 : KeyCode::Digit0, key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return offset(KeyCode::A, key - Qt::Key_A);
    // F12 is 112 + 11 = 123; F13 and above fall through to None.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return offset(KeyCode::F1, key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return KeyCode::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the shift shows in keyFlags() instead.
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Enter;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Control;
    case Qt::Key_Alt: return KeyCode::Alt;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::LeftArrow;
    case Qt::Key_Up: return KeyCode::UpArrow;
    case Qt::Key_Right: return KeyCode::RightArrow;
    case Qt::Key_Down: return KeyCode::DownArrow;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Delete: return KeyCode::Delete;
    default: return KeyCode::None;
    }
}

int keyFlags(const QKeyEvent &event)
{
    // The flags add up: shift and control together give 3.
    int flags = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= ShiftFlag;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= ControlFlag;
    return flags;
}

} // namespace rt
