/*
 * Creates the three grid menus by class name, as a host would, and checks their captions, help
 * texts and the events that a choice triggers. FakeGrid stands in for the real grid: it has only
 * the events it is given and writes each call with its arguments into a log, such as
 * "kfx_zoom(200)". Further tests cover the set functions called by name, a grid that is absent or
 * lacks an event, and the tick in the zoom list.
 */
#include "zivuz/menus/m_dw_edit.h"
#include "zivuz/menus/m_dw_select.h"
#include "zivuz/menus/m_dw_view.h"
#include "zivuz/menus/menus_testing.h"

#include "platform/datawindow/loader.h"
#include "platform/runtime/menuregistry.h"
#include "platform/testing/fakeservices.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

using zivuz::testing::ItemCase;
using zivuz::m_dw_edit;
using zivuz::m_dw_select;
using zivuz::m_dw_view;

// One column and two bands, just enough for a loaded definition whose preview zoom can be set and
// asked for.
const char *kGrid = R"yaml(name: d_grid
columns:
  - {name: value, dbname: value, type: char(20), x: 10, width: 300}
bands:
  header: {height: 80}
  detail: {height: 72}
)yaml";

// A grid that has only the events it is given, each noting its call.
class FakeGrid : public dw::DataWindowControl
{
public:
    // The recorded events write here for as long as the grid lives, and the tests read and clear
    // it directly.
    QStringList log;
    explicit FakeGrid(const QStringList &events)
    {
        QString error;
        auto d = dw::parseDefinition(kGrid, QStringLiteral("d_grid.dw.yaml"), error);
        EXPECT_TRUE(d) << error.toStdString();
        setDefinition(*d);
        zivuz::testing::recordEvents(*this, log, events);
    }
    // Changes the property that the view menu reads back through describe, so a test can set the
    // zoom without going through a menu event.
    void setPreviewZoom(const QString &percent)
    {
        modify(QStringLiteral("DataWindow.Print.Preview.Zoom=") + percent);
    }
};

// The events of all three menus together, so an item wired to another menu's event would show in
// the log rather than be ignored.
const QStringList kGridEvents{"kfx_undo", "kfx_cut", "kfx_copy", "kfx_paste", "kfx_clear", "kfx_selectall",
                              "kfx_printpreview", "kfx_pagesetup", "kfx_zoom", "kfx_selectrow",
                              "kfx_notselectrow", "kfx_invertselectrow", "kfx_selectallrow",
                              "kfx_notselectallrow"};

// Creates the menu through the registry and hands its ownership on as the wanted type. The cast is
// unchecked, so M must be the named class or one of its bases; the name check before it reports a
// mismatch but does not stop the test.
template <class M>
std::unique_ptr<M> create(const char *className)
{
    std::unique_ptr<rt::Menu> menu = rt::MenuRegistry::instance().create(className);
    EXPECT_NE(menu, nullptr) << className;
    EXPECT_TRUE(menu && menu->className() == className);
    return std::unique_ptr<M>(static_cast<M *>(menu.release()));
}

// The menu must hold exactly one entry, the list itself, compared by address. The const_cast is
// only for that comparison, since items() gives pointers to non-const menus.
template <class M>
void expectOneList(const M &menu, const rt::Menu &list, const QString &text)
{
    EXPECT_EQ(menu.items(), QList<rt::Menu *>({const_cast<rt::Menu *>(&list)}));
    EXPECT_EQ(list.text(), text);
    EXPECT_TRUE(list.microHelp().isEmpty());
}

