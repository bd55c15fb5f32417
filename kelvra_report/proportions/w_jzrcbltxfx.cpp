/*
 * A window that shows what share of emergency registrations meets a condition, as a pie of two
 * slices. A condition comes either from the setup dialog (cb_zdyjs_clicked) or from a saved row
 * (cb_1_clicked); both first obtain a valid period from checkedPeriod() and end in
 * drawCondition(), which stores the statements and texts in members and has wf_retrieve() count
 * and draw them. cb_save_clicked() later writes those members to tjtjb. The enabled state of
 * cb_save doubles as the "unsaved changes" flag that closequery() reads.
 */
#include "kelvra_report/proportions/w_jzrcbltxfx.h"

#include "kelvra_report/proportions/proportioncount.h"
#include "kelvra_report/roomstays/reportgrid.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/savedconditions.h"
#include "zivuz/signin/administratorlock.h"
#include "zivuz/signin/str_login.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace proportions {

namespace {

const rt::WindowClass<w_jzrcbltxfx> registered(QStringLiteral("w_jzrcbltxfx"));

// The group box is 8 units lower than the strip, and the graph starts at this height. The buttons
// end at 56 + 128 = 184, inside the box. placeGraph() uses the same constant when the window is
// resized.
constexpr int kStripHeight = 236;
constexpr int kButtonY = 56;
constexpr int kButtonHeight = 128;
// The part's slice: red 0, green 128, blue 255.
constexpr qint32 kPartColor = 16744448;
// Marks this window's rows in tjtjb. The INSERT in cb_save_clicked() spells the same value out, so
// the two have to stay equal or saved conditions could not be loaded again.
const QString kDataObject = QStringLiteral("GR_JZRCBLTXFX");

void error(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

// The text the part statement's time column gives the period line; nothing
// for a statement without one.
std::optional<QString> timeBaseText(const QString &sql)
{
    // The columns must match those that timeCondition() writes in proportionstatements.cpp. The
    // dot keeps the last two apart: "jz_jzlqxxdjb.lqsj" does not occur in "jz_jzlqxxdjb0.lqsj".
    static const std::array<std::pair<const char *, const char16_t *>, 3> bases{
        {{"jz_jzyjbrdjb.rysj", u"\r\n按预检时间为"},
         {"jz_jzlqxxdjb.lqsj", u"\r\n按留抢日期为"},
         {"jz_jzlqxxdjb0.lqsj", u"\r\n按离抢日期为"}}};
    for (const auto &[column, text] : bases) {
        if (sql.contains(QLatin1String(column)))
            return QString::fromUtf16(text);
    }
    return std::nullopt;
}

} // namespace

w_jzrcbltxfx::w_jzrcbltxfx()
{
    declareClass(QStringLiteral("w_jzrcbltxfx"));
    setTitle(QStringLiteral("急诊人次比例图形分析"));
    resize(3000, 2000);
    setWindowState(rt::WindowState::Maximized);
    createControls();
    setUpGraph();
    event(QStringLiteral("open"), &w_jzrcbltxfx::open);
    event(QStringLiteral("closequery"), &w_jzrcbltxfx::closequery);
    host::scriptClick(cb_1, [this] { cb_1_clicked(); });
    host::scriptClick(cb_zdyjs, [this] { cb_zdyjs_clicked(); });
    host::scriptClick(cb_save, [this] { cb_save_clicked(); });
    host::scriptClick(cb_jtb, [this] { cb_jtb_clicked(); });
    host::scriptClick(cb_print, [this] { cb_print_clicked(); });
    host::scriptClick(cb_exit, [this] { close(); });
    // Lets eventFilter() see the window's Resize events, which is how the graph follows the window
    // size.
    widget()->installEventFilter(this);
}

void w_jzrcbltxfx::createControls()
{
    gb_1.setFont(QStringLiteral("宋体"), 11);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    uo_1.move(30, 34);
    addControl(uo_1);
    struct Button
    {
        host::u_ownbtn &button;
        const char16_t *caption;
        const char16_t *tag;
        int width;
    };
    // The order here is the order on screen. In a tag, the part before "&" is a picture path and
    // the rest a description; cb_jtb has no picture, so its tag begins with "&".
    const Button buttons[] = {
        {cb_1, u"载入(&L)", u"pic\\ico\\open.ico&载入急诊人次比例图形分析", 290},
        {cb_zdyjs, u"自定义", u"pic\\ico\\find.ico&自定义检索急诊人次比例图形分析", 290},
        {cb_save, u"", u"pic\\ico\\save.ico&保存急诊人次比例图形分析", 150},
        {cb_jtb, u"剪贴板", u"&将急诊人次比例图形分析图片保存到剪贴板中", 290},
        {cb_print, u"", u"pic\\ico\\print.ico&打印急诊人次比例图形分析", 150},
        {cb_exit, u"", u"pic\\ico\\exit.ico&退出急诊人次比例图形分析", 150},
    };
    // Buttons are laid out left to right with gaps of 10: they start at 1030, 1330, 1630, 1790,
    // 2090 and 2250, and the last one ends at 2400. A changed width moves the buttons after it.
    int x = 1030;
    for (const Button &b : buttons) {
        b.button.setText(QString::fromUtf16(b.caption));
        b.button.setTag(QString::fromUtf16(b.tag));
        host::place(b.button, b.button.name(), x, kButtonY, b.width, kButtonHeight);
        addControl(b.button);
        x += b.width + 10;
    }
    cb_exit.setCancel(true);
    host::place(gr_1, QStringLiteral("gr_1"), 0, kStripHeight, 3000, 1700);
    addControl(gr_1);
}

void w_jzrcbltxfx::setUpGraph()
{
    gr_1.setGraphType(13);
    gr_1.setTitle(QString());
    gr_1.setLegend(dw::GraphStyle::Legend::Bottom);
    // The title shows the series name, so the text that drawPie() is given becomes the heading;
    // the graph's own title is left empty for that reason.
    gr_1.setText(host::u_qbv_gr::Text::Title, QStringLiteral("楷体_GB2312"), 16, QStringLiteral("series"));
    gr_1.setText(host::u_qbv_gr::Text::Legend, QStringLiteral("宋体"), 12,
                 QStringLiteral("category+\"(\"+ sumforcategory  +\")\""));
    // Labels category 1 alone, which is the part because drawPie() adds it first. For a part of 30
    // and a rest of 70 it reads "所占比例(30/100) ---------- 30.00%", while the other slice gets an
    // empty label.
    gr_1.setText(host::u_qbv_gr::Text::Label, QStringLiteral("宋体"), 12,
                 QStringLiteral("if ( categorynumber = 1, category+\"(\"+ sumforcategory  +\"/\" + sumforgraph + \")\""
                                " + \" ---------- \" + string(percentofseries,\"0.00%\"),\"\")"));
}

void w_jzrcbltxfx::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without the server's time the fields keep the client's today.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    // Copies whatever em_1 now holds, server date or client date, so the period starts out with
    // the same day at both ends.
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    // A half-and-half sample, so that the window does not open with an empty graph.
    drawPie(QStringLiteral("急诊人次比例分析（样板）"), 0.5, 0.5);
    // The sample is not a condition that could be saved, and a disabled button also lets
    // closequery() pass without asking.
    cb_save.setEnabled(false);
    placeGraph();
}

