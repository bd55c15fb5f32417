/*
 * Drives menus through a real window: a frame menu whose scripts post or trigger window events by
 * name, and a window that logs the events it receives. The tests choose items from code and
 * through their Qt actions, then compare the log. Posted events run only when the test delivers
 * them, triggered ones at once, so where sendPostedEvents() stands is part of what is checked. Two
 * tests build pop-up menus of their own and have the frame adopt them.
 */
#include "platform/runtime/menu.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A frame menu in the system's way: items as members, each clicked script
// posting an event to the parent window by name.
class m_frame : public rt::Menu
{
public:
    rt::Menu m_file, m_new, m_close, m_dash, m_gray, m_view, m_100, m_50;
    // Read by m_view's clicked script, which sets the ticks from it.
    QString zoom = "100";

    m_frame()
    {
        declareClass("m_frame");
        m_file.setText("文件(&F)");
        m_new.setText("新建窗口(&N)");
        m_new.setMicroHelp("新建窗口");
        m_new.setToolbarItemName("tbs_add.bmp");
        m_new.setToolbarItemText("新建");
        m_close.setText("关闭窗口(&C)");
        m_close.setEnabled(false);
        // Has a picture but no toolbar text, so its button shows with an empty text, and disabled
        // like the item.
        m_close.setToolbarItemName("tbs_del.bmp");
        m_dash.setText("-");
        m_gray.setText("使用灰度图");
        m_gray.setChecked(true);
        m_gray.setToolbarItemName("tbs_gray.bmp");
        // Order 2 puts this button after the two whose order is 0; the space of 1 puts a separator
        // before it.
        m_gray.setToolbarItemOrder(2);
        m_gray.setToolbarItemSpace(1);
        m_view.setText("显示比例(&P)");
        m_100.setText("&100%");
        m_50.setText("&50%");
        addItem(m_file);
        m_file.addItem(m_new);
        m_file.addItem(m_close);
        m_file.addItem(m_dash);
        m_file.addItem(m_gray);
        m_file.addItem(m_view);
        m_view.addItem(m_100);
        m_view.addItem(m_50);

        onClicked(m_new, [this] { m_new.parentWindow()->postEvent("ue_new"); });
        onClicked(m_close, [this] { m_close.parentWindow()->postEvent("ue_close"); });
        onClicked(m_gray, [this] {
            // Flipped before the event is posted, so the window's script reads the new state.
            m_gray.setChecked(!m_gray.checked());
            m_gray.parentWindow()->postEvent("ue_gray");
        });
        // Opening the list ticks the item of the current zoom.
        onClicked(m_view, [this] {
            m_100.setChecked(zoom == "100");
            m_50.setChecked(zoom == "50");
        });
        // Triggered, not posted: the window's script has run by the time choose() returns.
        onClicked(m_50, [this] { m_50.parentWindow()->triggerEvent("kfx_zoom", {rt::Value("50")}); });
    }

    static void onClicked(rt::Menu &item, std::function<void()> script)
    {
        // Wraps a plain function as an event script that ignores its arguments and answers an
        // empty value.
        item.setScript("clicked", [script](const rt::ValueList &) {
            script();
            return rt::Value();
        });
    }
};

class w_mdi : public rt::Window
{
public:
    m_frame menu;
    QStringList log;

    w_mdi()
        : rt::Window(rt::WindowType::MdiHelp)
    {
        declareClass("w_mdi");
        for (const char *name : {"ue_new", "ue_close", "kfx_zoom"}) {
            setScript(name, [this, name](const rt::ValueList &args) {
                // The first argument is glued to the name, giving "kfx_zoom50"; an event without
                // arguments logs its bare name.
                log << QString(name) + args.value(0).toString();
                return rt::Value();
            });
        }
        setScript("ue_gray", [this](const rt::ValueList &) {
            log << QString("ue_gray ") + (menu.m_gray.checked() ? "on" : "off");
            return rt::Value();
        });
        setMenu(&menu);
    }
};

// Registers the class under the name that SetUp() opens it by.
const rt::WindowClass<w_mdi> mdiClass("w_mdi");

class MenuTest : public ::testing::Test
{
protected:
    w_mdi *frame = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_mdi"), 1);
        frame = static_cast<w_mdi *>(rt::findWindow("w_mdi"));
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        frame->close();
        // No event loop runs between tests, so objects left to deleteLater() are deleted here,
        // before the next test opens a window of the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MenuTest, ChoosingAnItemPostsToTheParentWindowByName)
{
    EXPECT_EQ(frame->menu.m_new.parentWindow(), frame);
    EXPECT_TRUE(frame->menu.m_new.choose());
    EXPECT_TRUE(frame->log.isEmpty()); // posted: runs after the item's script
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame->log, QStringList({"ue_new"}));

    // Disabled items and separators are not chosen.
    EXPECT_FALSE(frame->menu.m_close.choose());
    // The dash is enabled and visible; only its being a separator stops it.
    EXPECT_FALSE(frame->menu.m_dash.choose());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame->log, QStringList({"ue_new"}));

    // A separator's line carries no text for a style to draw; the item keeps its "-".
    EXPECT_TRUE(frame->menu.m_dash.action()->isSeparator());
    EXPECT_TRUE(frame->menu.m_dash.action()->text().isEmpty());
    EXPECT_EQ(frame->menu.m_dash.text(), QStringLiteral("-"));
}

