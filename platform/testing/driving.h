#pragma once

#include "platform/runtime/keys.h"
#include "platform/runtime/userinput.h"

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace rt {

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

// A user's keys and clicks, as the runtime sends them (userinput.h).
using userinput::click;
using userinput::pressKey;
using userinput::typeText;
// Chooses a menu item as from the menu; a disabled or hidden one is ignored.
void choose(Menu &item);

// The mouse at a point of a widget (a grid's viewport, its headings), as the
// desktop delivers it: a click is a press and a release; a double click is a
// press, a release, the double-click press and a release; a drag presses,
// moves in steps and releases there; the wheel turns by an angle in eighths
// of a degree (120 a notch; negative turns the rows up, towards the end).
void mouseClick(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton);
void mouseDoubleClick(QWidget *widget, const QPoint &pos);
void mouseDrag(QWidget *widget, const QPoint &from, const QPoint &to);
void turnWheel(QWidget *widget, const QPoint &pos, int angle);

} // namespace testing
} // namespace rt
