#include "platform/runtime/controls/hyperlink.h"

#include "platform/runtime/color.h"
#include "platform/runtime/services/services.h"

#include <QMouseEvent>
#include <QUrl>

namespace rt {

StaticHyperLink::StaticHyperLink()
{
    declareClass(QStringLiteral("statichyperlink"));
    QFont font = widget()->font();
    font.setUnderline(true);
    widget()->setFont(font);
    widget()->setCursor(Qt::PointingHandCursor);
    setTextColor(color::rgb(0, 0, 255));
}

bool StaticHyperLink::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = StaticText::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !m_url.isEmpty())
        services().urlOpener().open(QUrl::fromUserInput(m_url));
    return handled;
}

} // namespace rt
