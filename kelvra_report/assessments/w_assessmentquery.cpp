/*
 * Retrieves assessment registrations for a period into a grid, narrows them by conditions the user
 * gives, exports or prints them, and opens the record behind a double-clicked row. The family
 * record handed to the constructor decides the title, the data object, the button texts and the
 * window a record opens in. The three retrieving buttons share one path: read the period from
 * uo_1, put a select into dw_1, write the condition lines, then call retrieve(). open() has to
 * come before them, since it ties the grid to the transaction and stores the designed select.
 */
#include "kelvra_report/assessments/w_assessmentquery.h"

#include "kelvra_report/roomstays/reportgrid.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "zivuz/conditions/filteranswer.h"
#include "zivuz/signin/administratorlock.h"

namespace assessments {

namespace {

const QString kWaitAnimation = QStringLiteral("setup.avi");
const QString kWaitText = QStringLiteral("系统正在检索数据，请稍候...");

} // namespace

// The base gets its title from the parameter and not from m_family, because a base is constructed
// before the members are.
w_assessmentquery::w_assessmentquery(const AssessmentFamily &family)
    : w_stayreport(family.title, 2500)
    , m_family(family)
{
    declareClass(QStringLiteral("w_assessmentquery"));
    event(QStringLiteral("open"), &w_assessmentquery::open);
    createControls();
}

w_assessmentquery::~w_assessmentquery() = default;

void w_assessmentquery::createControls()
{
    uo_1.move(30, 34);
    addControl(uo_1);
    cb_save.setTag(m_family.tagSave);
    host::place(cb_save, QStringLiteral("cb_save"), 2000, kButtonY, 150, kButtonHeight);
    addControl(cb_save);
    gb_1.setFont(QStringLiteral("宋体"), 9);
    // The strip ends 8 units above kStripHeight, where the grid starts, which leaves a narrow gap
    // between them.
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    struct Captioned
    {
        // A reference, because the loop has to set up the window's own buttons and not copies of
        // them.
        host::u_ownbtn &button;
        const char *caption;
        const QString &tag;
        int x;
    };
    for (const Captioned &c : {Captioned{cb_js, "检索(&J)", m_family.tagJs, 1080},
                               Captioned{cb_zdyjs, "自定义", m_family.tagZdyjs, 1380},
                               Captioned{cb_filter, "过滤", m_family.tagFilter, 1680}}) {
        c.button.setText(QString::fromUtf8(c.caption));
        c.button.setTag(c.tag);
        host::place(c.button, c.button.name(), c.x, kButtonY, 290, kButtonHeight);
        addControl(c.button);
    }
    cb_print.setTag(m_family.tagPrint);
    host::place(cb_print, QStringLiteral("cb_print"), 2160, kButtonY, 150, kButtonHeight);
    addControl(cb_print);
    cb_exit.setTag(m_family.tagExit);
    host::place(cb_exit, QStringLiteral("cb_exit"), 2320, kButtonY, 150, kButtonHeight);
    addControl(cb_exit);
    dw_1.setDataObject(m_family.dataObject);
    dw_1.setTag(QStringLiteral("NOZOOM"));
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight, 3000, 1200);
    addControl(dw_1);
    wireScripts();
}

void w_assessmentquery::wireScripts()
{
    wireButton(cb_js, [this] { cb_js_clicked(); });
    wireButton(cb_zdyjs, [this] { cb_zdyjs_clicked(); });
    wireButton(cb_filter, [this] { cb_filter_clicked(); });
    wireButton(cb_save, [this] { cb_save_clicked(); });
    wireButton(cb_print, [this] { cb_print_clicked(); });
    wireExit(cb_exit);
    wireRowSelection(dw_1, true);
    // The event's arguments are unpacked by position: x, y, row, then the name of the object that
    // was hit.
    dw_1.setScript(QStringLiteral("doubleclicked"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_doubleclicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(),
                                            a.value(3).toString()));
    });
    layOut(gb_1, dw_1);
}

