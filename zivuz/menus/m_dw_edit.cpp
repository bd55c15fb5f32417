/*
 * Builds the edit menu for a grid: a single list, m_table, whose commands trigger kfx_ events on
 * the grid recorded by of_setparent. The items are complete before any grid is known; until one is
 * given, choosing them does nothing.
 */
#include "zivuz/menus/m_dw_edit.h"

#include "platform/runtime/menuregistry.h"
#include "zivuz/menus/menuitems.h"

namespace zivuz {

namespace {
// Registered during static initialisation, so MenuRegistry can create the menu from its name
// alone.
const rt::MenuClass<m_dw_edit> registered(QStringLiteral("m_dw_edit"));
}

m_dw_edit::m_dw_edit()
{
    declareClass(QStringLiteral("m_dw_edit"));
    // Lets a caller that holds only an rt::Menu hand over the grid through triggerEvent.
    event(QStringLiteral("of_setparent"), &m_dw_edit::of_setparent);

    addMenuItem(*this, m_table, QStringLiteral("表(&T)"));
    addCommands(m_table, {
        {m_undo, QStringLiteral("撤销(&U)"), QStringLiteral("撤销上次操作。"), QStringLiteral("kfx_undo"), {}},
        {m_dash9, QStringLiteral("-"), {}, {}, {}},
        {m_cut, QStringLiteral("剪切(&T)"), QStringLiteral("移动当前选定的项目到剪切板。"), QStringLiteral("kfx_cut"), {}},
        {m_copy, QStringLiteral("复制(&C)"), QStringLiteral("复制当前选定的项目到剪切板。"), QStringLiteral("kfx_copy"), {}},
        {m_paste, QStringLiteral("粘贴(&P)"), QStringLiteral("将剪切或复制的项目插入到所选位置。"),
         QStringLiteral("kfx_paste"), {}},
        {m_clear, QStringLiteral("清除(&L)"), QStringLiteral("清除所选项目。"), QStringLiteral("kfx_clear"), {}},
        {m_dash10, QStringLiteral("-"), {}, {}, {}},
        {m_selectall, QStringLiteral("全选(&A)"), QStringLiteral("选定全部项目或信息。"),
         QStringLiteral("kfx_selectall"), {}},
    });
    // Nothing in the menu enables undo; the grid may.
    m_undo.setEnabled(false);
}

qint32 m_dw_edit::of_setparent(dw::DataWindowControl *adw_parent)
{
    return setParentGrid(adw_parent);
}

} // namespace zivuz
