/*
 * Checks unit conversion at three dpi values and the way back at 96 dpi.
 */
#include "platform/runtime/units.h"

#include <gtest/gtest.h>

namespace {

struct UnitCase
{
    double dpi;
    int units;
    int xPixels;
    int yPixels;
};

TEST(Units, ConvertsWindowUnitsToPixels)
{
    const UnitCase cases[] = {
        {96, 0, 0, 0},
        {96, 32, 7, 8},
        {96, 1600, 350, 400},
        {96, 2633, 576, 658},   // rounds half away from zero: 575.97, 658.25
        {144, 32, 11, 12},      // 150 % scaling: 10.5 rounds up
        {192, 1600, 700, 800},
    };
    for (const auto &c : cases) {
        rt::Units u{c.dpi, c.dpi};
        // The same dpi is used for both axes, so differing results come from the axis ratios
        // alone.
        EXPECT_EQ(u.xToPixels(c.units), c.xPixels) << c.dpi << " dpi, " << c.units;
        EXPECT_EQ(u.yToPixels(c.units), c.yPixels) << c.dpi << " dpi, " << c.units;
    }
}

TEST(Units, PixelsBackToUnitsRoundTrip)
{
    rt::Units u;
    // Multiples of 32 make whole pixels on both axes, so nothing is lost; 1 unit would round to 0
    // pixels.
    for (int units : {0, 32, 64, 1600, 3200}) {
        EXPECT_EQ(u.pixelsToX(u.xToPixels(units)), units);
        EXPECT_EQ(u.pixelsToY(u.yToPixels(units)), units);
    }
}

} // namespace