// Redraws the pie with two values, of which the graph works out the shares itself: counts such as
// 30 and 70 serve as well as 0.5 and 0.5.
void w_jzrcbltxfx::drawPie(const QString &series, double part, double rest)
{
    gr_1.setRedraw(false);
    gr_1.reset();
    const int li_series = gr_1.addSeries(series);
    if (li_series != -1) {
        // The part has to be added first, since the label expression in setUpGraph() picks it by
        // category number 1.
        const int ll_category1 = gr_1.addData(li_series, part, QStringLiteral("所占比例"));
        const int ll_category2 = gr_1.addData(li_series, rest, QStringLiteral("其它比例"));
        gr_1.setDataStyle(li_series, ll_category1, kPartColor);
        gr_1.setDataStyle(li_series, ll_category2, host::gl_wincolor);
    }
    // Outside the branch, so that drawing is switched on again even when no series could be added.
    gr_1.setRedraw(true);
}

// Returns 1 to keep the window open and 0 to let it close. An answer of 2 is the refusal, as in
// cb_save_clicked().
qint32 w_jzrcbltxfx::closequery()
{
    if (!cb_save.enabled())
        return 0;
    return host::msg(QStringLiteral("确认"),
                     QStringLiteral("您对急诊人次比例图形分析所做的改动尚未保存!\r\n请问是否仍然要退出？"), 2, 2, 1)
                   == 2
               ? 1
               : 0;
}

