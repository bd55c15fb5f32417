/*
 * Builds the popup menu that switches a monthly sheet to another report. A click on a report item
 * passes that report's data object name to show(), which forwards it to the window the menu
 * belongs to.
 */
#include "kelvra_report/monthlyreports/m_jzrctj.h"

#include "kelvra_report/monthlyreports/w_report.h"
#include "platform/runtime/menuregistry.h"
#include "zivuz/menus/menuitems.h"

namespace monthlyreports {

namespace {
const rt::MenuClass<m_jzrctj> registered(QStringLiteral("m_jzrctj"));
}

m_jzrctj::m_jzrctj()
{
    declareClass(QStringLiteral("m_jzrctj"));
    setText(QStringLiteral("m_jzrctj"));
    // w_report::cb_config_clicked picks top-level items by position, 0 for this one and 2 for
    // m_jzlqrctj0, so their order must hold and a new one belongs at the end.
    zivuz::addMenuItem(*this, m_jzyjrctj, QStringLiteral("急诊预检人次统计"));
    zivuz::addMenuItem(m_jzyjrctj, m_jzyjrctj_xtyjfj_month, QStringLiteral("每月按系统预检分级"));
    zivuz::addMenuItem(m_jzyjrctj, m_jzyjrctj_rgyjfj_month, QStringLiteral("每月按人工预检分级"));
    zivuz::addMenuItem(*this, m_jzlqrctj, QStringLiteral("急诊留抢人次统计"));
    zivuz::addMenuItem(*this, m_jzlqrctj0, QStringLiteral("急诊离抢人次统计"));
    zivuz::addMenuItem(m_jzlqrctj0, m_jzlqrctj0_zlsj_month, QStringLiteral("每月按滞留时间"));
    zivuz::onClicked(m_jzyjrctj_xtyjfj_month, [this] { show(QStringLiteral("d_jzyjrctj_xtyjfj_month")); });
    zivuz::onClicked(m_jzyjrctj_rgyjfj_month, [this] { show(QStringLiteral("d_jzyjrctj_rgyjfj_month")); });
    zivuz::onClicked(m_jzlqrctj0_zlsj_month, [this] { show(QStringLiteral("d_jzlqrctj0_zlsj_month")); });
}

// With two monthly sheets open, the one whose button popped the menu up is
// the one the user means.
void m_jzrctj::show(const QString &dataObject)
{
    // The cast gives null when the parent is no w_report, and the click then does nothing.
    if (auto *w = dynamic_cast<w_report *>(parentWindow()))
        w->wf_showreport(dataObject);
}

} // namespace monthlyreports