TEST(GridMenus, EditMenuItemsTriggerTheGridsEditEvents)
{
    FakeGrid grid(kGridEvents);
    auto m = create<m_dw_edit>("m_dw_edit");
    EXPECT_EQ(m->of_setparent(&grid), 1);
    expectOneList(*m, m->m_table, "表(&T)");
    // Undo is greyed from the start, so choosing it is impossible.
    zivuz::testing::expectItems(m->m_table, {
        {&m->m_undo, "撤销(&U)", "撤销上次操作。", false, false, {}},
        {&m->m_dash9, "-", "", true, false, {}},
        {&m->m_cut, "剪切(&T)", "移动当前选定的项目到剪切板。", true, false, {"kfx_cut()"}},
        {&m->m_copy, "复制(&C)", "复制当前选定的项目到剪切板。", true, false, {"kfx_copy()"}},
        {&m->m_paste, "粘贴(&P)", "将剪切或复制的项目插入到所选位置。", true, false, {"kfx_paste()"}},
        {&m->m_clear, "清除(&L)", "清除所选项目。", true, false, {"kfx_clear()"}},
        {&m->m_dash10, "-", "", true, false, {}},
        {&m->m_selectall, "全选(&A)", "选定全部项目或信息。", true, false, {"kfx_selectall()"}},
    }, grid.log);
    // Once something outside the menu enables undo, it reaches the grid.
    m->m_undo.setEnabled(true);
    // The calls logged while the whole list was checked would otherwise stand before the one
    // expected here.
    grid.log.clear();
    rt::testing::choose(m->m_undo);
    EXPECT_EQ(grid.log, QStringList({"kfx_undo()"}));
}

TEST(GridMenus, ViewMenuItemsTriggerPreviewPageSetupAndZoom)
{
    FakeGrid grid(kGridEvents);
    auto m = create<m_dw_view>("m_dw_view");
    EXPECT_EQ(m->of_setparent(&grid), 1);
    // Opening the zoom list below finds 150, which ticks none of its items.
    grid.setPreviewZoom("150");
    // The list is checked in two steps, because m_proportion triggers no event itself but holds
    // the seven zoom entries checked after it.
    expectOneList(*m, m->m_page, "页面(&P)");
    zivuz::testing::expectItems(m->m_page, {
        {&m->m_closeview, "关闭预览(&V)", "转换到文档编辑模式。", true, false, {"kfx_printpreview()"}},
        {&m->m_pagesetup, "页面设置(&U)", "更改页面布局。", true, false, {"kfx_pagesetup()"}},
        {&m->m_dash11, "-", "", true, false, {}},
        {&m->m_proportion, "显示比例(&P)", "缩放打印预览页面", true, false, {}},
    }, grid.log);
    zivuz::testing::expectItems(m->m_proportion, {
        {&m->m_200, "2&00%", "以200%的比例显示页面。", true, false, {"kfx_zoom(200)"}},
        {&m->m_100, "&100%", "以原始比例显示页面。", true, false, {"kfx_zoom(100)"}},
        {&m->m_75, "&75%", "以75%的比例显示页面。", true, false, {"kfx_zoom(75)"}},
        {&m->m_50, "&50%", "以50%的比例显示页面。", true, false, {"kfx_zoom(50)"}},
        {&m->m_25, "&25%", "以25%的比例显示页面。", true, false, {"kfx_zoom(25)"}},
        {&m->m_dash21, "-", "", true, false, {}},
        {&m->m_zoom, "缩放(Z)...", "打开缩放比例窗口。", true, false, {"kfx_zoom(zoom)"}},
    }, grid.log);
}

// The argument is the same text for all five items, so only the event name can show which one was
// chosen.
TEST(GridMenus, SelectMenuItemsAllPassFlagToTheirOwnEvent)
{
    FakeGrid grid(kGridEvents);
    auto m = create<m_dw_select>("m_dw_select");
    EXPECT_EQ(m->mf_setparent(&grid), 1);
    expectOneList(*m, m->m_datawindow, "数据窗口");
    zivuz::testing::expectItems(m->m_datawindow, {
        {&m->m_xz, "选择", "", true, false, {"kfx_selectrow(flag)"}},
        {&m->m_bx, "不选", "", true, false, {"kfx_notselectrow(flag)"}},
        {&m->m_fx, "反选", "", true, false, {"kfx_invertselectrow(flag)"}},
        {&m->m_qx, "全选", "", true, false, {"kfx_selectallrow(flag)"}},
        {&m->m_qbx, "全不选", "", true, false, {"kfx_notselectallrow(flag)"}},
    }, grid.log);
}

