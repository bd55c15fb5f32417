/*
 * Turns the fields of a day report into one checked period, and shows the error of a retrieve that
 * failed. readDayPeriod gets the server's time before it looks at a field, then derives begin, end
 * and the period line, so a caller holds either a complete period or nothing. showRetrieveError is
 * for the caller whose retrieve then fails. Both work on the shared connection sqlca.
 */
#include "kelvra_report/workreports/dayperiod.h"

#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar3.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"

namespace workreports {

std::optional<DayPeriod> readDayPeriod(host::uo_calendar3 &uo_1)
{
    DayPeriod period;
    if (host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&period.sysdate}) != 0
        || !period.sysdate.isValid()) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n无法从服务器取得当前时间，未检索！"), 1, 1, 1);
        return std::nullopt;
    }
    const host::n_tpn_publicfunction inv_function;
    // The fields are written before begin is read back from em_1. The end keeps the server's
    // seconds: at 2024-03-01 10:30:00 the period runs from 00:00:00 to 10:30:00, not to 10:30:59.
    if (uo_1.cbx_1.checked()) {
        uo_1.em_1.setText(period.sysdate.toString(QStringLiteral("yyyy-MM-dd")));
        uo_1.em_2.setText(period.sysdate.toString(QStringLiteral("hh:mm")));
        uo_1.cbx_1.triggerEvent(QStringLiteral("clicked"));
        period.begin = inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1);
        period.end = period.sysdate;
    } else {
        period.begin = inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1);
        period.end = inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_2.text(), 2);
    }
    if (!period.begin.isValid() || !period.end.isValid()) {
        host::msg(QStringLiteral("错误"), uo_1.of_checkfields(), 1, 1, 1);
        return std::nullopt;
    }
    period.line = QStringLiteral("统计条件：按日期为") + uo_1.em_1.text() + QStringLiteral(" 00:00:00至");
    // Only the line is cut at the server time, not the period: with 23:59 typed at 10:30:00 the
    // line ends in 10:30:00 while end stays 23:59:59.
    if (period.end < period.sysdate)
        period.line += uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_2.text() + QStringLiteral(":59");
    else
        period.line += period.sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    period.line += QStringLiteral("的时间段统计");
    return period;
}

void showRetrieveError(const host::u_qbv_dw &grid)
{
    // The error details are copied before the rollback, which is itself work on sqlca and could
    // replace them.
    host::n_tpn_dberrorattrib record;
    record.il_sqldbcode = qint32(host::sqlca.sqlDbCode());
    record.is_sqlerrtext = host::sqlca.sqlErrText();
    record.is_sqlsyntax = grid.getSQLSelect();
    record.is_errormsg = QStringLiteral("数据查询不成功！");
    host::sqlca.of_rollback();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&record));
}

} // namespace workreports
