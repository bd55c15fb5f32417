/*
 * Builds and runs the daily crosstab of leaves, in one of two modes taken from the text of ddlb_1.
 * The constructor creates and wires the controls, open() fills in the server's date and the title,
 * and cb_js_clicked checks the period, writes the headings and retrieves with the text from
 * groupedSelect. dailySelect puts the same rows together from separate blocks for each day and
 * serves as the yardstick the tests hold groupedSelect against. Both take their row source and
 * mode condition from leavesFrom, so a change there reaches both.
 */
#include "kelvra_report/roomstays/w_jzmrlqrcfktj0.h"

#include "kelvra_report/roomstays/reportgrid.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"

namespace roomstays {

namespace {

// Ties the class to its name, so that the window can be opened by the name alone.
const rt::WindowClass<w_jzmrlqrcfktj0> registered(QStringLiteral("w_jzmrlqrcfktj0"));

const QString kDataObject = QStringLiteral("d_jzmrlqrcfktj0");
// This text is both an entry of ddlb_1 and the switch between the modes: the select builders
// compare the mode with it, and any other text means the leaves not to admission.
const QString kAdmission = QStringLiteral("住院离抢");

// The leaves a block counts: those of the mode within the leave-time range.
QString leavesFrom(bool admission, const QString &range)
{
    // The range must begin with its comparison, since it directly follows the column name.
    // Admissions need no stay row; in the other mode the join drops a leave that has none, because
    // its department comes from there.
    QString s;
    if (admission)
        s += QStringLiteral("FROM jz_jzlqxxdjb0 a \r\nWHERE a.lqsj ");
    else
        s += QStringLiteral("FROM jz_jzlqxxdjb0 a,jz_jzlqxxdjb b \r\nWHERE a.yjjlxh = b.yjjlxh \r\nAND a.lqsj ");
    s += range + QStringLiteral(" \r\n");
    // The brackets keep the OR from escaping the time range. With a null lqqx, INSTR gives null
    // and so does its negation, so such a leave counts in neither mode. The test is for a part of
    // the text: 门诊手术后回家 contains 手术 and counts as an admission.
    s += admission ? QStringLiteral("AND (INSTR(a.lqqx,'住院') > 0 OR INSTR(a.lqqx,'手术') > 0) \r\n")
                   : QStringLiteral("AND NOT (INSTR(a.lqqx,'住院') > 0 OR INSTR(a.lqqx,'手术') > 0) \r\n");
    return s;
}

// One block: xh 0 counts per department and destination, 1 per destination
// ("小计"), 2 the day's total ("合计"). The leaves to admission are counted
// per ward admitted to, from the leave alone; the others per observation
// department of their stay.
QString block(int xh, bool admission, int day)
{
    // Adding a number to a date adds days: with a begin of 2024-02-10, day 4 gives '2024-02-14'.
    const QString dayText = QStringLiteral("TO_CHAR(:RQ1 +%1,'yyyy-mm-dd')").arg(day);
    const QString department = admission ? QStringLiteral("a.ksmc") : QStringLiteral("b.ksmc");
    // Indexed by xh. Entry 0 is a filler, as block 0 names the department column instead.
    static const QString kNames[] = {QString(), QStringLiteral("'小计' ksmc, "), QStringLiteral("'合计' ksmc, ")};
    QString s = QStringLiteral("SELECT %1 xh, \r\n").arg(xh);
    s += xh == 0 ? department + QStringLiteral(" ksmc, \r\n") : kNames[xh] + QStringLiteral("\r\n");
    // The total has no destination but still supplies an empty one, because the blocks joined by
    // UNION ALL must agree in their columns: xh, ksmc, lqqx, rc, rysj.
    s += xh == 2 ? QStringLiteral("'' lqqx, \r\n") : QStringLiteral("a.lqqx lqqx, \r\n");
    s += QStringLiteral("COUNT(*) rc, \r\n") + dayText + QStringLiteral(" rysj \r\n");
    s += leavesFrom(admission, dayRange(day));
    // Even the total groups by its constant day text. Without a GROUP BY, the count would return a
    // row with 0 for a day that has no leaves; with it, such a day gives no row.
    switch (xh) {
    case 0:
        return s + QStringLiteral("GROUP BY ") + department + QStringLiteral(",a.lqqx,") + dayText + QLatin1Char(' ');
    case 1:
        return s + QStringLiteral("GROUP BY a.lqqx,") + dayText + QLatin1Char(' ');
    default:
        return s + QStringLiteral("GROUP BY ") + dayText + QLatin1Char(' ');
    }
}

QString blockGroup(bool admission, int day)
{
    return block(0, admission, day) + QStringLiteral("\r\nUNION ALL ") + block(1, admission, day)
           + QStringLiteral("\r\nUNION ALL ") + block(2, admission, day);
}

} // namespace

QString w_jzmrlqrcfktj0::dailySelect(const QString &mode, int lastDay)
{
    const bool admission = mode == kAdmission;
    QStringList groups;
    // lastDay is included: 0 gives one group of three selects, 366 gives 367 groups and 1101
    // selects.
    for (int i = 0; i <= lastDay; ++i)
        groups << blockGroup(admission, i);
    return groups.join(QStringLiteral(" \r\nUNION ALL \r\n"));
}

// Every leave of the period's days has one day index, the whole days from the
// begin to its leave, so that its day's blocks are the ones that hold it. The
// leaves are counted once per department, destination and index; the
// destinations' subtotals and the days' totals are sums of those counts.
QString w_jzmrlqrcfktj0::groupedSelect(const QString &mode, int lastDay)
{
    const bool admission = mode == kAdmission;
    // The difference of two dates is in days with a fraction. From 2024-02-09 00:00:00 to a leave
    // at 2024-02-10 23:59:59 it is just under 2, so the index is 1 and the day text 2024-02-10.
    // The begin must be at midnight, or the index would change in the middle of a calendar day.
    const QString index = QStringLiteral("FLOOR(a.lqsj - :RQ1)");
    const QString department = admission ? QStringLiteral("a.ksmc") : QStringLiteral("b.ksmc");
    const QString dayText = QStringLiteral("TO_CHAR(:RQ1 +counted.k,'yyyy-mm-dd') rysj \r\n");
    QString s = QStringLiteral("WITH counted AS (SELECT %1 ksmc,a.lqqx lqqx,%2 k,COUNT(*) n \r\n").arg(department, index);
    s += leavesFrom(admission, daysRange(0, lastDay));
    // The grouping repeats the selected expressions literally, as SQL requires, which is why both
    // lines take them from the same variables.
    s += QStringLiteral("GROUP BY %1,a.lqqx,%2) \r\n").arg(department, index);
    s += QStringLiteral("SELECT 0 xh, \r\ncounted.ksmc ksmc, \r\ncounted.lqqx lqqx, \r\ncounted.n rc, \r\n") + dayText
         + QStringLiteral("FROM counted ");
    // Two departments with one 回家 each on a day give two rows with xh 0, one subtotal of 2 here
    // and a day total of 2 in the next part. SUM is needed because counted already holds one row
    // per department.
    s += QStringLiteral("\r\nUNION ALL SELECT 1 xh, \r\n'小计' ksmc, \r\ncounted.lqqx lqqx, \r\nSUM(counted.n) rc, \r\n")
         + dayText + QStringLiteral("FROM counted \r\nGROUP BY counted.lqqx,counted.k ");
    s += QStringLiteral("\r\nUNION ALL SELECT 2 xh, \r\n'合计' ksmc, \r\n'' lqqx, \r\nSUM(counted.n) rc, \r\n") + dayText
         + QStringLiteral("FROM counted \r\nGROUP BY counted.k ");
    return s;
}

w_jzmrlqrcfktj0::w_jzmrlqrcfktj0()
    : w_stayreport(QStringLiteral("急诊每日离抢人次分科统计"), 2200)
{
    declareClass(QStringLiteral("w_jzmrlqrcfktj0"));
    event(QStringLiteral("open"), &w_jzmrlqrcfktj0::open);
    createControls();
}

w_jzmrlqrcfktj0::~w_jzmrlqrcfktj0() = default;

void w_jzmrlqrcfktj0::createControls()
{
    cb_save.setTag(QStringLiteral("pic\\ico\\save.ico&保存急诊每日离抢人次分科统计信息"));
    host::place(cb_save, QStringLiteral("cb_save"), 1790, kButtonY, 150, kButtonHeight);
    addControl(cb_save);
    // The order matters: open() selects entry 1, which makes admission the starting mode.
    ddlb_1.addItem(kAdmission);
    ddlb_1.addItem(QStringLiteral("非住院离抢"));
    ddlb_1.setListHeight(400);
    host::place(ddlb_1, QStringLiteral("ddlb_1"), 1100, 84, 360, 84);
    addControl(ddlb_1);
    mle_1.setText(QStringLiteral("离抢  条件"));
    // mle_1 is just the caption beside ddlb_1, so it takes no input.
    mle_1.setDisplayOnly(true);
    host::place(mle_1, QStringLiteral("mle_1"), 690, 84, 400, 84);
    addControl(mle_1);
    uo_1.move(30, 34);
    addControl(uo_1);
    cb_js.setText(QStringLiteral("检索(&J)"));
    cb_js.setTag(QStringLiteral("pic\\ico\\find.ico&按日期检索急诊每日离抢人次分科统计信息"));
    host::place(cb_js, QStringLiteral("cb_js"), 1480, kButtonY, 290, kButtonHeight);
    addControl(cb_js);
    cb_exit.setTag(QStringLiteral("pic\\ico\\exit.ico&退出急诊每日离抢人次分科统计"));
    host::place(cb_exit, QStringLiteral("cb_exit"), 2110, kButtonY, 150, kButtonHeight);
    addControl(cb_exit);
    dw_1.setDataObject(kDataObject);
    dw_1.setTag(QStringLiteral("NOZOOM"));
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight, 3000, 1200);
    addControl(dw_1);
    cb_print.setTag(QStringLiteral("pic\\ico\\print.ico&打印急诊每日离抢人次分科统计信息"));
    host::place(cb_print, QStringLiteral("cb_print"), 1950, kButtonY, 150, kButtonHeight);
    addControl(cb_print);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    // Comes last, when the controls it connects and lays out have been placed and added.
    wireScripts();
}

