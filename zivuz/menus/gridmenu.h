#pragma once

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/runtime/menu.h"

#include <QPointer>

#include <initializer_list>

namespace zivuz {

// What the three grid context menus share: the grid they serve, recorded by
// their set function, and items whose only action is to trigger an event of
// that grid by name. The menus leave every piece of work to the grid; an
// event the grid does not have is ignored without a word.
class GridMenu : public rt::Menu
{
    Q_OBJECT
public:
    // The grid that owns the menu; null until a grid is given.
    dw::DataWindowControl *grid() const { return idw_parent.data(); }

protected:
    // The set function: records the grid and answers 1; a null grid is
    // refused with -1 and the grid recorded before stays.
    qint32 setParentGrid(dw::DataWindowControl *adw_parent);
    // One item of a list: its caption and help, and the grid event (none for
    // a separator or an item that only opens its own list) with its arguments.
    struct Command
    {
        rt::Menu &item;
        QString text;
        QString help;
        QString event;
        rt::ValueList args;
    };
    // Adds the items to the list in this order.
    void addCommands(rt::Menu &list, std::initializer_list<Command> commands);

private:
    QPointer<dw::DataWindowControl> idw_parent;
};

} // namespace zivuz
