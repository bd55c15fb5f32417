/*
 * Titles a frame window from the application object and opens, lists and finds the windows that
 * name it as parent. Each lookup reads rt::openWindows() afresh, so its result follows what is
 * open at that moment.
 */
#include "platform/host/w_main.h"

#include "platform/host/n_appmanager.h"

#include <QMainWindow>
#include <QStatusBar>

namespace host {

namespace {
const rt::WindowClass<w_main> registered(QStringLiteral("w_main"));
}

w_main::w_main()
    : w_base(rt::WindowType::MdiHelp)
{
    declareClass(QStringLiteral("w_main"));
    setTitle(gnv_app.is_user.isEmpty() ? gnv_app.is_appname : gnv_app.is_user + gnv_app.is_appname);
    setWindowState(rt::WindowState::Maximized);
}

w_main::~w_main() = default;

w_main *w_main::current()
{
    for (rt::Window *window : rt::openWindows()) {
        // The cast drops windows of other classes; isOpen() drops a frame that is listed but not
        // open.
        if (auto *frame = qobject_cast<w_main *>(window); frame && frame->isOpen())
            return frame;
    }
    return nullptr;
}

int w_main::openSheet(const QString &className, const rt::OpenParm &parm, int position, rt::ArrangeOpen arrange)
{
    return rt::openSheet(className, parm, this, position, arrange);
}

rt::Window *w_main::sheet(const QString &className) const
{
    for (rt::Window *window : sheets()) {
        // Ignoring case, "W_Grids" finds a window whose className() is "w_grids".
        if (window->className().compare(className, Qt::CaseInsensitive) == 0)
            return window;
    }
    return nullptr;
}

QList<rt::Window *> w_main::sheets() const
{
    QList<rt::Window *> list;
    for (rt::Window *window : rt::openWindows()) {
        if (window->parentWindow() == this && window->isOpen())
            list << window;
    }
    return list;
}

QString w_main::microHelp() const
{
    auto *frame = qobject_cast<QMainWindow *>(widget());
    // Empty both without a QMainWindow and when no message is showing.
    return frame ? frame->statusBar()->currentMessage() : QString();
}

} // namespace host