QString w_jzrcbltxfx::periodLine(const QString &timeBase, const QDateTime &end, const QDateTime &sysdate) const
{
    QString line = timeBase + uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text() + QStringLiteral("至");
    // An end that is not yet past is shown as the server's time. With an end of 23:59:59 today and
    // a server time of 09:30:00, the line reads up to 09:30:00. This concerns the wording alone;
    // the count still uses the end as entered.
    if (end.isValid() && sysdate.isValid() && end < sysdate)
        line += uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text();
    else
        line += sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return line + QStringLiteral("的时间段统计");
}

void w_jzrcbltxfx::wf_retrieve(const QDateTime &adt_begintime, const QDateTime &adt_endtime,
                               const QDateTime &adt_sysdate, const QString &as_sql_xz, const QString &as_sql_zz,
                               const QString &as_tjtjmc)
{
    // Checked before anything is counted, because the period line needs the name of the time base.
    const std::optional<QString> ls_tjsj = timeBaseText(as_sql_xz);
    if (!ls_tjsj) {
        error(QStringLiteral("\r\n比例设定条件中没有统计时间段，不能统计！"));
        return;
    }
    const QString ls_title = periodLine(*ls_tjsj, adt_endtime, adt_sysdate);
    const CountPeriod period{adt_begintime, adt_endtime, host::gi_yjfjms};
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    QString reason;
    const std::optional<qint64> ll_xz1 = countRegistrations(host::sqlca, as_sql_xz, period, reason);
    // Keeps the first count's reason in its own string, as the second count writes to the same
    // variable.
    const QString part = reason;
    // The whole is not counted when the part has already failed, so the error below names the
    // first failure.
    const std::optional<qint64> ll_zz = ll_xz1 ? countRegistrations(host::sqlca, as_sql_zz, period, reason)
                                               : std::nullopt;
    // Closed before any message is shown or the function returns, so the waiting box never stays
    // behind.
    inv_function.delbox();
    if (!ll_xz1 || !ll_zz) {
        error((ll_xz1 ? QStringLiteral("\r\n总值人次统计不成功：\r\n") : QStringLiteral("\r\n项值人次统计不成功：\r\n"))
              + (ll_xz1 ? reason : part));
        return;
    }
    // A part above the whole would give the second slice a negative value. Equal counts are
    // allowed and leave a rest of 0.
    if (*ll_xz1 > *ll_zz) {
        error(QStringLiteral("比例设定条件有误！\r\n项值人次大于总值人次！\r\n请仔细检查！"));
        return;
    }
    // The second slice is the remainder, not the whole: 30 of 100 registrations are drawn as 30
    // and 70.
    drawPie(as_tjtjmc + ls_title, double(*ll_xz1), double(*ll_zz - *ll_xz1));
}

