/*
 * Builds the edit fields' context menu, a single list whose commands trigger kfx_ events on the
 * window that owns the menu. The control given to of_setparent is recorded for control() but plays
 * no part in the commands.
 */
#include "zivuz/menus/m_edit.h"

#include "platform/runtime/menuregistry.h"
#include "platform/runtime/window.h"
#include "zivuz/menus/menuitems.h"

namespace zivuz {

namespace {
const rt::MenuClass<m_edit> registered(QStringLiteral("m_edit"));
}

m_edit::m_edit()
{
    declareClass(QStringLiteral("m_edit"));
    event(QStringLiteral("of_setparent"), &m_edit::of_setparent);

    addMenuItem(*this, m_edititem, QStringLiteral("编辑(&E)"));
    // Has no arguments, unlike the grid menus' command, as these events carry none.
    struct Command
    {
        rt::Menu &item;
        QString text;
        QString help;
        QString event;
    };
    // Select all has the access key l, not A.
    const Command commands[] = {
        {m_cut, QStringLiteral("剪切(&T)"), QStringLiteral("移动当前选定的项目到剪切板。"), QStringLiteral("kfx_cut")},
        {m_copy, QStringLiteral("复制(&C)"), QStringLiteral("复制当前选定的项目到剪切板。"), QStringLiteral("kfx_copy")},
        {m_paste, QStringLiteral("粘贴(&P)"), QStringLiteral("将剪切或复制的项目插入到所选位置。"),
         QStringLiteral("kfx_paste")},
        {m_selectall, QStringLiteral("全选(&l)"), QStringLiteral("选定全部项目或信息。"), QStringLiteral("kfx_selectall")},
    };
    for (const Command &c : commands) {
        addMenuItem(m_edititem, c.item, c.text, c.help);
        // The window is looked up at each click, so the menu may be adopted after it is built;
        // with no window the click does nothing.
        onClicked(c.item, [this, event = c.event] {
            if (rt::Window *window = parentWindow())
                window->triggerEvent(event);
        });
    }
}

qint32 m_edit::of_setparent(rt::Control *adrg_parent)
{
    if (!adrg_parent)
        return -1;
    // Held by a QPointer, so control() answers null once the control is destroyed.
    idrg_parent = adrg_parent;
    return 1;
}

} // namespace zivuz
