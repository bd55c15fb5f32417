#include "app/windowopener.h"

#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"

#include <QEventLoop>
#include <QPointer>

namespace app {

namespace {
// What the loop answers when the window has gone; an application told to end
// leaves every running loop with its own code instead.
constexpr int kWindowClosed = -7301;
} // namespace

bool WindowOpener::isRegistered(const QString &className) const
{
    return rt::WindowRegistry::instance().contains(className);
}

int WindowOpener::open(const QString &className, const rt::OpenParm &parm)
{
    return rt::openWindow(className, parm);
}

bool WindowOpener::waitWhileOpen(const QString &className)
{
    QPointer<rt::Window> window = rt::findWindow(className);
    if (!window)
        return true;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, [&loop] { loop.exit(kWindowClosed); });
    // A window closed and waiting for its deletion no longer counts as open.
    if (!window->isOpen())
        return true;
    return loop.exec() == kWindowClosed;
}

} // namespace app