TEST_F(MenuTest, TheMenuKeepsItsOwnTickWhenChosenFromQt)
{
    // The item starts ticked. Qt unticks the action, choose() restores it and the script unticks
    // the item: "off". The second click goes the other way. Without the restoring step the action
    // and the item could drift apart.
    frame->menu.m_gray.action()->trigger();
    QCoreApplication::sendPostedEvents();
    frame->menu.m_gray.action()->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame->log, QStringList({"ue_gray off", "ue_gray on"}));
    EXPECT_TRUE(frame->menu.m_gray.action()->isChecked());
}

TEST_F(MenuTest, OpeningASubmenuRaisesItsItemsClickedFirst)
{
    frame->menu.zoom = "50";
    QMenu *list = frame->menu.m_view.popupMenu();
    ASSERT_NE(list, nullptr);
    // Stands for the user opening the list, without showing anything.
    emit list->aboutToShow();
    EXPECT_FALSE(frame->menu.m_100.checked());
    EXPECT_TRUE(frame->menu.m_50.checked());

    frame->menu.m_50.choose();
    EXPECT_EQ(frame->log, QStringList({"kfx_zoom50"})); // triggered at once
}

TEST_F(MenuTest, FrameShowsMenuBarAndToolbarInOrder)
{
    const QList<QAction *> bar = frame->widget()->findChild<QMenuBar *>()->actions();
    // Only m_file was added to the menu itself; the deeper items do not appear on the bar.
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "文件(&F)");

    QToolBar *toolbar = frame->toolBar();
    ASSERT_NE(toolbar, nullptr);
    QStringList shown;
    for (QAction *action : toolbar->actions())
        shown << (action->isSeparator() ? QString("|") : action->text() + (action->isEnabled() ? "" : " (off)"));
    // In turn: m_new; m_close, disabled and without text; the gap before m_gray; and m_gray,
    // enabled and without text.
    EXPECT_EQ(shown, QStringList({"新建", " (off)", "|", ""}));

    // Choosing from the toolbar is choosing the item.
    toolbar->actions().first()->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame->log, QStringList({"ue_new"}));
}

TEST_F(MenuTest, PopupItemsReachTheWindowEventByNameAndAMissingOneIsSilent)
{
    rt::Menu m_edit, m_edititem, m_copy, m_paste;
    m_edit.addItem(m_edititem);
    m_edititem.addItem(m_copy);
    m_edititem.addItem(m_paste);
    for (auto [item, event] : {std::pair{&m_copy, "kfx_copy"}, std::pair{&m_paste, "kfx_paste"}}) {
        item->setScript("clicked", [item, event](const rt::ValueList &) {
            item->parentWindow()->triggerEvent(event);
            return rt::Value();
        });
    }
    // Adopting the root is enough: the items find the window by climbing to it.
    frame->adoptMenu(m_edit);
    int copies = 0;
    frame->setScript("kfx_copy", [&copies](const rt::ValueList &) {
        ++copies;
        return rt::Value();
    });
    EXPECT_EQ(m_edititem.popMenu(10, 10), 1);
    m_edititem.popupMenu()->hide();
    EXPECT_TRUE(m_copy.choose());
    // True although the window has no script for kfx_paste: choose() tells that clicked was
    // raised, not that anything came of it.
    EXPECT_TRUE(m_paste.choose());
    EXPECT_EQ(copies, 1);
}

TEST_F(MenuTest, ALegMayShowAnotherMenusItemsAfterItsOwn)
{
    rt::Menu m_edit, m_edititem, m_copy, m_dash, m_paste;
    m_edit.addItem(m_edititem);
    m_edititem.addItem(m_copy);
    m_copy.setText("复制(&C)");
    rt::Menu host, m_find, m_print;
    host.addItem(m_find);
    host.addItem(m_print);
    m_find.setText("查找(&F)...");
    m_print.setText("打印(&P)...");
    // Still lent to the other list, where it counts among the actions but does not show.
    m_print.setVisible(false);
    QStringList log;
    for (auto [item, name] : {std::pair{&m_edititem, "list"}, std::pair{&m_copy, "copy"}, std::pair{&m_find, "find"}}) {
        item->setScript("clicked", [&log, name](const rt::ValueList &) {
            log << name;
            return rt::Value();
        });
    }
    frame->adoptMenu(m_edit);
    frame->adoptMenu(host);

    // Opening the list raises m_edititem's clicked, the first entry in the log.
    EXPECT_EQ(m_edititem.popMenu(10, 10, host), 1);
    QMenu *shown = m_edititem.popupMenu();
    ASSERT_TRUE(shown->isVisible());
    QStringList texts;
    for (QAction *action : shown->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QString("-") : action->text());
    }
    EXPECT_EQ(texts, QStringList({"复制(&C)", "-", "查找(&F)..."})) << "a hidden item stays hidden";
    EXPECT_EQ(log, QStringList({"list"})) << "the list raised its clicked as it opened";
    // The shown list holds m_copy, the line, m_find and the hidden m_print, so index 2 is m_find.
    // Its own script runs, as the action is still the host's.
    shown->actions().at(2)->trigger();
    shown->hide();
    // Closing only starts a zero timer; the borrowed items leave once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList({"list", "find"}));
    EXPECT_EQ(shown->actions().size(), 1) << "the list has its own items only once it has closed";
    EXPECT_EQ(m_edititem.popMenu(10, 10, host), 1);
    // One item of its own, the line and the host's two, the hidden one included.
    EXPECT_EQ(shown->actions().size(), 4) << "shown again: the other menu's items once, not twice";
    shown->hide();
}

} // namespace
