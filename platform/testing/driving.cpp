/*
 * Drives windows as a user would, for tests. Scripts wait in queues by lower-case class name; the
 * first whenOpened connects to WindowAnnouncer, and each window shown then takes the oldest script
 * waiting for its class. The mouse functions build Qt events and send them synchronously to the
 * widget.
 */
#include "platform/testing/driving.h"

#include "platform/runtime/menu.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowannouncer.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace rt::testing {

namespace {

using Script = std::function<void(Window &)>;

QHash<QString, QList<Script>> &pending()
{
    static QHash<QString, QList<Script>> scripts;
    return scripts;
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // Qt reports the buttons still held after the event: a left press has button Left and buttons
    // Left, a move has none and Left, a release has Left and none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void windowShown(Window &window)
{
    auto it = pending().find(window.className().toLower());
    if (it == pending().end() || it->isEmpty())
        return;
    // Taken off the queue before the hand-over, so a window of the same class opened by the script
    // gets the next one.
    userinput::afterOpening(window, it->takeFirst());
}

// The scripts wait for the windows the runtime announces as shown.
void listen()
{
    // The static makes the connection only once; a second one would use up two scripts per window.
    static const QMetaObject::Connection connection = QObject::connect(
        &WindowAnnouncer::instance(), &WindowAnnouncer::shown, [](Window *window) { windowShown(*window); });
    Q_UNUSED(connection);
}

} // namespace

void whenOpened(const QString &className, std::function<void(Window &)> script)
{
    listen();
    pending()[className.toLower()].append(std::move(script));
}

void clearWhenOpened()
{
    pending().clear();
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

void mouseDoubleClick(QWidget *widget, const QPoint &pos)
{
    mouseClick(widget, pos, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}

void mouseDrag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    constexpr int steps = 4;
    // Multiplying before dividing puts the last move exactly on the end: from (10,10) to (50,30)
    // the moves go to (20,15), (30,20), (40,25) and (50,30).
    for (int i = 1; i <= steps; ++i)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

void turnWheel(QWidget *widget, const QPoint &pos, int angle)
{
    QWheelEvent wheel(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace rt::testing
