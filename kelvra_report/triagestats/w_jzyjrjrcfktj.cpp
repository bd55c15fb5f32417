/*
 * Reports triage visits over a span of days, limited to a daily time window that may run past
 * midnight. Both buttons read the days, refuse equal times and have the database compare the two
 * times; the custom one also asks for a further condition. The resulting SQL condition is spliced
 * into the select saved by open(), so open() must have run before either button is used.
 */
#include "kelvra_report/triagestats/w_jzyjrjrcfktj.h"

#include "platform/host/globals.h"
#include "platform/host/functions/msg.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"

namespace triagestats {

namespace {
const rt::WindowClass<w_jzyjrjrcfktj> registered(QStringLiteral("w_jzyjrjrcfktj"));

// The day both times are put on for the server to subtract them.
const QDate kTimesDay(2000, 1, 1);
}

w_jzyjrjrcfktj::w_jzyjrjrcfktj()
    : w_statwindow(StatsFamily::monthly())
{
    declareClass(QStringLiteral("w_jzyjrjrcfktj"));
    uo_1.move(30, 34);
    createControls({&dw_2, &cb_zdyjs, &uo_1, &cb_save, &cb_js, &cb_exit, &cb_print, &gb_1, &dw_1}, 1400);
    // Runs the control's own clicked() before the window's handler, because this script joins the
    // two by hand.
    cb_zdyjs.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_zdyjs.clicked();
        cb_zdyjs_clicked();
        return rt::Value();
    });
    event(QStringLiteral("open"), &w_jzyjrjrcfktj::open);
}

void w_jzyjrjrcfktj::open()
{
    openFrame(uo_1.em_1, uo_1.em_2);
    // Each retrieve splices into this saved text, not into the select last used, so conditions do
    // not pile up from one report to the next.
    is_oldselect = dw_1.getSQLSelect();
}

// Times are compared as fixed-width hhmmss text, which sorts in time order. A sign of 0 or more
// gives one range: 08:00:00 to 12:00:00 becomes BETWEEN '080000' AND '120000'. A negative or
// missing sign gives the window over midnight.
QString w_jzyjrjrcfktj::timeCondition(std::optional<qint32> sign, const QTime &start, const QTime &end)
{
    const QString s = start.toString(QStringLiteral("hhmmss"));
    const QString e = end.toString(QStringLiteral("hhmmss"));
    if (sign && *sign >= 0)
        return QStringLiteral(" TO_CHAR(jz_jzyjbrdjb.rysj,'hh24miss') BETWEEN '%1' AND '%2' ").arg(s, e);
    // 22:00:00 to 06:00:00 becomes '220000' to '240000' or '000000' to '060000'. The outer
    // brackets hold the OR together when the custom condition is put before it with AND.
    return QStringLiteral(" ((TO_CHAR(jz_jzyjbrdjb.rysj,'hh24miss') BETWEEN '%1' AND '240000') "
                          "OR (TO_CHAR(jz_jzyjbrdjb.rysj,'hh24miss') BETWEEN '000000' AND '%2' )) ")
        .arg(s, e);
}

std::optional<w_statwindow::Period> w_jzyjrjrcfktj::readDays() const
{
    const host::n_tpn_publicfunction inv_function;
    return readPeriod(inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1),
                      inv_function.uf_stringtodatetime(uo_1.em_2.text(), 2), uo_1.of_checkfields());
}

bool w_jzyjrjrcfktj::refuseEqualTimes() const
{
    // Compares the field texts as typed, not the parsed times.
    if (uo_1.em_3.text() != uo_1.em_4.text())
        return false;
    host::msg(QStringLiteral("错误"), QStringLiteral("时间段起始时间不能一致！"), 1, 1, 1);
    return true;
}

