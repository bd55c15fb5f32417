/*
 * Steps for windows that draw visit figures as a graph: reading and checking the typed period,
 * adding a filter condition to a select, wording the period and handling the graph gr_1. A typical
 * retrieve takes typedPeriod, passes it to periodAccepted or spanAccepted, and goes on only when
 * the answer is true. The checks show their own message on refusal, so a caller just stops.
 */
#include "kelvra_report/visitgraphs/graphsteps.h"

#include "platform/datawindow/graphdefinition.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/uo_calendar2.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/message.h"
#include "zivuz/conditions/conditionsplice.h"

#include <cmath>

namespace visitgraphs {

namespace {

const QString kGraph = QStringLiteral("gr_1");

// The server's day count from the begin to the earlier of the end and the
// server time, the fraction dropped; nullopt when the server gives none.
std::optional<qint32> periodDays(const Period &period)
{
    rt::Value days;
    if (host::sqlca.selectInto(QStringLiteral("SELECT DECODE(SIGN(sysdate - :ldt_endtime), 1, :ldt_endtime, sysdate)"
                                              " - :ldt_begintime INTO :ll_day FROM dual"),
                               {&days}, {period.end, period.begin})
            != 0
        || days.isNull())
        return std::nullopt;
    // Dropping the fraction makes a past period from midnight on the 1st to 23:59:59 on the 29th
    // count 28.
    return qint32(std::trunc(days.toDouble()));
}

void error(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

} // namespace

// The begin is em_1 with em_3 and the end em_2 with em_4. A field without a date is not reported
// here; spanAccepted finds it by the invalid result.
Period typedPeriod(const host::uo_calendar2 &uo_1)
{
    const host::n_tpn_publicfunction inv_function;
    return {inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
            inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2)};
}

// Invalid when the server does not answer, so callers must test it.
QDateTime serverTime()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    return ldt_sysdate;
}

bool spanAccepted(const host::uo_calendar2 &uo_1, const Period &period)
{
    // A field that holds no date gives no period to count: refused rather
    // than retrieved as nothing.
    if (!period.begin.isValid() || !period.end.isValid()) {
        error(uo_1.of_checkfields());
        return false;
    }
    // Counted by the server only after both ends proved valid, since they are bound into its
    // statement.
    const std::optional<qint32> ll_day = periodDays(period);
    if (!ll_day) {
        error(QStringLiteral("无法从服务器取得统计时间跨度，未检索！"));
        return false;
    }
    // Exactly 366 counted days are accepted, 367 are not.
    if (*ll_day > 366) {
        error(QStringLiteral("统计时间跨度不能超过一年！"));
        return false;
    }
    return true;
}

bool periodAccepted(const host::uo_calendar2 &uo_1, const Period &period)
{
    // Compares the order only when both ends are valid. Otherwise spanAccepted reports the fields,
    // and the user sees one message instead of two. An end equal to the begin is refused.
    if (period.begin.isValid() && period.end.isValid() && period.end <= period.begin) {
        error(QStringLiteral("终止日期必须大于起始日期！"));
        return false;
    }
    return spanAccepted(uo_1, period);
}

std::optional<QString> splicedSelect(const QString &select, const QString &condition)
{
    // Nothing comes back when the condition cannot be placed; the user has then been told, and the
    // select must not be run without it.
    std::optional<QString> spliced = zivuz::spliceCondition(select, condition);
    if (!spliced)
        error(QStringLiteral("检索条件不能加入查询语句，未检索！"));
    return spliced;
}

QString typedPeriodText(const host::uo_calendar2 &uo_1)
{
    return uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text() + QStringLiteral("至") + uo_1.em_2.text()
           + QLatin1Char(' ') + uo_1.em_4.text();
}

QString periodText(const host::uo_calendar2 &uo_1, const QDateTime &end, const QDateTime &sysdate)
{
    QString text = uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text() + QStringLiteral("至");
    // The typed end appears only when it is past; an end equal to or after the server time gives
    // way to the server time.
    if (end.isValid() && sysdate.isValid() && end < sysdate)
        return text + uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text();
    return text + sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void setGraphTitle(host::u_qbv_dw &dw, const QString &title)
{
    dw.setProperty(kGraph + QStringLiteral(".title"), dw::Property{title, {}});
}

QString graphTitle(const host::u_qbv_dw &dw)
{
    const dw::DwObject *graph = dw::graphObject(dw.definition(), kGraph);
    // A definition without gr_1 gives an empty title rather than an error.
    return graph ? graph->props.value(QStringLiteral("title")) : QString();
}

void setGraphType(host::u_qbv_dw &dw, int graphType)
{
    dw.setProperty(kGraph + QStringLiteral(".graphtype"), dw::Property{QString::number(graphType), {}});
}

void showPointDetails(const host::u_qbv_dw &dw)
{
    int series = 0, point = 0;
    // objectAtPointer fills series and point. Anything but a data point under the pointer, such as
    // an axis or the title, ends here without a message.
    if (dw.objectAtPointer(kGraph, series, point) != dw::GraphObjectType::Data)
        return;
    // One point can stand for several rows, so their figures are added: rows with jzrc 3 and 4
    // show 7.
    const std::vector<long> rows = dw.graphRows(kGraph, series, point);
    if (rows.empty())
        return;
    qint64 jzrc = 0, hzrc = 0;
    for (const long row : rows) {
        jzrc += qint64(dw.getItemNumber(row, QStringLiteral("jzrc")));
        hzrc += qint64(dw.getItemNumber(row, QStringLiteral("hzrc")));
    }
    host::msg(QStringLiteral("提示"),
              QStringLiteral("急诊人次") + QString::number(jzrc) + QStringLiteral("\r\n会诊人次") + QString::number(hzrc),
              2, 1, 1);
}

} // namespace visitgraphs
