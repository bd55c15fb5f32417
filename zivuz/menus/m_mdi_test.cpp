/*
 * Drives the frame menu through a real window and checks what reaches that window. The fixture
 * opens w_frame by name; the frame creates its menu through the registry and takes it with
 * setMenu, which makes it the target of the posted events. record() gives the frame scripts that
 * log an event's name with the ticks found at that moment. Because events are posted, a test has
 * to call settle() between choosing an item and reading the log.
 */
#include "zivuz/menus/m_mdi.h"
#include "zivuz/menus/menus_testing.h"

#include "platform/runtime/menuregistry.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"

#include <QCoreApplication>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A frame in the host's way: the menu made by class name and set as its menu.
// Each event notes the ticks it finds, to show it runs after the item.
class w_frame : public rt::Window
{
public:
    // A member initialiser, so the menu exists before the constructor body hands it to setMenu.
    // The frame keeps ownership and passes on a plain pointer.
    std::unique_ptr<rt::Menu> menu = rt::MenuRegistry::instance().create("m_mdi");
    QStringList log;

    w_frame()
        : rt::Window(rt::WindowType::MdiHelp)
    {
        declareClass("w_frame");
        setMenu(menu.get());
    }
    // The cast relies on the registry having made an m_mdi, which SetUp confirms by class name.
    zivuz::m_mdi &mdi() const { return static_cast<zivuz::m_mdi &>(*menu); }
    void record(const QStringList &events)
    {
        for (const QString &name : events) {
            // name is captured by value because the loop variable is gone when the script runs.
            setScript(name, [this, name](const rt::ValueList &) {
                log << name + ' ' + ticks();
                return rt::Value();
            });
        }
    }
    // "无标签 下侧 右侧 缓冲 灰度" as 0/1.
    QString ticks() const
    {
        // The digits follow the order of the list below: a new menu gives 10011, that is no label,
        // buffering on and grey pictures on.
        QString t;
        for (const rt::Menu *item : {&mdi().m_notext, &mdi().m_bottomtext, &mdi().m_righttext, &mdi().m_cache,
                                     &mdi().m_})
            t += item->checked() ? '1' : '0';
        return t;
    }
};
const rt::WindowClass<w_frame> frameClass("w_frame");

const QStringList kFrameEvents{"ue_new", "ue_close", "ue_notext", "ue_bottomtext", "ue_righttext", "ue_cache",
                               "ue_gray"};

class FrameMenu : public ::testing::Test
{
protected:
    w_frame *frame = nullptr;
    // The ASSERT checks stop the test before its body can use a null frame.
    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_frame"), 1);
        frame = static_cast<w_frame *>(rt::findWindow("w_frame"));
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->menu->className(), "m_mdi");
    }
    void TearDown() override
    {
        // The exit test has already closed the frame by the time it gets here.
        if (frame->isOpen())
            frame->close();
        // Qt holds back deleteLater deletions until an event loop handles them; none runs here, so
        // they are sent by hand before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void settle() { QCoreApplication::sendPostedEvents(); }
};

TEST_F(FrameMenu, ItemsPostTheirEventsAfterChangingTheirTicks)
{
    zivuz::m_mdi &m = frame->mdi();
    frame->record(kFrameEvents);
    EXPECT_EQ(m.items(), QList<rt::Menu *>({&m.m_aa, &m.m_s}));
    EXPECT_EQ(m.m_aa.text(), "文件(&F)");
    EXPECT_EQ(m.m_s.text(), "系统(&S)");
    // The close item is chosen while enabled, as the frame enables it.
    m.m_cc.setEnabled(true);
    // The cases run in order on one menu, so ticks carry over: 10011 until m_cache is chosen, then
    // 10001, and 10000 once m_ is chosen. The checked column is the tick before the item is
    // chosen.
    zivuz::testing::expectItems(m.m_aa, {
        {&m.m_bb, "新建窗口(&N)", "新建窗口", true, false, {"ue_new 10011"}},
        {&m.m_cc, "关闭窗口(&C)", "", true, false, {"ue_close 10011"}},
        {&m.m_dd, "-", "", false, false, {}},
        {&m.m_ee, "按钮标签", "", true, false, {}},
        {&m.m_cache, "使用缓冲", "使用缓冲", true, true, {"ue_cache 10001"}},
        {&m.m_, "使用灰度图", "", true, true, {"ue_gray 10000"}},
    }, frame->log, settle);
    // Starts from the 10000 left by the list above; the last two digits stay 0 while the single
    // label tick moves.
    zivuz::testing::expectItems(m.m_ee, {
        {&m.m_notext, "无标签", "", true, true, {"ue_notext 10000"}},
        {&m.m_bottomtext, "下侧", "", true, false, {"ue_bottomtext 01000"}},
        {&m.m_righttext, "右侧", "", true, false, {"ue_righttext 00100"}},
    }, frame->log, settle);
    // The ticked label item chosen again stays ticked and posts again.
    frame->log.clear();
    rt::testing::choose(m.m_righttext);
    settle();
    EXPECT_EQ(frame->log, QStringList({"ue_righttext 00100"}));
}