// Yields the SQL condition for the two time fields, or nullopt once a failed query has been
// reported; callers then stop without retrieving.
std::optional<QString> w_jzyjrjrcfktj::dailyWindow()
{
    const host::n_tpn_publicfunction inv_function;
    const QTime lt_begintime = inv_function.uf_stringtotime(uo_1.em_3.text(), 1);
    const QTime lt_endtime = inv_function.uf_stringtotime(uo_1.em_4.text(), 2);
    rt::Value li_sign;
    // With both times on the same date, the sign depends on the time of day alone: 1 when the end
    // is later, -1 when the window crosses midnight.
    if (host::sqlca.selectInto(QStringLiteral("SELECT SIGN(:lt_endtime - :lt_begintime) INTO :li_sign FROM dual"),
                               {&li_sign}, {QDateTime(kTimesDay, lt_endtime), QDateTime(kTimesDay, lt_begintime)})
        != 0) {
        host::n_tpn_dberrorattrib lnv_dberr;
        // Code and message are copied before the rollback, which runs on the same sqlca and could
        // replace them.
        lnv_dberr.il_sqldbcode = qint32(host::sqlca.sqlDbCode());
        lnv_dberr.is_sqlerrtext = host::sqlca.sqlErrText();
        lnv_dberr.is_errormsg = QStringLiteral("数据查询不成功！");
        host::sqlca.of_rollback();
        rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&lnv_dberr));
        return std::nullopt;
    }
    // A null result is passed on as no sign, which timeCondition treats like a negative one.
    return timeCondition(li_sign.isNull() ? std::nullopt : std::optional<qint32>(li_sign.toLong()), lt_begintime,
                         lt_endtime);
}

// The equal times are refused before the period's length is asked.
void w_jzyjrjrcfktj::cb_js_clicked()
{
    std::optional<Period> period = readDays();
    if (!period || refuseEqualTimes() || !measurePeriod(*period))
        return;
    const std::optional<QString> window = dailyWindow();
    if (window)
        retrieveFor(*period, *window, QString(),
                    {uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text(),
                     uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text()});
}

// The condition first, then the period, then the equal times.
void w_jzyjrjrcfktj::cb_zdyjs_clicked()
{
    // Without an answer nothing else is read or checked.
    const std::optional<FilterAnswer> answer = askCondition();
    if (!answer)
        return;
    std::optional<Period> period = readDays();
    if (!period || !measurePeriod(*period) || refuseEqualTimes())
        return;
    const std::optional<QString> window = dailyWindow();
    // Its period line is one of whole days.
    if (window)
        retrieveFor(*period, QStringLiteral("(") + answer->condition + QStringLiteral(") AND ") + *window, answer->readable,
                    {uo_1.em_1.text() + QStringLiteral(" 00:00:00"), uo_1.em_2.text() + QStringLiteral(" 23:59:59")});
}

void w_jzyjrjrcfktj::retrieveFor(const Period &period, const QString &condition, const QString &readable,
                                 const QStringList &periodTexts)
{
    // The custom condition arrives here already in its own brackets, so an OR inside it cannot
    // loosen the time window. If the splice yields nothing, the refusal is shown and no report is
    // retrieved.
    const std::optional<QString> ls_select = zivuz::spliceCondition(is_oldselect, condition);
    if (!ls_select) {
        refuseCondition();
        return;
    }
    // The time window is always named in the heading; the readable condition follows after a space
    // only when there is one, as the plain button passes an empty text.
    QString addition = QStringLiteral("时间段:") + uo_1.em_3.text() + QStringLiteral("至") + uo_1.em_4.text();
    if (!readable.isEmpty())
        addition += QLatin1Char(' ') + readable;
    // periodTexts only words the period line; the rows are bound by period.begin and period.end.
    retrieveReport({reportTitle(family().title),
                    periodLine(period, periodTexts.value(0), periodTexts.value(1)),
                    std::nullopt,
                    addition,
                    ls_select,
                    {rt::Value(period.begin), rt::Value(period.end), rt::Value(host::gi_yjfjms)},
                    {}});
}

} // namespace triagestats
