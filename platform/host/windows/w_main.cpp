/*
 * Runs the MDI frame: it opens sheets, tells them apart from other windows over the frame,
 * switches the toolbar labels and keeps the menu's close item in step. sheets() filters the
 * runtime's open windows at each call, and the lookups and the close item build on it, so there is
 * no list to maintain. updateCloseItem() runs after openSheet() and ue_close() and whenever the
 * sheet area reports an activation. The problem report takes a dialog's answer from Message and
 * hands it on.
 */
#include "platform/host/windows/w_main.h"

#include "platform/host/functions/problemreport.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/message.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

namespace host {

namespace {

const rt::WindowClass<w_main> registered(QStringLiteral("w_main"));

// In window units, not pixels.
constexpr int kDesignWidth = 4389;
constexpr int kDesignHeight = 2800;

// Searches depth first, the menu itself before its items, and returns the first exact match. A
// null menu gives null, so a frame without a menu needs no check by the caller.
rt::Menu *itemTagged(rt::Menu *menu, const QString &tag)
{
    if (!menu)
        return nullptr;
    if (menu->tag() == tag)
        return menu;
    for (rt::Menu *item : menu->items()) {
        if (rt::Menu *found = itemTagged(item, tag))
            return found;
    }
    return nullptr;
}

void setLabels(rt::Window &frame, Qt::ToolButtonStyle style)
{
    if (QToolBar *bar = frame.toolBar())
        bar->setToolButtonStyle(style);
}

} // namespace

w_main::w_main()
    : w_base(rt::WindowType::MdiHelp)
{
    declareClass(QStringLiteral("w_main"));
    // Read once, so a later change of is_user doesn't reach the title from here. The two texts are
    // joined without a separator.
    setTitle(gnv_app.is_user.isEmpty() ? gnv_app.is_appname : gnv_app.is_user + gnv_app.is_appname);
    // The frame opens maximised; restored, it takes this design size.
    resize(kDesignWidth, kDesignHeight);
    setWindowState(rt::WindowState::Maximized);
    event(QStringLiteral("ue_close"), &w_main::ue_close);
    event(QStringLiteral("ue_notext"), &w_main::ue_notext);
    event(QStringLiteral("ue_bottomtext"), &w_main::ue_bottomtext);
    event(QStringLiteral("ue_righttext"), &w_main::ue_righttext);
    // Sheets come and go also by other openers than openSheet().
    if (QMdiArea *area = mdiArea())
        QObject::connect(area, &QMdiArea::subWindowActivated, this, [this] { updateCloseItem(); });
}

w_main::~w_main() = default;

w_main *w_main::current()
{
    for (rt::Window *window : rt::openWindows()) {
        if (auto *frame = qobject_cast<w_main *>(window); frame && frame->isOpen())
            return frame;
    }
    return nullptr;
}

int w_main::openSheet(const QString &className, const rt::OpenParm &parm, int position, rt::ArrangeOpen arrange)
{
    const int answer = rt::openSheet(className, parm, this, position, arrange);
    updateCloseItem();
    return answer;
}

rt::Window *w_main::currentSheet() const
{
    const QMdiSubWindow *current = mdiArea() ? mdiArea()->currentSubWindow() : nullptr;
    for (rt::Window *window : sheets()) {
        // A sheet's widget sits inside its QMdiSubWindow, so the match is made on the widget's
        // parent.
        if (current && window->widget()->parentWidget() == current)
            return window;
    }
    return nullptr;
}

void w_main::ue_close()
{
    if (rt::Window *sheet = currentSheet())
        sheet->close();
    updateCloseItem();
}

int w_main::ue_problemreport()
{
    if (rt::openWindow(QStringLiteral("w_email"), {}, this) != 1)
        return -1;
    // The dialog has stored the address it confirmed in gnv_app.
    const QString report = rt::message().StringParm;
    if (report.isEmpty() || report == QLatin1String("No Send"))
        return 0;
    return sendProblemReport(gnv_app.of_getmailaddress(), report);
}

void w_main::ue_notext()
{
    setLabels(*this, Qt::ToolButtonIconOnly);
}

void w_main::ue_bottomtext()
{
    setLabels(*this, Qt::ToolButtonTextUnderIcon);
}

void w_main::ue_righttext()
{
    setLabels(*this, Qt::ToolButtonTextBesideIcon);
}

void w_main::updateCloseItem()
{
    // Without a menu, or without an item tagged so, nothing happens.
    if (rt::Menu *close = itemTagged(menu(), QStringLiteral("关闭窗口")))
        close->setEnabled(!sheets().isEmpty());
}

rt::Window *w_main::sheet(const QString &className) const
{
    for (rt::Window *window : sheets()) {
        if (window->className().compare(className, Qt::CaseInsensitive) == 0)
            return window;
    }
    return nullptr;
}

QList<rt::Window *> w_main::sheets() const
{
    // Dialogs and pop-ups opened over the frame name it as their parent too;
    // only a window in the sheet area is a sheet.
    QList<rt::Window *> list;
    for (rt::Window *window : rt::openWindows()) {
        if (window->parentWindow() == this && window->isOpen()
            && qobject_cast<QMdiSubWindow *>(window->widget()->parentWidget()))
            list << window;
    }
    return list;
}

QString w_main::microHelp() const
{
    auto *frame = qobject_cast<QMainWindow *>(widget());
    return frame ? frame->statusBar()->currentMessage() : QString();
}

} // namespace host