TEST_F(FrameMenu, ANewMenuHasItsTicksTagsAndToolbarButtons)
{
    zivuz::m_mdi &m = frame->mdi();
    EXPECT_EQ(frame->ticks(), "10011");
    EXPECT_FALSE(m.m_cc.enabled());
    struct Button
    {
        rt::Menu *item;
        QString tag, picture, text;
        int order, space;
        QString className;   // the item's object name, as the rights name it
    };
    // The last three rows have no button. m_aa and m_s never pass through addFrameItems, so their
    // rows check the defaults of rt::Menu, while m_dd was given empty values.
    const Button buttons[] = {
        {&m.m_bb, "新建窗口", "tbs_add.bmp", "新建", 0, 0, "m_bb"},
        {&m.m_cc, "关闭窗口", "tbs_del.bmp", "关闭", 0, 0, "m_cc"},
        {&m.m_ee, "按钮标签", "tbs_about.bmp", "标签", 0, 1, "m_ee"},
        {&m.m_notext, "无标签", "tbs_notext.bmp", "无标签", 0, 1, "m_notext"},
        {&m.m_bottomtext, "下侧", "tbs_bottomtext.bmp", "下侧", 0, 0, "m_bottomtext"},
        {&m.m_righttext, "右侧", "tbs_righttext.bmp", "右侧", 0, 0, "m_righttext"},
        {&m.m_cache, "使用缓冲", "tbs_save.bmp", "缓冲", 1, 1, "m_cache"},
        {&m.m_, "鼠标不在按钮上时显示灰度图", "tbs_gray.bmp", "灰度", 2, 0, "m_"},
        {&m.m_x, "退出", "tbs_close.bmp", "退出", 2, 1, "m_x"},
        {&m.m_aa, "", "", "", 0, 0, "m_aa"},
        {&m.m_dd, "", "", "", 0, 0, "m_dd"},
        {&m.m_s, "", "", "", 0, 0, "m_s"},
    };
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.item->text().toStdString());
        EXPECT_EQ(b.item->tag(), b.tag);
        EXPECT_EQ(b.item->toolbarItemName(), b.picture);
        EXPECT_EQ(b.item->toolbarItemText(), b.text);
        EXPECT_EQ(b.item->toolbarItemOrder(), b.order);
        EXPECT_EQ(b.item->toolbarItemSpace(), b.space);
        EXPECT_EQ(b.item->className(), b.className);
    }
    // The close button is greyed with its item.
    const QList<QAction *> actions = frame->toolBar()->actions();
    // The action is found by its toolbar text, which is shorter than the menu caption.
    const auto close = std::find_if(actions.begin(), actions.end(),
                                    [](const QAction *a) { return a->text() == QStringLiteral("关闭"); });
    ASSERT_NE(close, actions.end());
    EXPECT_FALSE((*close)->isEnabled());
}

TEST_F(FrameMenu, SetTextModeTicksExactlyTheModeGiven)
{
    zivuz::m_mdi &m = frame->mdi();
    // The order matters: 5 follows 1, so 000 proves that an unknown mode clears an existing tick,
    // and -1 does the same after 0.
    const std::pair<int, const char *> cases[] = {{1, "010"}, {5, "000"}, {2, "001"}, {0, "100"}, {-1, "000"}};
    for (const auto &[mode, ticks] : cases) {
        frame->menu->triggerEvent("mf_settextmode", {rt::Value(qint32(mode))});
        EXPECT_EQ(frame->ticks().left(3), ticks) << mode;
    }
    EXPECT_TRUE(m.m_cache.checked());
}

TEST_F(FrameMenu, GreyPicturesChosenTwiceGoOffAndOnAgain)
{
    frame->record({"ue_gray"});
    // The second round starts from the result of the first: 10011 becomes 10010, then 10011 again.
    for (int i = 0; i < 2; ++i) {
        rt::testing::choose(frame->mdi().m_);
        settle();
    }
    EXPECT_EQ(frame->log, QStringList({"ue_gray 10010", "ue_gray 10011"}));
}

TEST_F(FrameMenu, AFrameWithoutTheEventStillSeesTheTickFlip)
{
    frame->record({"ue_gray"});
    // Only ue_gray has a script, so the posted ue_cache leaves no log entry, yet the item has
    // already flipped its tick.
    rt::testing::choose(frame->mdi().m_cache);
    settle();
    EXPECT_FALSE(frame->mdi().m_cache.checked());
    EXPECT_TRUE(frame->log.isEmpty());
}

TEST_F(FrameMenu, ExitClosesTheFrameItself)
{
    zivuz::m_mdi &m = frame->mdi();
    EXPECT_EQ(m.m_s.items(), QList<rt::Menu *>({&m.m_x}));
    EXPECT_EQ(m.m_x.text(), "退出(&X)");
    EXPECT_EQ(m.m_x.microHelp(), "退出");
    rt::testing::choose(m.m_x);
    // No settle() is needed, since exit closes the frame within the click instead of posting an
    // event.
    EXPECT_FALSE(frame->isOpen());
}

} // namespace