TEST(GridMenus, SetFunctionRefusesNullAndKeepsTheGridGivenBefore)
{
    const std::pair<const char *, const char *> menus[] = {
        {"m_dw_edit", "of_setparent"}, {"m_dw_view", "of_setparent"}, {"m_dw_select", "mf_setparent"}};
    // The setters differ in name, of_setparent or mf_setparent, but share one behaviour, so all
    // three menus run through the same steps.
    for (const auto &[className, setter] : menus) {
        SCOPED_TRACE(className);
        FakeGrid first(kGridEvents), second(kGridEvents);
        // The common base is enough here: the setter is called by name, and grid() belongs to
        // GridMenu.
        auto m = create<zivuz::GridMenu>(className);
        // Passes the grid as a QObject value, null included, the way a caller does that knows only
        // the setter's name.
        auto set = [&](dw::DataWindowControl *grid) {
            return m->triggerEvent(setter, {rt::Value(static_cast<QObject *>(grid))}).toLong();
        };
        EXPECT_EQ(set(nullptr), -1);
        EXPECT_EQ(m->grid(), nullptr);
        EXPECT_EQ(set(&first), 1);
        // A refused null after a valid grid must not clear it, which the next line checks.
        EXPECT_EQ(set(nullptr), -1);
        EXPECT_EQ(m->grid(), &first);
        EXPECT_EQ(set(&second), 1);
        EXPECT_EQ(m->grid(), &second);
    }
}

TEST(GridMenus, AnEventTheGridLacksOrAMissingGridIsIgnoredSilently)
{
    rt::testing::FakeServices fakes;
    auto m = create<m_dw_edit>("m_dw_edit");
    rt::testing::choose(m->m_copy);   // no grid yet: nothing happens

    FakeGrid grid({"kfx_copy"});
    m->of_setparent(&grid);
    rt::testing::choose(m->m_copy);
    // The grid has no kfx_clear, so the log must still hold the copy alone, and no message box may
    // have been shown.
    rt::testing::choose(m->m_clear);
    EXPECT_EQ(grid.log, QStringList({"kfx_copy()"}));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST(GridMenus, OpeningTheZoomListTicksTheGridsZoomOfThatMoment)
{
    FakeGrid grid(kGridEvents);
    auto m = create<m_dw_view>("m_dw_view");
    m->of_setparent(&grid);
    rt::Menu *const zoomItems[] = {&m->m_200, &m->m_100, &m->m_75, &m->m_50, &m->m_25, &m->m_zoom};
    // The order matters, as the menu is kept from case to case: each step must also remove the
    // tick of the one before, 150 must remove it without setting another, and 200 must then bring
    // one back.
    const std::pair<const char *, rt::Menu *> cases[] = {
        {"200", &m->m_200}, {"100", &m->m_100}, {"75", &m->m_75}, {"50", &m->m_50},
        {"25", &m->m_25},   {"100", &m->m_100}, {"150", nullptr},  {"200", &m->m_200},
    };
    for (const auto &[zoom, ticked] : cases) {
        SCOPED_TRACE(zoom);
        grid.setPreviewZoom(zoom);
        rt::testing::choose(m->m_proportion);
        // All six items are compared, so a second tick would fail too. m_zoom is never the
        // expected one.
        for (rt::Menu *item : zoomItems)
            EXPECT_EQ(item->checked(), item == ticked) << item->text().toStdString();
    }

    // Choosing 50 asks the grid; the tick stays until the list opens again
    // and the grid then answers 50 — here as the user opens it.
    rt::testing::choose(m->m_50);
    // Still 200 from the last case: FakeGrid only logs kfx_zoom and does not change its zoom, so a
    // click alone must not move the tick.
    EXPECT_TRUE(m->m_200.checked());
    EXPECT_FALSE(m->m_50.checked());
    grid.setPreviewZoom("50");
    QMenu *zoomList = m->m_proportion.action()->menu();
    ASSERT_NE(zoomList, nullptr);
    // Opens the Qt menu itself instead of calling choose, to show that the tick is also refreshed
    // when the list really pops up.
    zoomList->popup(QPoint(0, 0));
    EXPECT_TRUE(m->m_50.checked());
    EXPECT_FALSE(m->m_200.checked());
    zoomList->hide();
}

} // namespace
