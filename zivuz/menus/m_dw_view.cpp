/*
 * Builds the print-preview menu in two levels, the page commands and below them the zoom list, and
 * keeps the zoom tick in step with the grid. A zoom command only asks the grid through kfx_zoom;
 * the tick is set by tickZoom when the list opens, from what the grid then reports.
 */
#include "zivuz/menus/m_dw_view.h"

#include "platform/runtime/menuregistry.h"
#include "zivuz/menus/menuitems.h"

#include <utility>

namespace zivuz {

namespace {
const rt::MenuClass<m_dw_view> registered(QStringLiteral("m_dw_view"));

// Wraps one text as the argument list of kfx_zoom. It stays a text because the last zoom item
// passes a word, not a number.
rt::ValueList zoomText(const char *percent)
{
    return {rt::Value(QString::fromLatin1(percent))};
}
} // namespace

m_dw_view::m_dw_view()
{
    declareClass(QStringLiteral("m_dw_view"));
    event(QStringLiteral("of_setparent"), &m_dw_view::of_setparent);

    addMenuItem(*this, m_page, QStringLiteral("页面(&P)"));
    // m_proportion has no event, so addCommands gives it no click handler; its own is attached at
    // the end of the constructor.
    addCommands(m_page, {
        {m_closeview, QStringLiteral("关闭预览(&V)"), QStringLiteral("转换到文档编辑模式。"),
         QStringLiteral("kfx_printpreview"), {}},
        {m_pagesetup, QStringLiteral("页面设置(&U)"), QStringLiteral("更改页面布局。"), QStringLiteral("kfx_pagesetup"), {}},
        {m_dash11, QStringLiteral("-"), {}, {}, {}},
        {m_proportion, QStringLiteral("显示比例(&P)"), QStringLiteral("缩放打印预览页面"), {}, {}},
    });
    const QString zoom = QStringLiteral("kfx_zoom");
    addCommands(m_proportion, {
        {m_200, QStringLiteral("2&00%"), QStringLiteral("以200%的比例显示页面。"), zoom, zoomText("200")},
        {m_100, QStringLiteral("&100%"), QStringLiteral("以原始比例显示页面。"), zoom, zoomText("100")},
        {m_75, QStringLiteral("&75%"), QStringLiteral("以75%的比例显示页面。"), zoom, zoomText("75")},
        {m_50, QStringLiteral("&50%"), QStringLiteral("以50%的比例显示页面。"), zoom, zoomText("50")},
        {m_25, QStringLiteral("&25%"), QStringLiteral("以25%的比例显示页面。"), zoom, zoomText("25")},
        {m_dash21, QStringLiteral("-"), {}, {}, {}},
        {m_zoom, QStringLiteral("缩放(Z)..."), QStringLiteral("打开缩放比例窗口。"), zoom, zoomText("zoom")},
    });
    // Raised as the zoom list opens, so the tick is the grid's zoom of now,
    // whatever was chosen before.
    onClicked(m_proportion, [this] { tickZoom(); });
}

qint32 m_dw_view::of_setparent(dw::DataWindowControl *adw_parent)
{
    return setParentGrid(adw_parent);
}

// Compares the grid's answer with the five fixed percentages and sets or clears every one of them,
// so an old tick goes as the new one comes. With "75", m_75 is ticked and the other four are
// cleared. m_zoom is left out and gets no tick.
void m_dw_view::tickZoom()
{
    // Without a grid there is no zoom to ask for, and the ticks stay as they are.
    if (!grid())
        return;
    const QString current = grid()->describe(QStringLiteral("datawindow.print.preview.zoom"));
    const std::pair<rt::Menu *, const char *> items[] = {
        {&m_200, "200"}, {&m_100, "100"}, {&m_75, "75"}, {&m_50, "50"}, {&m_25, "25"}};
    // Exact texts: a zoom of 150 has no item and leaves none ticked.
    for (const auto &[item, percent] : items)
        item->setChecked(current == QLatin1String(percent));
}

} // namespace zivuz
