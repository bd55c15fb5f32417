/*
 * Shows the daily work report as a crosstab and opens the list of patients behind a count. open
 * fills the fields with the previous day and keeps the grid's select; the retrieve button checks
 * the period, retrieves it and stores it in idt_begintime and idt_endtime. A double click reads
 * the cell, finds its category in the crosstab's group keys and hands that stored period on to one
 * of three windows. Those two fields therefore have to match the rows on screen, whatever the date
 * fields say in the meantime.
 */
#include "kelvra_report/workreports/w_jzllqgzrbb.h"

#include "kelvra_report/regqueries/w_roomquery.h"
#include "kelvra_report/workreports/dayperiod.h"
#include "kelvra_report/workreports/w_jzlqbrrbb.h"
#include "platform/datawindow/crosstab.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/sqlliteral.h"

#include <QScopeGuard>

namespace workreports {

namespace {

// Registers the class under its name, by which openSheet finds it.
const rt::WindowClass<w_jzllqgzrbb> registered(QStringLiteral("w_jzllqgzrbb"));

// The column key that names a value column's category: xh, title1, title2.
constexpr int kTitle2 = 2;

// Gives null when there is no frame, when the sheet does not open, or when the sheet of that name
// is not a W, so each caller tests the result before using it.
template <class W>
W *openTarget(const QString &className)
{
    host::w_main *frame = host::w_main::current();
    if (!frame || frame->openSheet(className, {}, host::gi_ckcdxh) != 1)
        return nullptr;
    return dynamic_cast<W *>(frame->sheet(className));
}

// The departures counted without a destination: compared with an empty text
// the destination would match none of them, so the list asks for no text.
void listWithoutDestination(regqueries::w_roomquery &query, const QDate &day, const QString &beginTime,
                            const QString &endTime, const QString &department)
{
    // One day fills both date fields, and the two times bound the period within it.
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    query.uo_1.em_1.setText(date);
    query.uo_1.em_2.setText(date);
    query.uo_1.em_3.setText(beginTime);
    query.uo_1.em_4.setText(endTime);
    // The condition and its wording are set before the button's clicked event is triggered,
    // because that event uses them up. sqlLiteral makes the department a quoted literal, which a
    // name such as O'Neil科 needs.
    query.is_syntax = QStringLiteral(" jz_jzlqxxdjb.ksmc = ") + zivuz::sqlLiteral(department)
                      + QStringLiteral(" and jz_jzlqxxdjb0.lqqx IS NULL ");
    query.is_tjxx = QStringLiteral("(留抢科室 等于 ‘") + department + QStringLiteral("’ 并且 离抢去向 为空)");
    query.cb_zdyjs.triggerEvent(QStringLiteral("clicked"));
}

} // namespace

w_jzllqgzrbb::w_jzllqgzrbb()
    : w_dayreport(QStringLiteral("急诊留离抢工作日报表"), 1900)
{
    declareClass(QStringLiteral("w_jzllqgzrbb"));
    event(QStringLiteral("open"), &w_jzllqgzrbb::open);
    createDayControls(QStringLiteral("急诊留离抢工作日报表"), QStringLiteral("检索(&J)"), QStringLiteral("d_jzllqgzrbb"),
                      {.js = 1080, .save = 1390, .print = 1550, .exit = 1710});
    dw_1.setTag(QStringLiteral("NOZOOM"));
    wireButton(cb_js, [this] { cb_js_clicked(); });
    wireButton(cb_print, [this] { printGrid(dw_1); });
    onDoubleClick([this](qint32 row, const QString &dwo) { dw_1_doubleclicked(row, dwo); });
}

w_jzllqgzrbb::~w_jzllqgzrbb() = default;

// Prepares the previous full day but retrieves nothing: with the server at 2024-03-01 10:30 the
// fields read 2024-02-29 and 23:59.
void w_jzllqgzrbb::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate - 1 INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without the server's time the field keeps the client's today; the
    // retrieve refuses until the server answers.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    uo_1.em_2.setText(QStringLiteral("23:59"));
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + QStringLiteral("急诊留离抢工作日报表"));
    setEveryColumn(QStringLiteral("Pointer"), QStringLiteral("pic\\cur\\hand.cur"));
    // Kept once, before the first retrieve, so that retrievePeriod can start from the same select
    // each time.
    is_oldselect = dw_1.getSQLSelect();
    placeGrid();
}

