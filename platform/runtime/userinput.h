#pragma once

#include <QString>
#include <Qt>

#include <functional>

namespace rt {

class Control;
class Window;

// A user's keys and clicks, sent to controls as the keyboard and the mouse
// send them, so that a window sees what it sees from a user. The tour signs in
// with them; tests drive windows with them.
namespace userinput {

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

// Runs the script once the window, just shown, has done what it posted for
// itself on opening (its afterOpen and what that posts in turn), so that the
// script meets the window as a user does. Nothing runs when the window has
// closed by then.
void afterOpening(Window &window, std::function<void(Window &)> script);

} // namespace userinput
} // namespace rt