std::optional<w_jzrcbltxfx::Period> w_jzrcbltxfx::checkedPeriod()
{
    Period period;
    // Unlike open(), which can do without the server's time, a count is refused here if it cannot
    // be read. The callers can therefore rely on a valid sysdate.
    if (host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&period.sysdate}) != 0
        || !period.sysdate.isValid()) {
        error(QStringLiteral("无法从服务器取得系统时间，未检索！"));
        return std::nullopt;
    }
    const host::n_tpn_publicfunction inv_function;
    period.begin = inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1);
    period.end = inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2);
    if (!period.begin.isValid() || !period.end.isValid()) {
        error(uo_1.of_checkfields());
        return std::nullopt;
    }
    // Equal times are refused as well, so a period that is returned has a positive length.
    if (period.begin >= period.end) {
        error(QStringLiteral("终止日期必须大于起始日期！"));
        return std::nullopt;
    }
    const std::optional<qint32> ll_day = roomstays::serverDaySpan(period.begin, period.end);
    if (!ll_day) {
        error(QStringLiteral("无法从服务器取得统计时间跨度，未检索！"));
        return std::nullopt;
    }
    // 366 days still pass, which leaves room for a leap year; 367 are refused.
    if (*ll_day > 366) {
        error(QStringLiteral("统计时间跨度不能超过一年！"));
        return std::nullopt;
    }
    return period;
}

void w_jzrcbltxfx::drawCondition(const Period &period, const QString &statements, const QString &texts,
                                 const QString &name)
{
    const host::n_tpn_publicfunction inv_function;
    // These members outlive the call: cb_save_clicked() writes them to the database, so they are
    // set before the count and hold the latest condition even if counting fails.
    is_sql_xz = inv_function.uf_getparameter(statements, 1, QStringLiteral("^"));
    is_sql_zz = inv_function.uf_getparameter(statements, 2, QStringLiteral("^"));
    is_tjtj_xz = inv_function.uf_getparameter(texts, 1, QStringLiteral("^"));
    is_tjtj_zz = inv_function.uf_getparameter(texts, 2, QStringLiteral("^"));
    wf_retrieve(period.begin, period.end, period.sysdate, is_sql_xz, is_sql_zz, name);
    // Whatever the drawing did, the condition is new and unsaved.
    cb_save.setEnabled(true);
}

void w_jzrcbltxfx::cb_zdyjs_clicked()
{
    // The period is checked before the lock and the dialog, so a wrong date is reported before the
    // user sets up a condition.
    const std::optional<Period> period = checkedPeriod();
    if (!period || !zivuz::administratorLockPassed())
        return;
    // The message object is shared between windows. Cleared first, an old value cannot be taken
    // for the dialog's answer; an empty string afterwards means there was none.
    rt::message().StringParm.clear();
    if (rt::openWindow(QStringLiteral("w_jzrcbltxfx_xz")) != 1)
        return;
    const QString ls_msg = rt::message().StringParm;
    if (ls_msg.isEmpty())
        return;
    // The answer: the two statements, then the two texts.
    drawCondition(*period, ls_msg.section(u'^', 0, 1), ls_msg.section(u'^', 2), QStringLiteral("急诊人次比例分析"));
}

void w_jzrcbltxfx::cb_1_clicked()
{
    const std::optional<Period> period = checkedPeriod();
    if (!period)
        return;
    // Reset to 0 so that the test for a positive number below can tell a chosen row from no
    // choice.
    rt::message().DoubleParm = 0;
    rt::message().StringParm.clear();
    if (rt::openWindow(QStringLiteral("w_tjtj_select"), rt::OpenParm(kDataObject)) != 1)
        return;
    const qint64 ll_jlxh = qint64(std::trunc(rt::message().DoubleParm));
    if (ll_jlxh <= 0)
        return;
    // Only a saved proportion of this system: the row's statements are
    // counted, and another object's row holds no proportion.
    QString ls_tjtjmc, ls_tjtj, ls_tjtj_sql;
    const int sqlcode = host::sqlca.selectInto(
        QStringLiteral("SELECT tjtjmc, tjtj, tjtj_sql INTO :ls_tjtjmc, :ls_tjtj, :ls_tjtj_sql FROM tjtjb "
                       "WHERE jlxh = :ll_jlxh AND xtxh = :gi_xtxh AND dataobject = :dataobject"),
        {&ls_tjtjmc, &ls_tjtj, &ls_tjtj_sql}, {ll_jlxh, host::gi_xtxh, kDataObject});
    // -1 is a failed query and is shown with the database's error text; 100 means that no row
    // matched the number, the system and the data object together.
    if (sqlcode == -1) {
        error(QStringLiteral("\r\n读取统计条件不成功：\r\n") + host::sqlca.sqlErrText());
        return;
    }
    if (sqlcode == 100) {
        error(QStringLiteral("\r\n该统计条件已不存在，或不是急诊人次比例图形分析的统计条件！"));
        return;
    }
    drawCondition(*period, ls_tjtj_sql, ls_tjtj, ls_tjtjmc);
}

