#pragma once

#include "app/windowcatalog.h"
#include "platform/runtime/menu.h"
#include "zivuz/rights/windowrights.h"

#include <memory>
#include <vector>

namespace rt {
class Window;
}

namespace app {

// The frame's menu bar: the framework's frame menu m_mdi where it is there
// (文件 and 系统), followed by one menu per catalog group with an item per
// window that opens it by class name; without m_mdi a 系统 list of its own
// with 退出 comes last. A window's item is offered only when the user's
// rights grant its window (zivuz::UserRights::mayOpen), and a group's menu
// only with an item offered; the others stay in the bar hidden. An offered
// item of a class that is not registered is shown disabled, so users see what
// the program will hold. The bar is also what the rights editor w_rights is
// given: its items, hidden ones included, are the rights a group can hold,
// each under its object name (menuItemName()).
class FrameMenu
{
public:
    explicit FrameMenu(const zivuz::UserRights &rights);
    ~FrameMenu();
    FrameMenu(const FrameMenu &) = delete;
    FrameMenu &operator=(const FrameMenu &) = delete;

    // The menu bar itself.
    rt::Menu &bar() { return *m_bar; }
    // Becomes the frame's menu bar and toolbar; m_mdi's items then post their
    // events to the frame.
    void setFrame(rt::Window &frame);

    // Whether the menu offers the entry's window to the user.
    bool offers(const CatalogEntry &entry) const;
    // The rights the menu was made with.
    const zivuz::UserRights &rights() const { return m_rights; }
    // Opens the entry's window: a sheet of the frame, or, for a response or
    // pop-up window, over it; the problem report's answer goes on to the
    // mail program. 1, or -1 when the menu does not offer it, its class is
    // not registered or no frame is open.
    int open(const CatalogEntry &entry);

    // The item of a class (the first, for w_report's three), or null.
    rt::Menu *item(const QString &className) const;

private:
    rt::Menu &makeItem(rt::Menu &parent, const QString &name, const QString &text);
    void addOwnSystemList();

    zivuz::UserRights m_rights;
    // The bar first: the items, each in the list that holds it, go before it.
    std::unique_ptr<rt::Menu> m_bar;
    std::vector<std::unique_ptr<rt::Menu>> m_items;
};

} // namespace app
