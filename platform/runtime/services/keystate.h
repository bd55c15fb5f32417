#pragma once

#include "platform/runtime/keys.h"

#include <QObject>
#include <QSet>

namespace rt {

// KeyDown(key): whether a key is held at this moment, in the runtime's key
// codes; Shift, Control and Alt stand for either side.
class KeyState
{
public:
    virtual ~KeyState() = default;
    virtual bool isKeyDown(KeyCode key) const = 0;
};

// Modifiers come from the window system; other keys are followed through the
// application's key events (a key pressed while another program had the focus
// is not seen).
class ApplicationKeyState final : public QObject, public KeyState
{
    Q_OBJECT
public:
    ApplicationKeyState();
    bool isKeyDown(KeyCode key) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<KeyCode> m_held;
};

} // namespace rt
