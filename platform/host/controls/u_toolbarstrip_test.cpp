#include "platform/host/controls/u_toolbarstrip.h"


#include <gtest/gtest.h>

namespace host {
namespace {

TEST(ToolbarStrip, ButtonsGoSideBySideAndShowOnceTheStripDrawsAgain)
{
    u_toolbarstrip strip;
    EXPECT_EQ(strip.of_getmaxwidth(), 0);
    for (int i = 1; i <= 2; ++i) {
        auto button = std::make_unique<u_toolbarbutton>();
        strip.ib_draw = false;
        ASSERT_EQ(button->of_init(strip, QString(), QStringLiteral("test"), QString(), QString()), 1);
        const qint32 x = strip.of_getmaxwidth();
        ASSERT_EQ(button->of_move(x, 0), 1);
        strip.ib_draw = true;
        u_toolbarbutton *placed = button.get();
        EXPECT_EQ(strip.of_add(std::move(button)), i);
        EXPECT_EQ(placed->x(), x);
        EXPECT_GT(placed->width(), 0);
    }
    const auto &buttons = strip.buttons();
    EXPECT_EQ(buttons[1]->x(), buttons[0]->x() + buttons[0]->width());
    EXPECT_EQ(strip.of_getmaxwidth(), buttons[1]->x() + buttons[1]->width());

    // A button made for no strip, or for another, is not taken.
    u_toolbarstrip other;
    auto foreign = std::make_unique<u_toolbarbutton>();
    foreign->of_init(other, QString(), QStringLiteral("x"), QString(), QString());
    EXPECT_EQ(strip.of_add(std::move(foreign)), -1);
    EXPECT_EQ(strip.of_add(std::make_unique<u_toolbarbutton>()), -1);
    EXPECT_EQ(u_toolbarbutton().of_move(1, 1), -1);
}

} // namespace
} // namespace host
