/*
 * Builds the triage query's two print items and prints the destination list through the hidden
 * dw_report. The printer set-up is asked before dw_report is touched; the print form then takes
 * over the select text, the caption lines and last the rows of dw_1.
 */
#include "kelvra_report/regqueries/m_jzyjbrdjcx.h"

#include "kelvra_report/regqueries/openquery.h"
#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/services/services.h"
#include "zivuz/menus/menuitems.h"

namespace regqueries {

namespace {
const rt::MenuClass<m_jzyjbrdjcx> registered(QStringLiteral("m_jzyjbrdjcx"));
}

m_jzyjbrdjcx::m_jzyjbrdjcx()
{
    declareClass(QStringLiteral("m_jzyjbrdjcx"));
    setText(QStringLiteral("m_jzyjbrdjcx"));
    zivuz::addMenuItem(*this, m_dybrqxcx, QStringLiteral("打印预检病人去向查询"));
    zivuz::addMenuItem(*this, m_dyyjbrdjcx, QStringLiteral("打印预检病人登记查询"));
    zivuz::onClicked(m_dybrqxcx, &m_jzyjbrdjcx::printDestinations);
    zivuz::onClicked(m_dyyjbrdjcx, [] {
        if (w_jzyjbrdjcx *w = openQuery<w_jzyjbrdjcx>())
            w_regquery::printGrid(w->dw_1);
    });
}

// The print form shares the rows of dw_1, so it prints exactly the rows, the
// order and the lines on screen.
void m_jzyjbrdjcx::printDestinations()
{
    w_jzyjbrdjcx *w = openQuery<w_jzyjbrdjcx>();
    if (!w || w->dw_report.kfx_printersetup() != 1)
        return;
    host::u_qbv_dw &report = w->dw_report;
    report.setDataObject(QStringLiteral("d_jzyjbrdjcx_abrqx"));
    // The select text is only copied, not run; the rows come from shareData below.
    report.setSQLSelect(w->dw_1.getSQLSelect());
    report.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + QStringLiteral("急诊预检病人去向查询"));
    for (const QString &line : {QStringLiteral("st_tjrq"), QStringLiteral("st_tjtj")})
        report.setObjectText(line, w->dw_1.describe(line + QStringLiteral(".Text")));
    // Sharing fails when dw_1 holds rows of another shape, for example after its data object
    // became d_jzlqxxdjcx; nothing is printed then.
    if (w->dw_1.shareData(report) != 1) {
        rt::messageBox(QStringLiteral("错误"), QStringLiteral("共享数据失败，请重试！ "));
        return;
    }
    report.kfx_print();
}

} // namespace regqueries
