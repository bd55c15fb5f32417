/*
 * Shows a control's context menu by class name and ties that to the right click. setContextMenu
 * only makes the connection; the menu itself is built at the first click, inside popContextMenu,
 * which fills the caller's slot and reuses it while the class fits.
 */
#include "platform/runtime/menuregistry.h"

#include "platform/runtime/controls/control.h"
#include "platform/runtime/window.h"

#include <QWidget>

namespace rt {

int popContextMenu(std::unique_ptr<Menu> &menu, const QString &className, const QString &setFunction,
                   Control &control, Menu *more)
{
    Window *window = control.parentWindow();
    if (!window)
        return -1;
    // isKindOf ignores case and accepts descendants, so a menu derived from className is kept too.
    if (!menu || !menu->isKindOf(className)) {
        // Built aside first, so an unregistered class leaves the slot's earlier menu in place.
        std::unique_ptr<Menu> made = MenuRegistry::instance().create(className);
        if (!made) {
            qWarning("popContextMenu: no menu class %s", qPrintable(className));
            return -1;
        }
        menu = std::move(made);
    }
    menu->triggerEvent(setFunction, {Value(static_cast<QObject *>(&control))});
    window->adoptMenu(*menu);
    if (menu->items().isEmpty())
        return -1;
    Menu &list = *menu->items().first();
    if (more) {
        window->adoptMenu(*more);
        return list.popMenu(window->pointerX(), window->pointerY(), *more);
    }
    return list.popMenu(window->pointerX(), window->pointerY());
}

void setContextMenu(Control &control, std::unique_ptr<Menu> &menu, const QString &className,
                    const QString &setFunction)
{
    QWidget *widget = control.widget();
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The control as context ends the connection when it is destroyed.
    QObject::connect(widget, &QWidget::customContextMenuRequested, &control,
                     [&control, &menu, className, setFunction] {
                         popContextMenu(menu, className, setFunction, control);
                     });
}

} // namespace rt
