#include "platform/runtime/userinput.h"

#include "platform/runtime/controls/control.h"
#include "platform/runtime/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>

namespace rt::userinput {

namespace {

void sendKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Keys go where the focus is, as from the keyboard, once the control has it.
QWidget *focusTarget(Control &control)
{
    QWidget *window = control.widget()->window();
    if (window && !window->isActiveWindow()) {
        // Activation reaches the window through the window system's queue.
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    control.setFocus();
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : control.widget();
}

} // namespace

void typeText(Control &control, const QString &text)
{
    QWidget *target = focusTarget(control);
    for (const QChar c : text)
        sendKey(target, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

void pressKey(Control &control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    sendKey(focusTarget(control), key, modifiers, QString());
}

void pressKey(Window &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = focus && focus->window() == window.widget() ? focus : window.widget();
    sendKey(target, key, modifiers, QString());
}

void click(Control &control)
{
    if (!control.enabled() || !control.visible())
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control.widget()))
        button->click();
}

void afterOpening(Window &window, std::function<void(Window &)> script)
{
    QPointer<Window> guard(&window);
    // Posted behind the window's afterOpen; what afterOpen posts in turn runs
    // first too, so the script sees the window as the user would.
    QMetaObject::invokeMethod(
        &window,
        [guard, script = std::move(script)] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            if (guard && guard->isOpen())
                script(*guard);
        },
        Qt::QueuedConnection);
}

} // namespace rt::userinput
