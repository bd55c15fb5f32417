/*
 * Answers whether a key is down from two sources: Shift, Control and Alt are asked of the window
 * system at the moment of the call, other keys are looked up in a set that an event filter on the
 * application keeps up to date.
 */
#include "platform/runtime/services/keystate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace rt {

ApplicationKeyState::ApplicationKeyState()
{
    // The application object must exist by now; without it no filter is installed and m_held is
    // never filled.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool ApplicationKeyState::isKeyDown(KeyCode key) const
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (key) {
    case KeyCode::Shift: return modifiers.testFlag(Qt::ShiftModifier);
    case KeyCode::Control: return modifiers.testFlag(Qt::ControlModifier);
    case KeyCode::Alt: return modifiers.testFlag(Qt::AltModifier);
    default: return m_held.contains(key);
    }
}

bool ApplicationKeyState::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat can send release and press pairs while the key stays down; following them
        // would make a held key read as up in between.
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                m_held.insert(keyCode(*key));
            else
                m_held.remove(keyCode(*key));
        }
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_held.clear(); // releases happen elsewhere once we lose the focus
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rt
