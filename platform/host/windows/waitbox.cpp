#include "platform/host/windows/waitbox.h"

#include "platform/datawindow/print_preview.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace host::waitbox {

namespace {

// How often a retrieve lets the screen catch up, and how long open() waits at
// most for the window system to show the box.
constexpr int kRefreshMs = 100;
constexpr int kShowWaitMs = 500;
// The clock is read only every so many rows, so counting costs the retrieve
// next to nothing.
constexpr long kRowsBetweenLooks = 256;

struct Box
{
    QPointer<QWidget> widget;
    QElapsedTimer sinceRefresh; // invalid until the first refresh of a retrieve
};

Box &box()
{
    static Box instance;
    return instance;
}

QWidget *make()
{
    // Shown past the window manager, as a splash is: it is on the screen
    // without waiting for the manager to place and decorate it.
    auto *widget = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                            | Qt::X11BypassWindowManagerHint);
    widget->setObjectName(QStringLiteral("waitbox"));
    widget->setWindowTitle(rt::Window::applicationTitle());
    auto *layout = new QVBoxLayout(widget);
    auto *label = new QLabel(widget);
    label->setObjectName(QStringLiteral("text"));
    auto *rows = new QLabel(widget);
    rows->setObjectName(QStringLiteral("rows"));
    // Room for the count from the start, so the box keeps its size.
    rows->setMinimumHeight(rows->fontMetrics().height());
    auto *busy = new QProgressBar(widget);
    busy->setRange(0, 0);   // no end known: the bar only shows that work goes on
    busy->setTextVisible(false);
    layout->addWidget(label);
    layout->addWidget(rows);
    layout->addWidget(busy);
    widget->setMinimumWidth(320);
    return widget;
}

void centre(QWidget *widget)
{
    const QWidget *active = QApplication::activeWindow();
    const QRect area = active ? active->frameGeometry()
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect();
    widget->adjustSize();
    if (area.isValid())
        widget->move(area.center() - widget->rect().center());
}

// Lets the window system deliver what it has for the application's windows
// (their exposures and repaints, the box's own), holding the user's input
// back. Data windows are not drawn meanwhile, for the rows of the one being
// retrieved are half read: they show what they showed, or, where the window
// had to be drawn anew, its background, until the retrieve is done.
void letWindowsRepaint()
{
    QList<QPointer<QWidget>> frozen;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<QWidget *> views;
        for (QWidget *view : top->findChildren<dw::DataWindowView *>())
            views << view;
        for (QWidget *preview : top->findChildren<dw::PrintPreview *>())
            views << preview;
        for (QWidget *view : std::as_const(views)) {
            if (view->updatesEnabled()) {
                view->setUpdatesEnabled(false);
                frozen << view;
            }
        }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const QPointer<QWidget> &view : std::as_const(frozen)) {
        if (view)
            view->setUpdatesEnabled(true);
    }
}

QLabel *part(const char *name)
{
    return box().widget->findChild<QLabel *>(QString::fromLatin1(name));
}

} // namespace

void open(const QString &text)
{
    Box &b = box();
    if (!b.widget)
        b.widget = make();
    part("text")->setText(text);
    part("rows")->clear();
    b.sinceRefresh.invalidate();
    centre(b.widget);
    b.widget->show();
    b.widget->raise();
    // A new window reaches the screen only once the window system has shown
    // it; what is painted before is lost, and the long work would then run
    // with no box in sight.
    QElapsedTimer waited;
    waited.start();
    while (b.widget && b.widget->windowHandle() && !b.widget->windowHandle()->isExposed()
           && waited.elapsed() < kShowWaitMs) {
        letWindowsRepaint();
        QThread::msleep(1);
    }
    // Paints it, and what a dialog closed just before left on the windows.
    letWindowsRepaint();
}

void close()
{
    // Gone at once, so that an open right after it makes a fresh box.
    delete box().widget.data();
}

void rowsRead(long rows)
{
    Box &b = box();
    if (rows % kRowsBetweenLooks != 0 || !b.widget)
        return;
    if (b.sinceRefresh.isValid() && b.sinceRefresh.elapsed() < kRefreshMs)
        return;
    b.sinceRefresh.start();
    part("rows")->setText(QStringLiteral("已读取 %1 条记录").arg(rows));
    letWindowsRepaint();
}

QWidget *shown()
{
    return box().widget && box().widget->isVisible() ? box().widget.data() : nullptr;
}

} // namespace host::waitbox
