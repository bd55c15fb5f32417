/*
 * Scales the 96 dpi ratios by the actual dpi and rounds to whole numbers, so converting to pixels
 * and back can lose less than a pixel's worth of units.
 */
#include "platform/runtime/units.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace rt {

namespace {
constexpr double kXPixelsPerUnit = 7.0 / 32.0;
constexpr double kYPixelsPerUnit = 1.0 / 4.0;
constexpr double kBaseDpi = 96.0;

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }
} // namespace

int Units::xToPixels(int units) const
{
    // 32 units at 144 dpi give 10.5 pixels, rounded to 11.
    return roundToInt(units * kXPixelsPerUnit * dpiX / kBaseDpi);
}

int Units::yToPixels(int units) const
{
    return roundToInt(units * kYPixelsPerUnit * dpiY / kBaseDpi);
}

int Units::pixelsToX(int pixels) const
{
    return roundToInt(pixels / (kXPixelsPerUnit * dpiX / kBaseDpi));
}

int Units::pixelsToY(int pixels) const
{
    return roundToInt(pixels / (kYPixelsPerUnit * dpiY / kBaseDpi));
}

Units Units::forScreen()
{
    Units u;
    // The cast gives null for a missing or non-GUI application, which leaves the defaults of 96.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QScreen *screen = app->primaryScreen()) {
            u.dpiX = screen->logicalDotsPerInchX();
            u.dpiY = screen->logicalDotsPerInchY();
        }
    }
    return u;
}

} // namespace rt
