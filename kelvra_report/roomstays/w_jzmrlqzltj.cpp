/*
 * Shows a report window that lists leaves whose stay falls between two hour bounds over a span of
 * days. Both search buttons go through one check, which turns the typed fields into a request or
 * reports why not. The custom search then asks for an extra condition, and both end in the same
 * retrieve. That step builds the SELECT text, resets the grid, writes the lines describing the
 * search and binds the request's values. The constructor creates and wires the controls before the
 * open script fills them, and save, print and layout rest on the base window.
 */
#include "kelvra_report/roomstays/w_jzmrlqzltj.h"

#include "kelvra_report/roomstays/reportgrid.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/conditions/filteranswer.h"
#include "zivuz/functions/gf_check_tjrq.h"

namespace roomstays {

namespace {

// Constructed during static initialisation, so the window can be opened by its class name alone,
// as a frame's openSheet does.
const rt::WindowClass<w_jzmrlqzltj> registered(QStringLiteral("w_jzmrlqzltj"));

const QString kDataObject = QStringLiteral("d_jzmrlqzltj");
const QString kNoCount = QStringLiteral("\r\n无法从服务器取得统计时间跨度，请稍后重试！");

// The leaves of days 0 through `lastDay` of the period, each day from its
// midnight through 23:59:59, whose exact stay lies between the bound
// arguments. One read of the leaves gives what one block per day joined by
// UNION ALL gives: a leave lies in at most one day, and between one day's
// last bound (midnight less 0.864 s) and the next midnight lies no whole
// second a leave time can hold. Each block read the entries anew, which made
// a year's retrieve grow with the square of its days.
QString periodSelect(int lastDay)
{
    // The WHERE clause compares the exact stay, while zlsj is rounded to two decimals for display.
    // A stay of 23.995 hours is therefore shown as 24 yet fails an upper bound of 23.99. The inner
    // joins drop a leave that has no matching entry or patient row. The closing blank lets further
    // SQL follow directly.
    return QStringLiteral(
               "SELECT TO_CHAR(jz_jzlqxxdjb0.lqsj,'yyyy-mm-dd') lqrq, \r\n"
               "jz_jzlqxxdjb.ksmc lqks, \r\n"
               "jz_jzlqxxdjb.cwh cwh, \r\n"
               "jz_jzyjbrdjb.brxm brxm, \r\n"
               "jz_jzyjbrdjb.xb xb, \r\n"
               "uf_get_age(jz_jzyjbrdjb.csrq,jz_jzlqxxdjb.lqsj,1) nl, \r\n"
               "jz_jzlqxxdjb.lqzd lqzd, \r\n"
               "round((jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj)*24,2) zlsj, \r\n"
               "jz_jzlqxxdjb0.lqqx lqqx, \r\n"
               "jz_jzlqxxdjb0.zlyy zlyy, \r\n"
               "jz_jzlqxxdjb0.yjjlxh yjjlxh \r\n"
               "FROM jz_jzlqxxdjb0,jz_jzyjbrdjb,jz_jzlqxxdjb \r\n"
               "WHERE jz_jzlqxxdjb0.yjjlxh = jz_jzyjbrdjb.jlxh \r\n"
               "AND jz_jzlqxxdjb0.yjjlxh = jz_jzlqxxdjb.yjjlxh \r\n"
               "AND jz_jzlqxxdjb0.lqsj ")
           + daysRange(0, lastDay)
           + QStringLiteral(" \r\nAND (jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj)*24 between :ai_zlsj1 and :ai_zlsj2 ");
}

// A bound as typed, or nothing when it is not a number.
std::optional<double> hours(const rt::EditMask &field)
{
    bool ok = false;
    const double value = field.text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

w_jzmrlqzltj::w_jzmrlqzltj()
    : w_stayreport(QStringLiteral("急诊每日离抢滞留统计"), 2750)
{
    // The open script writes into the controls, so they must exist by the time that event runs;
    // creating them here ensures it.
    declareClass(QStringLiteral("w_jzmrlqzltj"));
    event(QStringLiteral("open"), &w_jzmrlqzltj::open);
    createControls();
}

w_jzmrlqzltj::~w_jzmrlqzltj() = default;

void w_jzmrlqzltj::createControls()
{
    // The spin range covers 0 to 999 hours, but it is no substitute for the check in hours(),
    // which still has to handle empty or non-numeric text.
    for (rt::EditMask *bound : {&em_2, &em_1}) {
        bound->setSpin(true);
        bound->setMinMax(0, 999);
        bound->setFont(QStringLiteral("宋体"), 9);
    }
    // The strip is laid out by hand and the fields must not overlap. From the left, mle_1 ends at
    // 690 + 400 = 1090, em_1 runs from 1100 to 1300, mle_2 from 1305 to 1505, em_2 from 1510 to
    // 1710, and cb_js starts at 1730. Widening one means shifting its neighbours.
    host::place(em_2, QStringLiteral("em_2"), 1510, 84, 200, 84);
    addControl(em_2);
    // Holds a reference to the member button, so a table row configures the real control and not a
    // copy.
    struct Tagged
    {
        host::u_ownbtn &button;
        const char *caption;   // nullptr: a picture only
        const char *tag;
        int x, width;
    };
    const Tagged buttons[] = {
        {cb_exit, nullptr, "pic\\ico\\exit.ico&退出急诊每日离抢滞留统计", 2650, 150},
        {cb_print, nullptr, "pic\\ico\\print.ico&打印急诊每日离抢滞留统计信息", 2490, 150},
        {cb_save, nullptr, "pic\\ico\\save.ico&保存急诊每日离抢滞留统计信息", 2330, 150},
        {cb_zdyjs, "自定义", "pic\\ico\\find.ico&自定义检索急诊每日离抢滞留统计信息", 2030, 290},
    };
    // Kept as a lambda because cb_js is added later through it, which keeps the controls going in
    // by the order of their declaration in the class.
    auto add = [this](const Tagged &b) {
        if (b.caption)
            b.button.setText(QString::fromUtf8(b.caption));
        b.button.setTag(QString::fromUtf8(b.tag));
        host::place(b.button, b.button.name(), b.x, kButtonY, b.width, kButtonHeight);
        addControl(b.button);
    };
    for (const Tagged &b : buttons)
        add(b);
    host::place(em_1, QStringLiteral("em_1"), 1100, 84, 200, 84);
    addControl(em_1);
    mle_1.setText(QStringLiteral("滞留  小时"));
    mle_1.setDisplayOnly(true);
    host::place(mle_1, QStringLiteral("mle_1"), 690, 84, 400, 84);
    addControl(mle_1);
    uo_1.move(30, 34);
    addControl(uo_1);
    add({cb_js, "检索(&J)", "pic\\ico\\find.ico&按日期检索急诊每日离抢滞留统计信息", 1730, 290});
    dw_1.setDataObject(kDataObject);
    dw_1.setTag(QStringLiteral("NOZOOM"));
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight, 3000, 1200);
    addControl(dw_1);
    mle_2.setText(QStringLiteral("至"));
    mle_2.setDisplayOnly(true);
    // wide enough for the character beside the edit's scroll arrows
    host::place(mle_2, QStringLiteral("mle_2"), 1305, 84, 200, 84);
    addControl(mle_2);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    // Runs last because the layout and the scripts refer to controls that have to be placed and
    // added first.
    wireScripts();
}

void w_jzmrlqzltj::wireScripts()
{
    wireButton(cb_js, [this] { cb_js_clicked(); });
    wireButton(cb_zdyjs, [this] { cb_zdyjs_clicked(); });
    wireButton(cb_save, [this] { cb_save_clicked(); });
    wireButton(cb_print, [this] { cb_print_clicked(); });
    wireExit(cb_exit);
    wireRowSelection(dw_1, true);
    // The grid's own handler goes first, and a negative result from it ends the event with -1
    // before a registration is opened. The clicked row is the third argument, index 2.
    dw_1.setScript(QStringLiteral("doubleclicked"), [this](const rt::ValueList &a) {
        if (dw_1.doubleclicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(), a.value(3).toString()) < 0)
            return rt::Value(qint32(-1));
        return rt::Value(dw_1_doubleclicked(a.value(2).toLong()));
    });
    layOut(gb_1, dw_1);
}

void w_jzmrlqzltj::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without a valid server time the begin field keeps its text, and the end field copies
    // whatever the begin field holds.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    uo_1.em_2.setText(uo_1.em_1.text());
    em_1.setText(QStringLiteral("0.00"));
    em_2.setText(QStringLiteral("23.99"));
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + title());
    placeGrid();
}

