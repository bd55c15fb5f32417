#pragma once

#include "app/windowcatalog.h"
#include "platform/runtime/menu.h"

#include <memory>
#include <vector>

namespace host {
class w_main;
}

namespace app {

// The frame's menu bar: one menu per catalog group, an item per window that
// opens it by class name, and 系统 with 退出. An item of a class that is not
// registered is shown disabled, so users see what the program will hold. The
// menu is also what the rights editor w_rights is given: its items are the
// rights a group can hold.
class FrameMenu : public rt::Menu
{
    Q_OBJECT
public:
    FrameMenu();
    ~FrameMenu() override;

    // Opens the entry's window: a sheet of the frame, or a dialog over it.
    // 1, or -1 when its class is not registered or no frame is open.
    int open(const CatalogEntry &entry);

    // The item of a class (the first, for w_report's three), or null.
    rt::Menu *item(const QString &className) const;

private:
    rt::Menu &makeItem(rt::Menu &parent, const QString &text);

    std::vector<std::unique_ptr<rt::Menu>> m_items;
};

} // namespace app