void w_assessmentquery::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without the server's time the fields keep the client's today rather
    // than going blank.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    // The end date copies the begin date, whichever clock that came from, so the window opens on a
    // single day.
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + title());
    const int columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    // Columns are numbered from 1. Each one is protected, so the user can read the cells but not
    // type in them.
    for (int n = 1; n <= columns; ++n)
        dw_1.setProperty(dw_1.columnName(n) + QStringLiteral(".Protect"), dw::Property{QStringLiteral("1"), {}});
    // This has to be read before a condition is installed: the period and custom retrieves start
    // from this text, and a later read would carry an old condition into them.
    is_oldselect = dw_1.describe(QStringLiteral("DataWindow.Table.Select"));
    placeGrid();
}

std::optional<w_assessmentquery::Period> w_assessmentquery::fieldPeriod() const
{
    const host::n_tpn_publicfunction inv_function;
    const Period period{inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
                        inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2)};
    // A field that holds no date or time gives no period: refused, rather
    // than retrieved as no rows or let past the period checks.
    if (!period.begin.isValid() || !period.end.isValid()) {
        error(uo_1.of_checkfields());
        return std::nullopt;
    }
    return period;
}

bool w_assessmentquery::spanAllowed(const Period &period) const
{
    const std::optional<qint32> ll_day = roomstays::serverDaySpan(period.begin, period.end);
    if (!ll_day) {
        error(QStringLiteral("\r\n无法从服务器取得统计时间跨度，请稍后重试！"));
        return false;
    }
    // 366 days pass at once, so a full leap year fits. With 367 the admission window goes on to
    // ask for the lock, while the trauma window refuses, its lockLiftsYear being false.
    if (*ll_day <= 366)
        return true;
    // The flag is tested first, so a window whose limit is fixed never asks about the lock.
    if (m_family.lockLiftsYear && zivuz::administratorLockPassed())
        return true;
    error(QStringLiteral("统计时间跨度不能超过一年！"));
    return false;
}

void w_assessmentquery::cb_js_clicked()
{
    QDateTime ldt_sysdate;
    // The server time serves the condition line alone; the rows are retrieved for the period as
    // typed.
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    const std::optional<Period> period = fieldPeriod();
    if (!period)
        return;
    // Equal times are refused as well: 08:00:00 to 08:00:00 on the same day does not pass.
    if (period->begin >= period->end) {
        error(QStringLiteral("终止日期必须大于起始日期！"));
        return;
    }
    if (!spanAllowed(*period))
        return;
    // Only a retrieve that goes ahead rewrites the lines: refused, the rows on
    // screen keep the lines that describe them.
    if (dw_1.setSQLSelect(is_oldselect) != 1)
        return;
    dw_1.setObjectText(QStringLiteral("st_tjrq"), periodLine(ldt_sysdate, period->end));
    // The designed select holds no condition of the user's, so the line that lists them is emptied
    // along with it.
    dw_1.setObjectText(QStringLiteral("st_tjtj"), QString());
    retrieve(*period);
    // Row 0 stands for all rows, so the fresh result starts with none selected.
    dw_1.selectRow(0, false);
}

void w_assessmentquery::cb_zdyjs_clicked()
{
    // The period is checked before the dialog opens, so nobody composes a condition for a period
    // that is then refused.
    const std::optional<Period> period = fieldPeriod();
    if (!period || !spanAllowed(*period))
        return;
    const std::optional<zivuz::FilterAnswer> answer = zivuz::askFilterCondition(*this, dw_1);
    // The condition goes onto the designed select, so a second custom retrieve replaces the first
    // condition instead of adding to it. A cancelled dialog or a failed install leaves before the
    // lines on screen change.
    if (!answer || !zivuz::installFilterCondition(dw_1, is_oldselect, answer->condition))
        return;
    dw_1.setObjectText(QStringLiteral("st_tjrq"), typedPeriodLine());
    dw_1.setObjectText(QStringLiteral("st_tjtj"), answer->readable);
    retrieve(*period);
}

