#pragma once

#include <QColor>
#include <QPalette>

namespace rt {

// Colours are longs in the runtime's layout, blue-green-red: RGB(r, g, b) is
// r + 256 * g + 65536 * b. A few values above that range name the desktop's own
// colours, which follow the user's colour scheme.
namespace color {

constexpr qint32 WindowText = 33554432;
constexpr qint32 ButtonFace = 67108864;
constexpr qint32 WindowBackground = 1073741824;
constexpr qint32 ApplicationWorkspace = 268435456;

constexpr qint32 rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

QColor toQColor(qint32 bgr);
qint32 fromQColor(const QColor &color);

} // namespace color
} // namespace rt
