#include "platform/runtime/controls/hyperlink.h"

#include "platform/runtime/color.h"

#include <QLabel>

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

} // namespace rt
