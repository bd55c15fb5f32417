/*
 * Keeps the grid that a menu serves and turns clicks on its items into named events of that grid,
 * looked up at each click.
 */
#include "zivuz/menus/gridmenu.h"

#include "zivuz/menus/menuitems.h"

namespace zivuz {

qint32 GridMenu::setParentGrid(dw::DataWindowControl *adw_parent)
{
    if (!adw_parent)
        return -1;
    idw_parent = adw_parent;
    return 1;
}

void GridMenu::addCommands(rt::Menu &list, std::initializer_list<Command> commands)
{
    for (const Command &c : commands) {
        addMenuItem(list, c.item, c.text, c.help);
        if (c.event.isEmpty())
            continue;
        // The commands are gone once this call returns, so the event and its arguments are
        // captured by copy.
        onClicked(c.item, [this, event = c.event, args = c.args] {
            if (idw_parent)
                idw_parent->triggerEvent(event, args);
        });
    }
}

} // namespace zivuz
