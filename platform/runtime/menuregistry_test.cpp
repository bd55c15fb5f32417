/*
 * Checks the creation of menus by class name and the popup of a control's context menu. The static
 * registrations enter two menus and a window in their registries before the tests run. The fixture
 * opens that window anew for each of its tests, so that sle_1 has a parent window for the popup.
 * The menus come from popContextMenu itself, and the tests read its answer, the slot and the
 * control the probe noted.
 */
#include "platform/runtime/menuregistry.h"

#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"

#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A context menu with one list and a set function that notes its control.
class m_probe : public rt::Menu
{
public:
    rt::Menu m_list, m_item;
    // Set by of_setparent alone; a test resets it to null to see that a second popup calls the
    // event again.
    QObject *given = nullptr;

    m_probe()
    {
        declareClass("m_probe");
        m_list.setText("表(&T)");
        m_item.setText("复制(&C)");
        addItem(m_list);
        m_list.addItem(m_item);
        // popContextMenu reaches the member only through this name; without the registration the
        // trigger would find nothing and given would stay null.
        event("of_setparent", &m_probe::of_setparent);
    }
    qint32 of_setparent(rt::PowerObject *control)
    {
        given = control;
        return control ? 1 : -1;
    }
};

// A menu without a set function still shows.
class m_plain : public rt::Menu
{
public:
    rt::Menu m_list, m_item;
    m_plain()
    {
        declareClass("m_plain");
        addItem(m_list);
        m_list.addItem(m_item);
    }
};

const rt::MenuClass<m_probe> probeClass("m_probe");
const rt::MenuClass<m_plain> plainClass("m_plain");

class w_menuhost : public rt::Window
{
public:
    rt::SingleLineEdit sle_1;
    w_menuhost()
    {
        declareClass("w_menuhost");
        sle_1.setGeometry(10, 10, 400, 80);
        addControl(sle_1);
    }
};
const rt::WindowClass<w_menuhost> hostClass("w_menuhost");

TEST(MenuRegistry, CreatesARegisteredClassByNameInAnyCase)
{
    for (const char *name : {"m_probe", "M_PROBE", "m_Probe"}) {
        std::unique_ptr<rt::Menu> menu = rt::MenuRegistry::instance().create(name);
        ASSERT_NE(menu, nullptr) << name;
        // The lookup takes any spelling, but className() answers the one passed to declareClass.
        EXPECT_EQ(menu->className(), "m_probe");
        EXPECT_TRUE(menu->isKindOf("menu"));
    }
    EXPECT_TRUE(rt::MenuRegistry::instance().contains("M_PLAIN"));
    EXPECT_FALSE(rt::MenuRegistry::instance().contains("m_missing"));
    EXPECT_EQ(rt::MenuRegistry::instance().create("m_missing"), nullptr);
}

class PopContextMenu : public ::testing::Test
{
protected:
    w_menuhost *window = nullptr;
    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_menuhost"), 1);
        window = static_cast<w_menuhost *>(rt::findWindow("w_menuhost"));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window->close();
        // Carries out deletions queued with deleteLater now, so none is still pending when the
        // next test opens its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PopContextMenu, MakesTheMenuOnceGivesItTheControlAndShowsItsFirstList)
{
    std::unique_ptr<rt::Menu> menu;
    ASSERT_EQ(rt::popContextMenu(menu, "m_probe", "of_setparent", window->sle_1), 1);
    // The cast holds because the slot was empty, so the menu was just made as an m_probe.
    auto *probe = static_cast<m_probe *>(menu.get());
    EXPECT_EQ(probe->given, &window->sle_1);
    EXPECT_EQ(probe->parentWindow(), window);
    EXPECT_TRUE(probe->m_list.popupMenu()->isVisible());
    probe->m_list.popupMenu()->hide();

    // The same class again: the same menu, given the control again.
    probe->given = nullptr;
    ASSERT_EQ(rt::popContextMenu(menu, "M_PROBE", "of_setparent", window->sle_1), 1);
    // "M_PROBE" matches the kept menu without regard to case, so no second one is made and the
    // address stays the same.
    EXPECT_EQ(menu.get(), probe);
    EXPECT_EQ(probe->given, &window->sle_1);
    probe->m_list.popupMenu()->hide();

    // Another class replaces it; one without a set function shows all the same.
    ASSERT_EQ(rt::popContextMenu(menu, "m_plain", "of_setparent", window->sle_1), 1);
    // From here probe dangles: moving the new menu into the slot destroyed the old one.
    EXPECT_EQ(menu->className(), "m_plain");
    static_cast<m_plain *>(menu.get())->m_list.popupMenu()->hide();
}

TEST_F(PopContextMenu, AnUnknownClassOrAControlOnNoWindowShowsNothing)
{
    std::unique_ptr<rt::Menu> menu;
    EXPECT_EQ(rt::popContextMenu(menu, "m_missing", "of_setparent", window->sle_1), -1);
    EXPECT_EQ(menu, nullptr);

    // Never added to a window, so popContextMenu returns before it looks up the class and the slot
    // stays empty.
    rt::SingleLineEdit loose;
    EXPECT_EQ(rt::popContextMenu(menu, "m_probe", "of_setparent", loose), -1);
    EXPECT_EQ(menu, nullptr);
}

} // namespace
