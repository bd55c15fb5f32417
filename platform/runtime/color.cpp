#include "platform/runtime/color.h"

#include <QApplication>

namespace rt::color {

namespace {

QColor desktop(QPalette::ColorRole role)
{
    return QApplication::palette().color(role);
}

} // namespace

QColor toQColor(qint32 bgr)
{
    switch (bgr) {
    case WindowText:
        return desktop(QPalette::WindowText);
    case ButtonFace:
        return desktop(QPalette::Button);
    case WindowBackground:
        return desktop(QPalette::Base);
    case ApplicationWorkspace:
        return desktop(QPalette::Dark);
    default:
        return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    }
}

qint32 fromQColor(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace rt::color
