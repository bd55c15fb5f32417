#pragma once

#include "platform/runtime/controls/control.h"

class QPushButton;

namespace rt {

// A push button; raises clicked. Its window's Esc presses the button marked
// Cancel and Enter the one marked Default.
//
// A button the user presses (a click, its access key) takes the focus before
// clicked runs, as on the desktop, so the field being left commits the change
// typed into it first (its modified runs). The button does not take the focus
// on the mouse press itself: clicked follows the release, and a press dragged
// off the button leaves the field as it was. Esc and Enter press a button
// without moving the focus.
class CommandButton : public Control
{
    Q_OBJECT
public:
    CommandButton();

    QString text() const;
    void setText(const QString &text);

    bool cancel() const { return m_cancel; }
    void setCancel(bool on) { m_cancel = on; }
    bool isDefault() const { return m_default; }
    void setDefault(bool on);

    // Presses the button from the keyboard, as Esc and Enter do: raises
    // clicked unless the button is disabled or hidden; the focus stays where
    // it is. True when it was pressed.
    bool press();

    // True while the user's press takes the focus from a field, that is while
    // the field's modified runs before this button's clicked.
    bool pressing() const { return m_pressing; }

private:
    QPushButton *button() const;
    void pressed();
    void takeFocusFromField();

    bool m_cancel = false;
    bool m_default = false;
    bool m_fromKeyboard = false;
    bool m_pressing = false;
};

} // namespace rt
