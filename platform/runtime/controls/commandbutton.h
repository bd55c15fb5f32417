#pragma once

#include "platform/runtime/controls/control.h"

class QPushButton;

namespace rt {

// A push button; raises clicked. Its window's Esc presses the button marked
// Cancel and Enter the one marked Default.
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

    // Presses the button as a user would: raises clicked unless the button is
    // disabled or hidden. True when it was pressed.
    bool press();

private:
    QPushButton *button() const;

    bool m_cancel = false;
    bool m_default = false;
};

} // namespace rt