// A refused period changes nothing on screen; a failed retrieve is shown and
// the rows of the last period come back with the line that describes them.
void w_jzllqgzrbb::cb_js_clicked()
{
    const std::optional<DayPeriod> period = readDayPeriod(uo_1);
    if (!period)
        return;
    // Read before the retrieve, so that the line can be written again when the old rows come back.
    const QString shownLine = dw_1.describe(QStringLiteral("st_tjrq.Text"));
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    const bool retrieved = retrievePeriod(period->begin, period->end);
    // The waiting box goes before the result is looked at, so it is closed on failure too, ahead
    // of the error window.
    inv_function.delbox();
    if (retrieved) {
        // Stored on success alone: a failed retrieve must not change the period that the
        // drill-down hands on.
        idt_begintime = period->begin;
        idt_endtime = period->end;
        dw_1.setObjectText(QStringLiteral("st_tjrq"), period->line);
        return;
    }
    showRetrieveError(dw_1);
    // idt_endtime is invalid until a retrieve has succeeded, and then there are no earlier rows to
    // bring back. The error window has rolled back by now. If this second retrieve fails as well,
    // no further error is shown.
    if (idt_endtime.isValid() && retrievePeriod(idt_begintime, idt_endtime))
        dw_1.setObjectText(QStringLiteral("st_tjrq"), shownLine);
}

bool w_jzllqgzrbb::retrievePeriod(const QDateTime &begin, const QDateTime &end)
{
    dw_1.setRedraw(false);
    dw_1.setSQLSelect(is_oldselect);
    const long rows = dw_1.retrieve({rt::Value(begin), rt::Value(end)});
    dw_1.setRedraw(true);
    // Zero rows is a success, a day without stays; a negative number is a failure.
    return rows >= 0;
}

// An empty result has two sources: a column that belongs to no group, and the group of departures
// without a destination. The double click asks after it has found a count in the cell, so it takes
// empty as the second.
QString w_jzllqgzrbb::category(const QString &column) const
{
    const dw::Crosstab *crosstab = dw_1.crosstab();
    const int group = crosstab ? crosstab->groupOf(dw_1.columnNumber(column)) : 0;
    if (group <= 0)
        return QString();
    return crosstab->groupKeys(group).value(kTitle2).trimmed();
}

void w_jzllqgzrbb::dw_1_doubleclicked(qint32 row, const QString &dwo)
{
    if (row < 1)
        return;
    // The columns stay those of the rows on screen while the list opens.
    dw_1.setProperty(QStringLiteral("DataWindow.Crosstab.StaticMode"), dw::Property{QStringLiteral("yes"), {}});
    // The guard switches the mode back on every way out below, including the early returns.
    const auto dynamicAgain = qScopeGuard([this] {
        dw_1.setProperty(QStringLiteral("DataWindow.Crosstab.StaticMode"), dw::Property{QStringLiteral("no"), {}});
    });
    // The value columns are lqrc, lqrc_1 and so on; the department column and the totals have
    // other names and stop here.
    if (!dwo.contains(QLatin1String("lqrc")))
        return;
    const rt::Value value = dw_1.getItem(row, dwo);
    if (value.isNull() || qint64(value.toDouble()) == 0)
        return;
    const QString ls_ksmc = dw_1.getItemString(row, dw_1.columnName(1));
    const QString ls_title = category(dwo);
    // Taken from the stored period, since the fields may have been edited after the retrieve.
    const QDate day = idt_begintime.date();
    const QString beginTime = idt_begintime.time().toString(QStringLiteral("hh:mm:ss"));
    const QString endTime = idt_endtime.time().toString(QStringLiteral("hh:mm:ss"));
    if (ls_title == QStringLiteral("前日留抢") || ls_title == QStringLiteral("当日留抢")) {
        // 前日留抢 counts those present one day before the end, so a report up to 2024-03-01 08:30:59
        // lists 2024-02-29 at 08:30:59. 当日留抢 uses the report's own day.
        if (auto *list = openTarget<w_jzlqbrrbb>(QStringLiteral("w_jzlqbrrbb")))
            list->drillDown(ls_title == QStringLiteral("前日留抢") ? day.addDays(-1) : day, endTime, ls_ksmc);
    } else if (ls_title == QStringLiteral("当日入抢")) {
        if (auto *query = openTarget<regqueries::w_roomquery>(QStringLiteral("w_jzlqxxdjcx")))
            query->drillDown(day, beginTime, endTime, ls_ksmc);
    } else if (auto *query = openTarget<regqueries::w_roomquery>(QStringLiteral("w_jzlqxxdjcx0"))) {
        // The three cases share one window. 当日离抢 is the total over the destinations and must be
        // tested first, or it would be passed on as a destination. A title such as 住院 goes along
        // as the destination, and an empty one needs the IS NULL condition.
        if (ls_title == QStringLiteral("当日离抢"))
            query->drillDown(day, beginTime, endTime, ls_ksmc);
        else if (!ls_title.isEmpty())
            query->drillDown(day, beginTime, endTime, ls_ksmc, ls_title);
        else
            listWithoutDestination(*query, day, beginTime, endTime, ls_ksmc);
    }
}

} // namespace workreports