void w_jzmrlqrcfktj0::wireScripts()
{
    wireButton(cb_js, [this] { cb_js_clicked(); });
    wireButton(cb_save, [this] { cb_save_clicked(); });
    wireButton(cb_print, [this] { cb_print_clicked(); });
    wireExit(cb_exit);
    wireRowSelection(dw_1, false);
    layOut(gb_1, dw_1);
}

void w_jzmrlqrcfktj0::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without a valid server date em_1 keeps its text. em_2 copies em_1 either way, so the window
    // starts with a period of one day.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    mle_1.setBackColor(backColor());
    ddlb_1.setBackColor(backColor());
    // Must come before the title, which includes the selected text.
    ddlb_1.selectItem(1);
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"),
                       host::gnv_app.is_user + QStringLiteral("急诊每日") + ddlb_1.text() + QStringLiteral("人次分科统计"));
    placeGrid();
}

// Every refusal comes before anything on screen changes: the rows keep the
// lines that describe them.
void w_jzmrlqrcfktj0::cb_js_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    const QDateTime ldt_begintime = inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1);
    // The end is read with mode 2 and the begin with mode 1, so that the same date in both fields
    // still gives an end after the begin and passes the check below as a period of one day.
    const QDateTime ldt_endtime = inv_function.uf_stringtodatetime(uo_1.em_2.text(), 2);
    // Checked before the comparison, so that a mistyped date is reported as such and not as a
    // wrong order.
    if (!ldt_begintime.isValid() || !ldt_endtime.isValid()) {
        error(uo_1.of_checkfields());
        return;
    }
    if (ldt_endtime <= ldt_begintime) {
        error(QStringLiteral("终止日期必须大于起始日期！"));
        return;
    }
    // The span is cut off at the server's time: 2024-02-25 to 2024-03-10 gives 5 on 2024-03-01. It
    // is empty when the server cannot answer.
    const std::optional<qint32> ll_day = serverDaySpan(ldt_begintime, ldt_endtime);
    if (!ll_day || !ldt_sysdate.isValid()) {
        error(QStringLiteral("\r\n无法从服务器取得统计时间跨度，请稍后重试！"));
        return;
    }
    // The span is also the index of the last day, counted from 0. 2023-03-01 to 2024-03-01 gives
    // 366 and passes with 367 day indexes; a begin one day earlier gives 367 and is refused.
    if (*ll_day > 366) {
        error(QStringLiteral("统计时间跨度不能超过一年！"));
        return;
    }
    // No day of such a period has come yet.
    if (ldt_begintime > ldt_sysdate) {
        error(QStringLiteral("\r\n起始日期晚于当前日期，没有可统计的离抢病人！"));
        return;
    }
    // Read once, so that the select and the headings speak of the same mode.
    const QString ls_lqtj = ddlb_1.text();
    const QString ls_select = groupedSelect(ls_lqtj, *ll_day);

    dw_1.setRedraw(false);
    // A fresh object: nothing of the earlier retrieve survives.
    dw_1.setDataObject(kDataObject);
    // The new object has lost the pointers set on the earlier one, so they are set again on its
    // columns, which count from 1.
    const int li_count = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (int i = 1; i <= li_count; ++i)
        dw_1.setProperty(dw_1.columnName(i) + QStringLiteral(".Pointer"),
                         dw::Property{QStringLiteral("pic\\cur\\hand.cur"), {}});
    dw_1.setObjectText(QStringLiteral("st_title"),
                       host::gnv_app.is_user + QStringLiteral("急诊每日") + ls_lqtj + QStringLiteral("人次分科统计"));
    QString line = QStringLiteral("统计条件：按日期为") + uo_1.em_1.text() + QStringLiteral("至");
    // An end still to come is replaced by the server's time, because the counts reach no further.
    // An end on the current day counts as still to come too, since it stands for the end of that
    // day.
    line += ldt_endtime < ldt_sysdate ? uo_1.em_2.text() : ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    dw_1.setObjectText(QStringLiteral("st_tjrq"), line + QStringLiteral("的时间段统计"));
    dw_1.setObjectText(QStringLiteral("st_tjtj"), QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日发生")
                                                     + ls_lqtj + QStringLiteral("的病人人次（单位：人次）"));
    // Drawing is switched on for a moment so that the new headings appear before the box opens,
    // then off again while the rows arrive.
    dw_1.setRedraw(true);
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    dw_1.setRedraw(false);
    // The select goes into the fresh object, and the transaction is attached to it again before
    // the retrieve; the one attached in open() belonged to the earlier object. The begin fills
    // :RQ1, from which the day texts are derived.
    dw_1.setSQLSelect(ls_select);
    dw_1.of_settransobject(host::sqlca);
    dw_1.retrieve({rt::Value(ldt_begintime), rt::Value(ldt_endtime)});
    dw_1.setRedraw(true);
    inv_function.delbox();
}

void w_jzmrlqrcfktj0::cb_save_clicked()
{
    // Works before a retrieve too. The export opens the lock first, and the file dialog follows
    // when the lock returns OK.
    exportGrid(dw_1);
}

void w_jzmrlqrcfktj0::cb_print_clicked()
{
    printGrid(dw_1);
}

} // namespace roomstays
