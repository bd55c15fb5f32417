/*
 * Builds a menu whose items pass their clicks on to one grid as named events. Most items get their
 * script from add, which binds a single event; printing has its own, because it needs two events
 * in turn. The grid is held through a QPointer, so a click after the grid is destroyed does
 * nothing.
 */
#include "platform/host/controls/gridcommands.h"

#include "platform/runtime/object.h"

namespace host {

GridCommands::GridCommands(rt::PowerObject &grid)
    : m_grid(&grid)
{
    declareClass(QStringLiteral("gridcommands"));
    add(m_find, QStringLiteral("查找(&F)..."), QStringLiteral("在列表中查找数据。"), QStringLiteral("kfx_finddlg"));
    add(m_replace, QStringLiteral("替换(&R)..."), QStringLiteral("在列表中查找并替换数据。"),
        QStringLiteral("kfx_replacedlg"));
    add(m_dash1, QStringLiteral("-"), {}, {});
    add(m_preview, QStringLiteral("打印预览(&V)"), QStringLiteral("按打印的样子显示页面。"),
        QStringLiteral("kfx_printpreview"));
    add(m_pagesetup, QStringLiteral("页面设置(&U)..."), QStringLiteral("更改页面布局。"), QStringLiteral("kfx_pagesetup"));
    add(m_print, QStringLiteral("打印(&P)..."), QStringLiteral("选择打印机并打印列表。"), {});
    m_print.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        printWithDialog();
        return rt::Value();
    });
}

void GridCommands::add(rt::Menu &item, const QString &text, const QString &help, const QString &event)
{
    item.setText(text);
    item.setMicroHelp(help);
    addItem(item);
    // No event means no script here: the dash stays inert, and the constructor gives the print
    // item its own.
    if (event.isEmpty())
        return;
    item.setScript(QStringLiteral("clicked"), [this, event](const rt::ValueList &) {
        if (m_grid)
            m_grid->triggerEvent(event);
        return rt::Value();
    });
}

void GridCommands::showFor(bool previewing)
{
    // The print item is not in this list, so its visibility is left alone.
    for (rt::Menu *rowsOnly : {&m_find, &m_replace, &m_dash1, &m_preview, &m_pagesetup})
        rowsOnly->setVisible(!previewing);
}

void GridCommands::printWithDialog()
{
    // The printer (or a PDF file) is chosen first; a cancelled choice prints nothing.
    if (m_grid && m_grid->triggerEvent(QStringLiteral("kfx_printersetup")).toLong() == 1)
        m_grid->triggerEvent(QStringLiteral("kfx_print"));
}

} // namespace host