// Every refusal comes before anything on screen changes: the rows keep the
// lines that describe them.
std::optional<w_jzmrlqzltj::Request> w_jzmrlqzltj::checkedRequest() const
{
    const host::n_tpn_publicfunction inv_function;
    Request r;
    r.begin = inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1);
    r.end = inv_function.uf_stringtodatetime(uo_1.em_2.text(), 2);
    // Dates are checked before the hours, and the calendar control supplies the wording since it
    // holds the typed text.
    if (!r.begin.isValid() || !r.end.isValid()) {
        error(uo_1.of_checkfields());
        return std::nullopt;
    }
    const std::optional<double> lower = hours(em_1), upper = hours(em_2);
    if (!lower || !upper) {
        // The lower bound is reported first: if it failed, em_1 is quoted, otherwise em_2. With
        // both unreadable, the message names the lower one only.
        error(QStringLiteral("\r\n滞留小时“%1”不是数字！").arg((lower ? em_2 : em_1).text()));
        return std::nullopt;
    }
    r.lower = *lower;
    r.upper = *upper;
    // A period that begins after the server's day has no day to build;
    // without the server's day or its count nothing can be built either.
    QDateTime ldt_sysdate;
    if (host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate}) != 0
        || !ldt_sysdate.isValid()) {
        error(kNoCount);
        return std::nullopt;
    }
    // The second half of the test lets a reversed period through, so that gf_check_tjrq answers
    // for it instead of this message.
    if (r.begin.date() > ldt_sysdate.date() && r.begin < r.end) {
        error(QStringLiteral("\r\n起始日期晚于当前日期，没有可统计的离抢病人！"));
        return std::nullopt;
    }
    // Three outcomes are kept apart: a negative count is a refusal, an empty one or an SQL error
    // means the server gave no count, and the rest is accepted. The negative case must be tested
    // first, or the user would get a second message.
    const std::optional<qint32> ll_day = zivuz::gf_check_tjrq(r.begin, r.end);
    if (ll_day && *ll_day < 0)
        return std::nullopt;   // the check has said why
    if (!ll_day || host::sqlca.sqlCode() != 0) {
        error(kNoCount);
        return std::nullopt;
    }
    // This is the offset of the last day, not the number of days: periodSelect reads days 0
    // through this value, so a one-day period carries 0.
    r.days = *ll_day;
    return r;
}

