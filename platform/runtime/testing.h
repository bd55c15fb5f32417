#pragma once

#include "platform/runtime/keys.h"

#include <QString>

#include <functional>

namespace rt {

class Control;
class Menu;
class Window;

// Driving windows from tests as a user would.
namespace testing {

// Runs the script once the next window of that class has opened and been shown
// (after its posted afterOpen), inside the response window's own event loop, so
// a test can fill fields, press buttons and close it while the opener waits.
// Each call serves one window; calls for one class serve its windows in turn.
void whenOpened(const QString &className, std::function<void(Window &)> script);
// Drops scripts that found no window, so one test cannot leak into the next.
void clearWhenOpened();

// Gives the control the focus and types the text key by key, so the control
// sees a user's edit (editchanged, and modified when the focus then leaves).
void typeText(Control &control, const QString &text);
// Presses and releases a key in the control; keys it does not use reach its
// window (Esc, Enter).
void pressKey(Control &control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressKey(Window &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks a button, check box or radio button as the mouse does; a disabled or
// hidden one ignores the click.
void click(Control &control);
// Chooses a menu item as from the menu; a disabled or hidden one is ignored.
void choose(Menu &item);

namespace detail {
void windowShown(Window &window);
} // namespace detail

} // namespace testing
} // namespace rt
