/*
 * Builds the row-selection menu for a grid: a single list, m_datawindow, with five commands that
 * trigger selection events on the grid recorded by mf_setparent.
 */
#include "zivuz/menus/m_dw_select.h"

#include "platform/runtime/menuregistry.h"
#include "zivuz/menus/menuitems.h"

namespace zivuz {

namespace {
// Ties the class name to this type for MenuRegistry; it must equal the name declared in the
// constructor, which the menu reports as its own.
const rt::MenuClass<m_dw_select> registered(QStringLiteral("m_dw_select"));
}

m_dw_select::m_dw_select()
{
    declareClass(QStringLiteral("m_dw_select"));
    // This menu's setter is mf_setparent, so callers by name must not use of_setparent here.
    event(QStringLiteral("mf_setparent"), &m_dw_select::mf_setparent);

    addMenuItem(*this, m_datawindow, QStringLiteral("数据窗口"));
    // The grid tells the five apart by the event alone.
    const rt::ValueList flag{rt::Value(QStringLiteral("flag"))};
    addCommands(m_datawindow, {
        {m_xz, QStringLiteral("选择"), {}, QStringLiteral("kfx_selectrow"), flag},
        {m_bx, QStringLiteral("不选"), {}, QStringLiteral("kfx_notselectrow"), flag},
        {m_fx, QStringLiteral("反选"), {}, QStringLiteral("kfx_invertselectrow"), flag},
        {m_qx, QStringLiteral("全选"), {}, QStringLiteral("kfx_selectallrow"), flag},
        {m_qbx, QStringLiteral("全不选"), {}, QStringLiteral("kfx_notselectallrow"), flag},
    });
}

qint32 m_dw_select::mf_setparent(dw::DataWindowControl *adw_parent)
{
    return setParentGrid(adw_parent);
}

} // namespace zivuz