void w_jzmrlqzltj::cb_js_clicked()
{
    if (const std::optional<Request> r = checkedRequest())
        retrieve(*r, QString(), QString());
}

void w_jzmrlqzltj::cb_zdyjs_clicked()
{
    // The request is checked before the dialog opens, so nobody fills in a condition for a period
    // that is then refused.
    const std::optional<Request> r = checkedRequest();
    if (!r)
        return;
    const std::optional<zivuz::FilterAnswer> answer = zivuz::askFilterCondition(*this, dw_1);
    if (!answer)
        return;
    // The condition becomes part of the SQL text. One such as "1 = 1) OR (1 = 1" would close the
    // brackets put round it, and its OR would then bypass the period and the hour bounds.
    if (!zivuz::isSelfContained(answer->condition)) {
        error(QStringLiteral("\r\n检索条件不完整，无法检索！"));
        return;
    }
    retrieve(*r, answer->condition, answer->readable.trimmed());
}

void w_jzmrlqzltj::retrieve(const Request &r, const QString &condition, const QString &conditionText)
{
    const QString read = periodSelect(r.days);
    // The sort is appended after the splice, because an added condition belongs to the WHERE
    // clause and has to precede ORDER BY.
    const QString ls_select = (condition.isEmpty() ? read : zivuz::spliceCondition(read, condition).value_or(read))
                              + QStringLiteral(" \r\nORDER BY lqrq,lqks ");

    // The server's time is read again here for the caption only; the days to read were settled in
    // the request.
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    dw_1.setRedraw(false);
    // A fresh object: nothing of the earlier retrieve survives.
    dw_1.setDataObject(kDataObject);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + title());
    // Resetting the data object also discards column settings, so protection and pointer are
    // applied again on each retrieve. Columns are numbered from 1.
    const int li_count = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (int i = 1; i <= li_count; ++i) {
        dw_1.setProperty(dw_1.columnName(i) + QStringLiteral(".Protect"), dw::Property{QStringLiteral("1"), {}});
        dw_1.setProperty(dw_1.columnName(i) + QStringLiteral(".Pointer"),
                         dw::Property{QStringLiteral("pic\\cur\\hand.cur"), {}});
    }
    QString line = QStringLiteral("统计条件：按日期为") + uo_1.em_1.text() + QStringLiteral(" 00:00:00至");
    // A period that is already over is captioned to the end of its last day; one still running is
    // captioned to the server's present time.
    if (ldt_sysdate.isValid() && r.end < ldt_sysdate)
        line += uo_1.em_2.text() + QStringLiteral(" 23:59:59的时间段统计");
    else
        line += ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("的时间段统计");
    dw_1.setObjectText(QStringLiteral("st_tjrq"), line);
    // QString::number drops trailing zeros, so a bound typed as 0.00 reads as 0 in this line.
    QString extra = QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日发生离抢并且滞留时间大于等于")
                    + QString::number(r.lower) + QStringLiteral("小时并且小于等于") + QString::number(r.upper)
                    + QStringLiteral("小时的病人明细");
    if (!condition.isEmpty())
        extra += QStringLiteral("\r\n") + conditionText;
    dw_1.setObjectText(QStringLiteral("st_tjtj"), extra);
    dw_1.setSQLSelect(ls_select);
    const host::n_tpn_publicfunction inv_function;
    // Redraw is switched on briefly so the emptied grid with its new captions can be painted while
    // the wait box is up, then off again while rows arrive.
    dw_1.setRedraw(true);
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    dw_1.setRedraw(false);
    // The transaction is bound again because the data object was replaced above; this must come
    // before the retrieve.
    dw_1.of_settransobject(host::sqlca);
    // Values are passed by position: begin, end, lower bound, upper bound. Changing the order
    // would bind them to the wrong arguments.
    dw_1.retrieve({rt::Value(r.begin), rt::Value(r.end), rt::Value(r.lower), rt::Value(r.upper)});
    dw_1.setRedraw(true);
    inv_function.delbox();
}

void w_jzmrlqzltj::cb_save_clicked()
{
    exportGrid(dw_1);
}

void w_jzmrlqzltj::cb_print_clicked()
{
    printGrid(dw_1);
}

// Opens the leave registration, or brings an open one forward as it is.
qint32 w_jzmrlqzltj::dw_1_doubleclicked(qint32 row)
{
    // A double click outside the rows arrives with row 0 or less, for which there is no record to
    // read.
    if (row <= 0)
        return 0;
    if (host::w_main *frame = host::w_main::current())
        frame->openSheet(QStringLiteral("w_jzlqxxdj0"), rt::OpenParm(dw_1.getItemString(row, QStringLiteral("yjjlxh"))),
                         host::gi_ckcdxh);
    return 0;
}

} // namespace roomstays