// Neither the order of the dates nor the length of the period is checked,
// and the lock is never asked: the filter narrows what the user already has.
void w_assessmentquery::cb_filter_clicked()
{
    const std::optional<Period> period = fieldPeriod();
    if (!period)
        return;
    // The base here is the grid's current select and not is_oldselect, so conditions pile up:
    // filtering by A and then by B leaves both in the select.
    const QString ls_oldselect = dw_1.getSQLSelect();
    const std::optional<zivuz::FilterAnswer> answer = zivuz::askFilterCondition(*this, dw_1);
    if (!answer || !zivuz::installFilterCondition(dw_1, ls_oldselect, answer->condition))
        return;
    dw_1.setObjectText(QStringLiteral("st_tjrq"), typedPeriodLine());
    // The line grows in step with the select: if it shows A, the text of B is appended to it.
    // Overwriting it would hide a condition that still applies.
    dw_1.setObjectText(QStringLiteral("st_tjtj"),
                       dw_1.describe(QStringLiteral("st_tjtj.Text")) + answer->readable);
    retrieve(*period);
    if (dw_1.rowCount() <= 0)
        wf_setmicrohelp(QStringLiteral("检索无记录！"));
}


// The wait box and the redraw switch are both set and undone here, so an early return added in
// between would leave the box up or the grid frozen.
void w_assessmentquery::retrieve(const Period &period)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(kWaitAnimation, kWaitText);
    dw_1.setRedraw(false);
    // The arguments are matched by position, begin first and end second.
    dw_1.retrieve({rt::Value(period.begin), rt::Value(period.end)});
    dw_1.setRedraw(true);
    inv_function.delbox();
}

QString w_assessmentquery::typedPeriodLine() const
{
    return QStringLiteral("统计条件：按登记日期为") + uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text()
           + QStringLiteral("至") + uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text()
           + QStringLiteral("的时间段统计");
}

// An end at or after the server time is written as the server time, since
// no registration can lie past it.
QString w_assessmentquery::periodLine(const QDateTime &sysdate, const QDateTime &end) const
{
    // With the server at 10:00:00, an end of 09:00:00 is shown as typed, while an end of 23:59:59
    // today is shown as 10:00:00. This changes the text alone, not the period that was retrieved.
    if (end.isValid() && sysdate.isValid() && end < sysdate)
        return typedPeriodLine();
    return QStringLiteral("统计条件：按登记日期为") + uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text()
           + QStringLiteral("至") + sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
           + QStringLiteral("的时间段统计");
}

void w_assessmentquery::cb_save_clicked()
{
    exportGrid(dw_1);
}

void w_assessmentquery::cb_print_clicked()
{
    printGrid(dw_1);
}

// The entry window gets the record as its parameter and then through
// wf_jsxx, so an entry window that was already open shows it too.
qint32 w_assessmentquery::dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo)
{
    // The control's own handling runs first, and a negative result from it stops the record from
    // being opened.
    if (dw_1.doubleclicked(xpos, ypos, row, dwo) < 0)
        return -1;
    // Rows count from 1, so zero or less means that the click hit no row, as on a heading.
    if (row <= 0)
        return 0;
    host::w_main *frame = host::w_main::current();
    if (!frame)
        return 0;
    const QString key = dw_1.getItemString(row, QStringLiteral("yjjlxh"));
    if (frame->openSheet(m_family.entryWindow, rt::OpenParm(key), host::gi_ckcdxh) != 1)
        return 0;
    // The window is looked up by name because openSheet gives back a result code and not the
    // window itself.
    if (rt::Window *w = frame->sheet(m_family.entryWindow))
        w->trigger(QStringLiteral("wf_jsxx"), key, QString());
    return 0;
}

} // namespace assessments