void w_jzrcbltxfx::cb_save_clicked()
{
    if (host::msg(QStringLiteral("确认"), QStringLiteral("您确实要保存该统计条件么？"), 2, 2, 1) == 2)
        return;
    QString ls_text = is_tjtj_xz + QStringLiteral("\r\n") + is_tjtj_zz;
    // Strips blanks at the ends but leaves line breaks, which structure the text.
    while (ls_text.startsWith(u' '))
        ls_text.remove(0, 1);
    while (ls_text.endsWith(u' '))
        ls_text.chop(1);
    rt::message().StringParm.clear();
    if (rt::openWindow(QStringLiteral("w_tjtj_add"), rt::OpenParm(ls_text)) != 1)
        return;
    const QString ls_tjtjmc = rt::message().StringParm;
    if (ls_tjtjmc.isEmpty())
        return;
    qint64 ll_jlxh = 0;
    // The steps run in order and the first non-zero result skips the rest: the sequence supplies
    // the key that the INSERT binds, and the commit follows a successful insert. The two
    // statements are stored joined by "^", the separator at which drawCondition() splits them
    // after loading.
    if (host::sqlca.selectInto(QStringLiteral("SELECT SEQ_TJTJB_JLXH.nextval INTO :ll_jlxh FROM dual"), {&ll_jlxh})
            != 0
        || host::sqlca.execute(QStringLiteral("INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm) "
                                              "VALUES (:ll_jlxh, :gi_xtxh, 'GR_JZRCBLTXFX', :ls_tjtjmc, "
                                              ":is_tjtj_xz || :is_tjtj_zz, :is_sql_xz || '^' || :is_sql_zz, :userid)"),
                               {ll_jlxh, host::gi_xtxh, ls_tjtjmc, is_tjtj_xz, is_tjtj_zz, is_sql_xz, is_sql_zz,
                                zivuz::login.userid})
               != 0
        || host::sqlca.of_commit() != 0) {
        zivuz::showSaveFailure(nullptr);
        return;
    }
    host::msg(QStringLiteral("提示"), QStringLiteral("\r\n    数据保存成功！"), 2, 1, 1);
    // Reached after a successful commit alone. After a failure the button stays enabled, so saving
    // can be tried again and closing still asks.
    cb_save.setEnabled(false);
}

void w_jzrcbltxfx::cb_jtb_clicked()
{
    gr_1.clipboard();
}

void w_jzrcbltxfx::cb_print_clicked()
{
    // Nothing is printed when the printer setup returns false.
    if (!rt::services().printer().setup(widget()))
        return;
    gr_1.print(0, 0, title());
}

bool w_jzrcbltxfx::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on afterwards rather than consumed, so the base class still handles the
    // resize.
    if (watched == widget() && event->type() == QEvent::Resize)
        placeGraph();
    return host::w_base::eventFilter(watched, event);
}

// The strip spans the window and the graph fills what is below it.
void w_jzrcbltxfx::placeGraph()
{
    host::placeStripAndGrid(*widget(), gb_1, gr_1, kStripHeight, 2700);
}

} // namespace proportions
