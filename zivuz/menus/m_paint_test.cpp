/*
 * Creates the drawing menu by name through the registry, then checks both levels and that choosing
 * an item leaves no trace.
 */
#include "zivuz/menus/m_paint.h"
#include "zivuz/menus/menus_testing.h"

#include "platform/runtime/menuregistry.h"

namespace {

TEST(DrawingMenu, HoldsBrush1UnderItsOneItemAndDoesNothing)
{
    std::unique_ptr<rt::Menu> menu = rt::MenuRegistry::instance().create("m_paint");
    ASSERT_NE(menu, nullptr);
    auto *m = static_cast<zivuz::m_paint *>(menu.get());
    EXPECT_EQ(m->className(), "m_paint");
    // Nothing writes to this log; expectItems needs one to compare with the empty expectations.
    QStringList log;
    // Choosing brush1 changes nothing: no tick, no event, nothing disabled.
    zivuz::testing::expectItems(*m, {{&m->m_1, "画图", {}, true, false, {}}}, log);
    zivuz::testing::expectItems(m->m_1, {{&m->m_brush1, "brush1", {}, true, false, {}}}, log);
    EXPECT_FALSE(m->m_brush1.checked());
    EXPECT_TRUE(m->m_brush1.items().isEmpty());
}

} // namespace
