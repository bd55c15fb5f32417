#pragma once

#include "platform/runtime/classregistry.h"
#include "platform/runtime/menu.h"

#include <QString>

#include <memory>

namespace rt {

class Control;

// The menu classes by name, as windows have theirs: the host creates the
// framework's menus (the grid and edit-field context menus, the frame menu)
// by class name without naming the library that holds them. A menu's .cpp
// registers its class once with a static object:
//
//     static const rt::MenuClass<m_dw_edit> registered("m_dw_edit");
using MenuRegistry = ClassRegistry<Menu>;

template <class M>
using MenuClass = RegisteredClass<Menu, M>;

// Shows a context menu of the class for a control, the way the host's controls
// show theirs: the menu in `menu` is made (by class name) when it is missing or
// of another class, and kept for the next time; the control is given to it
// through its set function (called by name, so a class without one still
// shows); the menu belongs to the control's window while it is shown, and its
// first item's list pops up at the mouse pointer, followed by the items of
// `more` when it is given (the control's own commands). Answers 1, or -1 when
// the class is not registered or the control is on no window.
int popContextMenu(std::unique_ptr<Menu> &menu, const QString &className, const QString &setFunction,
                   Control &control, Menu *more = nullptr);

// Makes a right click on the control show that context menu (as above), in
// place of the menu its Qt widget would show. `menu` is the control's own
// slot for it and must live as long as the control.
void setContextMenu(Control &control, std::unique_ptr<Menu> &menu, const QString &className,
                    const QString &setFunction);

} // namespace rt
