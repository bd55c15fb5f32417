/*
 * Builds the departure query's export and print menus and carries out their four actions. Each
 * action looks up the open w_jzlqxxdjcx0 at the moment of the click. The summary actions fill the
 * hidden dw_report from the database, while the list actions use dw_1 with the rows it holds. Both
 * exports write only behind the administrator lock and then return to the program folder.
 */
#include "kelvra_report/regqueries/m_jzlqxxdjcx0.h"

#include "kelvra_report/regqueries/openquery.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"
#include "platform/host/functions/uf_save_dw_as_excel.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/files.h"
#include "platform/runtime/menuregistry.h"
#include "zivuz/menus/menuitems.h"
#include "zivuz/signin/administratorlock.h"

namespace regqueries {

namespace {

const rt::MenuClass<m_jzlqxxdjcx0> registered(QStringLiteral("m_jzlqxxdjcx0"));

// An export's file dialog may leave another folder current.
void backToProgramFolder()
{
    rt::changeDirectory(host::gnv_app.is_apppath);
}

} // namespace

m_jzlqxxdjcx0::m_jzlqxxdjcx0()
{
    declareClass(QStringLiteral("m_jzlqxxdjcx0"));
    setText(QStringLiteral("m_jzlqxxdjcx0"));
    // The order of these calls is the order of the items within each parent.
    zivuz::addMenuItem(*this, m_export, QStringLiteral("导出"));
    zivuz::addMenuItem(m_export, m_dcjzlgbasyhzcx, QStringLiteral("导出急诊留观病案首页汇总查询"));
    zivuz::addMenuItem(m_export, m_dcjzlqxxdjcx, QStringLiteral("导出急诊离抢信息登记查询"));
    zivuz::addMenuItem(*this, m_print, QStringLiteral("打印"));
    zivuz::addMenuItem(m_print, m_dyjzlgbasyhzcx, QStringLiteral("打印急诊留观病案首页汇总查询"));
    zivuz::addMenuItem(m_print, m_dyjzlqxxdjcx, QStringLiteral("打印急诊离抢信息登记查询"));
    zivuz::onClicked(m_dcjzlgbasyhzcx, &m_jzlqxxdjcx0::exportSummary);
    zivuz::onClicked(m_dcjzlqxxdjcx, [] {
        w_jzlqxxdjcx0 *w = openQuery<w_jzlqxxdjcx0>();
        // The window is tested first, so the lock is not asked when there is nothing to export.
        if (w && zivuz::administratorLockPassed())
            host::uf_save_dw_as_excel(w->dw_1);
        backToProgramFolder();
    });
    zivuz::onClicked(m_dyjzlgbasyhzcx, &m_jzlqxxdjcx0::printSummary);
    zivuz::onClicked(m_dyjzlqxxdjcx, [] {
        if (w_jzlqxxdjcx0 *w = openQuery<w_jzlqxxdjcx0>())
            w_regquery::printGrid(w->dw_1);
    });
}

void m_jzlqxxdjcx0::retrieveSummary(w_jzlqxxdjcx0 &w, const QString &form)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    w.dw_report.setDataObject(form);
    // The transaction is set after the data object and before the retrieve, as a DataWindow
    // expects.
    w.dw_report.of_settransobject(host::sqlca);
    w.dw_report.retrieve({rt::Value(w.idt_begintime), rt::Value(w.idt_endtime)});
    // Only the print form gets a title and a period line; the export form is left as designed.
    if (form == QLatin1String("d_jzlgbasyhzcx")) {
        w.dw_report.setObjectText(QStringLiteral("st_title"),
                                  host::gnv_app.is_user + QStringLiteral("急诊留观病案首页汇总查询"));
        w.dw_report.setObjectText(QStringLiteral("st_tjrq"), w.dw_1.describe(QStringLiteral("st_tjrq.Text")));
    }
    // No path leaves between openbox and here, or the wait box would stay up.
    inv_function.delbox();
}

// The summary is read before the lock is asked, as the departure desk is
// used to; nothing is written without the lock.
void m_jzlqxxdjcx0::exportSummary()
{
    w_jzlqxxdjcx0 *w = openQuery<w_jzlqxxdjcx0>();
    if (!w)
        return;
    retrieveSummary(*w, QStringLiteral("d_jzlgbasyhzcx_export"));
    if (zivuz::administratorLockPassed())
        w->dw_report.kfx_saveasascii();
    backToProgramFolder();
}

void m_jzlqxxdjcx0::printSummary()
{
    w_jzlqxxdjcx0 *w = openQuery<w_jzlqxxdjcx0>();
    // Asking for the printer first spares the database read when the set-up is cancelled.
    if (!w || w->dw_report.kfx_printersetup() != 1)
        return;
    retrieveSummary(*w, QStringLiteral("d_jzlgbasyhzcx"));
    w->dw_report.kfx_print();
}

} // namespace regqueries
