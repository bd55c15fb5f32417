#include "zivuz/menus/m_edit.h"
#include "zivuz/menus/menus_fixture_test.h"

#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/services/fakes.h"
#include "platform/runtime/window.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<zivuz::m_edit> createEditMenu()
{
    std::unique_ptr<rt::Menu> menu = rt::MenuRegistry::instance().create("m_edit");
    EXPECT_NE(menu, nullptr);
    return std::unique_ptr<zivuz::m_edit>(static_cast<zivuz::m_edit *>(menu.release()));
}

TEST(EditFieldMenu, ItemsTriggerTheirEventOnTheWindowThatOwnsTheMenu)
{
    rt::Window window;
    rt::SingleLineEdit sle_1;
    QStringList windowLog, fieldLog;
    menus_test::recordEvents(window, windowLog, {"kfx_cut", "kfx_copy", "kfx_paste", "kfx_selectall"});
    menus_test::recordEvents(sle_1, fieldLog, {"kfx_cut", "kfx_copy", "kfx_paste", "kfx_selectall"});

    auto m = createEditMenu();
    EXPECT_EQ(m->className(), "m_edit");
    EXPECT_EQ(m->items(), QList<rt::Menu *>({&m->m_edititem}));
    EXPECT_EQ(m->m_edititem.text(), "编辑(&E)");
    EXPECT_TRUE(m->m_edititem.microHelp().isEmpty());
    // The events reach the window whether or not a field was recorded.
    m->setParentWindow(&window);
    menus_test::expectItems(m->m_edititem, {
        {&m->m_cut, "剪切(&T)", "移动当前选定的项目到剪切板。", true, false, {"kfx_cut()"}},
        {&m->m_copy, "复制(&C)", "复制当前选定的项目到剪切板。", true, false, {"kfx_copy()"}},
        {&m->m_paste, "粘贴(&P)", "将剪切或复制的项目插入到所选位置。", true, false, {"kfx_paste()"}},
        {&m->m_selectall, "全选(&l)", "选定全部项目或信息。", true, false, {"kfx_selectall()"}},
    }, windowLog);
    EXPECT_EQ(m->of_setparent(&sle_1), 1);
    windowLog.clear();
    rt::testing::choose(m->m_paste);
    EXPECT_EQ(windowLog, QStringList({"kfx_paste()"}));
    EXPECT_TRUE(fieldLog.isEmpty());
}

TEST(EditFieldMenu, SetParentRefusesNullAndKeepsTheFieldGivenBefore)
{
    rt::SingleLineEdit sle_1;
    auto m = createEditMenu();
    const auto set = [&m](rt::Control *c) {
        return m->triggerEvent("of_setparent", {rt::Value(static_cast<QObject *>(c))}).toLong();
    };
    EXPECT_EQ(set(nullptr), -1);
    EXPECT_EQ(m->control(), nullptr);
    EXPECT_EQ(set(&sle_1), 1);
    EXPECT_EQ(set(nullptr), -1);
    EXPECT_EQ(m->control(), &sle_1);
}

TEST(EditFieldMenu, AWindowWithoutTheEventIgnoresItSilently)
{
    rt::testing::FakeServices fakes;
    rt::Window window;
    QStringList log;
    menus_test::recordEvents(window, log, {"kfx_copy"});
    auto m = createEditMenu();
    rt::testing::choose(m->m_copy);   // no window yet
    m->setParentWindow(&window);
    rt::testing::choose(m->m_copy);
    rt::testing::choose(m->m_paste);
    EXPECT_EQ(log, QStringList({"kfx_copy()"}));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

} // namespace
