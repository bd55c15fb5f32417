#pragma once

#include "platform/runtime/message.h"

#include <QString>

namespace app {

// How the start-up reaches the windows it opens by class name: the window
// registry and the runtime's open call. Tests put their own in its place to
// watch the order of the steps without the framework's windows.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;

    virtual bool isRegistered(const QString &className) const;
    // openWindow(): 1, or -1 when the class is not there. A response window's
    // call returns once it has closed, with its answer in Message.
    virtual int open(const QString &className, const rt::OpenParm &parm = {});
    // Waits while the open window of that class (a main window, which does not
    // hold up its opener) stays open. False when the application was told to
    // end meanwhile, so that nothing more may be opened.
    virtual bool waitWhileOpen(const QString &className);
};

} // namespace app
