#pragma once

#include "platform/runtime/keys.h"
#include "platform/runtime/userinput.h"

#include <QString>

#include <functional>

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

} // namespace testing
} // namespace rt
