/*
 * Watches the whole application through an event filter and, for each sheet, runtime window or
 * dialog shown, queues a picture for after its opening work. Names come from the runtime window
 * behind the widget where there is one, and write failures are collected for the caller to report.
 */
#include "app/screenshotrecorder.h"

#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace app {

bool ScreenshotRecorder::start(const QString &folder, QString &message)
{
    if (!QDir().mkpath(folder)) {
        message = QStringLiteral("cannot make the screenshot folder %1").arg(folder);
        return false;
    }
    // Made absolute so that a later change of working directory does not move the pictures.
    m_folder = QDir(folder).absolutePath();
    qApp->installEventFilter(this);
    return true;
}

rt::Window *ScreenshotRecorder::windowOf(const QWidget *widget)
{
    for (rt::Window *window : rt::openWindows()) {
        const QWidget *own = window->widget();
        if (own && (own == widget || own->parentWidget() == widget))
            return window;
    }
    return nullptr;
}

bool ScreenshotRecorder::savePicture(QWidget &widget, const QString &path)
{
    return widget.grab().save(path, "PNG");
}

bool ScreenshotRecorder::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees each event of the application; it answers false throughout, so none is held
    // back.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const bool sheet = qobject_cast<QMdiSubWindow *>(widget) != nullptr;
    // Menus and tooltips are top-level widgets too, but fail both tests. Sheets are not top-level,
    // hence their own check.
    const bool window = widget->isWindow() && (windowOf(widget) || qobject_cast<QDialog *>(widget));
    if (sheet || window) {
        // Two hops: the window's posted open work (queued right after it was
        // shown) runs before the picture is taken.
        QPointer<QWidget> guard(widget);
        QMetaObject::invokeMethod(this, [this, guard] {
            QMetaObject::invokeMethod(this, [this, guard] {
                // The widget may have been destroyed or hidden during the two hops.
                if (guard && guard->isVisible())
                    capture(guard);
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
    }
    return false;
}

void ScreenshotRecorder::capture(QWidget *widget)
{
    const QString path = QDir(m_folder).filePath(
        QStringLiteral("%1-%2.png").arg(m_count + 1, 3, 10, QLatin1Char('0')).arg(nameOf(*widget)));
    if (!savePicture(*widget, path)) {
        m_failures << QStringLiteral("cannot write %1").arg(path);
        return;
    }
    // Counted only after a successful save, so a failed 002 leaves 002 to the next picture.
    ++m_count;
}

QString ScreenshotRecorder::nameOf(const QWidget &widget) const
{
    if (const rt::Window *window = windowOf(&widget))
        return window->className();
    // Tested before the fallback because a QMessageBox is a QDialog as well.
    if (qobject_cast<const QMessageBox *>(&widget))
        return QStringLiteral("messagebox");
    return QStringLiteral("dialog");
}

} // namespace app
