#include "zivuz/dialogs/dialoglabel.h"

#include "platform/runtime/color.h"

namespace zivuz {

void placeLabel(rt::StaticText &label, int x, int y, int width, int height, const QString &caption, int weight)
{
    label.setGeometry(x, y, width, height);
    label.setText(caption);
    label.setFont(QStringLiteral("宋体"), 9, weight);
    // An explicit colour holds for the disabled state too, which Qt greys.
    label.setTextColor(rt::color::WindowText);
    label.setBackColor(rt::color::ButtonFace);
    label.setEnabled(false);
}

} // namespace zivuz
