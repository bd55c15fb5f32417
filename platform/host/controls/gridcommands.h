#pragma once

#include "platform/runtime/menu.h"

#include <QPointer>

namespace rt {
class PowerObject;
}

namespace host {

// The grid's own commands, which the grid shows after the framework's context
// menu: find and replace in the rows, the print preview, page setup, and
// printing through the printer dialog. Each item triggers the grid's event of
// that name, as the framework's items do, so a window that scripts one of
// them is obeyed.
class GridCommands : public rt::Menu
{
    Q_OBJECT
public:
    explicit GridCommands(rt::PowerObject &grid);

    // The print preview has page setup and the zoom in the framework's menu;
    // only printing is added there. The rows get every command.
    void showFor(bool previewing);

    rt::Menu m_find;
    rt::Menu m_replace;
    rt::Menu m_dash1;
    rt::Menu m_preview;
    rt::Menu m_pagesetup;
    rt::Menu m_print;

private:
    void add(rt::Menu &item, const QString &text, const QString &help, const QString &event);
    void printWithDialog();

    QPointer<rt::PowerObject> m_grid;
};

} // namespace host
