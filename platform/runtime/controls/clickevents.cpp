#include "platform/runtime/controls/clickevents.h"

#include "platform/runtime/object.h"

#include <QMouseEvent>

namespace rt {

void raiseClickEvents(PowerObject &control, const QEvent &event)
{
    if (event.type() != QEvent::MouseButtonRelease && event.type() != QEvent::MouseButtonDblClick)
        return;
    if (static_cast<const QMouseEvent &>(event).button() != Qt::LeftButton)
        return;
    control.triggerEvent(event.type() == QEvent::MouseButtonRelease
                             ? QStringLiteral("clicked")
                             : QStringLiteral("doubleclicked"));
}

} // namespace rt
