/*
 * Drives windows and controls from test code by sending them Qt events, and runs prepared scripts
 * on windows as they open. whenOpened files a script under a class name; windowShown takes the
 * oldest one for that class and posts it to the event loop. The input functions deliver their
 * events synchronously, so the receiving handlers have run when they return. The table of waiting
 * scripts lasts for the whole process, so scripts left over reach later windows unless
 * clearWhenOpened is called.
 */
#include "platform/runtime/testing.h"

#include "platform/runtime/controls/control.h"
#include "platform/runtime/menu.h"
#include "platform/runtime/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace rt::testing {

namespace {

using Script = std::function<void(Window &)>;

// The table is created on first use and returned by reference. Keys are lower-case class names, so
// callers must lower the name before a lookup.
QHash<QString, QList<Script>> &pending()
{
    static QHash<QString, QList<Script>> scripts;
    return scripts;
}

// sendEvent does not take ownership of an event, so both can live on the stack.
void sendKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // Qt reports the buttons as they are after the event: a release has none held, while a move
    // names no changed button but still reports the held one, which makes it a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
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
    // The focus may land on a child, such as an editor inside the control; the control's own
    // widget serves only when nothing has the focus.
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : control.widget();
}

} // namespace

// Scripts for one class queue up, and each opening uses one, in the order they were added.
void whenOpened(const QString &className, std::function<void(Window &)> script)
{
    pending()[className.toLower()].append(std::move(script));
}

// A script that windowShown has already posted is no longer in the table and still runs.
void clearWhenOpened()
{
    pending().clear();
}

void typeText(Control &control, const QString &text)
{
    // The target is found once, so the whole text goes to one widget even if a handler moves the
    // focus midway.
    QWidget *target = focusTarget(control);
    for (const QChar c : text)
        sendKey(target, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

void pressKey(Control &control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    sendKey(focusTarget(control), key, modifiers, QString());
}

// Unlike the control overload, this neither activates the window nor moves the focus; a focus
// widget in another window is passed over for the window itself.
void pressKey(Window &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = focus && focus->window() == window.widget() ? focus : window.widget();
    sendKey(target, key, modifiers, QString());
}

// A disabled or hidden control ignores the click, as it would a user's, and so does a widget that
// is not a button.
void click(Control &control)
{
    if (!control.enabled() || !control.visible())
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control.widget()))
        button->click();
}

void choose(Menu &item)
{
    item.choose();
}

void mouseClick(QWidget *widget, const QPoint &pos, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, button);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button);
}

// Qt replaces the second press with the double-click event, so the sequence is press, release,
// double-click, release.
void mouseDoubleClick(QWidget *widget, const QPoint &pos)
{
    mouseClick(widget, pos, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}

void mouseDrag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Multiplying before dividing makes the last move land exactly on the end point: from 0 to 100
    // the moves go to 25, 50, 75 and 100.
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

// The angle is in eighths of a degree, so 120 is one notch of a common wheel, and positive values
// turn away from the user.
void turnWheel(QWidget *widget, const QPoint &pos, int angle)
{
    QWheelEvent wheel(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

namespace detail {

void windowShown(Window &window)
{
    // find adds no entry for a class without scripts, as operator[] would.
    auto it = pending().find(window.className().toLower());
    if (it == pending().end() || it->isEmpty())
        return;
    // The script leaves the table before it runs, so a second window of the class opened meanwhile
    // gets the next one.
    Script script = it->takeFirst();
    QPointer<Window> guard(&window);
    // Posted behind the window's afterOpen; what afterOpen posts in turn runs
    // first too, so the script sees the window as the user would.
    QMetaObject::invokeMethod(
        &window,
        [guard, script] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            // The calls delivered just above may have closed or destroyed the window, so it is
            // checked only now.
            if (guard && guard->isOpen())
                script(*guard);
        },
        Qt::QueuedConnection);
}

} // namespace detail
} // namespace rt::testing
