#include "platform/runtime/services/screencapture.h"

#include <QApplication>
#include <algorithm>
#include <QPainter>
#include <QWidget>

namespace rt {

QImage WidgetScreenCapture::captureApplication()
{
    QList<QWidget *> shown;
    QRect area;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized())
            continue;
        shown << w;
        area = area.united(w->frameGeometry());
    }
    if (shown.isEmpty() || area.isEmpty())
        return QImage();
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Stacking order is not known to Qt; windows are drawn in the order the
    // application lists them, the active one last so it is on top.
    QWidget *active = QApplication::activeWindow();
    std::stable_partition(shown.begin(), shown.end(), [active](QWidget *w) { return w != active; });
    for (QWidget *w : shown)
        painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    return picture;
}

} // namespace rt
