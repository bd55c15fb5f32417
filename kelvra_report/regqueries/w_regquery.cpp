/*
 * Runs the registration query windows: it reads a period from the date fields, retrieves dw_1 for
 * it and lets the user refine, sort, print, export or open the rows. A derived constructor calls
 * createControls(), which places and wires the controls; open() then fills in the dates and saves
 * the designed select in is_oldselect. The period search and the custom search start again from
 * that select, while the filter builds on the one dw_1 carries at the time. Custom search and
 * filter meet in retrieveSpliced(), and virtual hooks let a window add its own steps.
 */
#include "kelvra_report/regqueries/w_regquery.h"

#include "platform/host/functions/msg.h"
#include "platform/host/functions/uf_save_dw_as_excel.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/files.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/functions/gf_getparameter.h"
#include "zivuz/signin/administratorlock.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace regqueries {

namespace {

// The group box ends 8 above this height, at 228, and the buttons span 56 to 56 + 128 = 184 inside
// it.
constexpr int kStripHeight = 236;
constexpr int kButtonY = 56;
constexpr int kButtonHeight = 128;

// The server's day count from the begin to the earlier of the end and the
// server time, the fraction dropped; nullopt when the server gives none (an
// error, no row, no value), which no caller may take for a short period.
std::optional<qint32> periodDays(const QDateTime &begin, const QDateTime &end)
{
    // The inputs give end before begin, the order in which the two names first appear in the
    // statement; :ldt_endtime occurs twice there but is passed once.
    rt::Value days;
    if (host::sqlca.selectInto(QStringLiteral("SELECT DECODE(SIGN(sysdate - :ldt_endtime), 1, :ldt_endtime, sysdate)"
                                              " - :ldt_begintime INTO :ll_day FROM dual"),
                               {&days}, {end, begin})
            != 0
        || days.isNull())
        return std::nullopt;
    // Truncation goes toward zero: 366.9 days count as 366 and still pass a "> 366" test, and a
    // begin half a day after the server time gives 0, not -1.
    return qint32(std::trunc(days.toDouble()));
}

const QString kNoDayCount = QStringLiteral("无法从服务器取得统计时间跨度，未检索！");

} // namespace

w_regquery::w_regquery(const RegQueryFamily &family)
    : m_family(family)
{
    declareClass(QStringLiteral("w_regquery"));
    setTitle(family.title);
    // Opened maximised; restored, the window shows its strip of buttons whole.
    resize(3000, 2000);
    setWindowState(rt::WindowState::Maximized);
    // open() needs the data object that createControls() sets, so the event has to fire after the
    // derived constructor has run.
    event(QStringLiteral("open"), &w_regquery::open);
}

w_regquery::~w_regquery() = default;

void w_regquery::createControls(host::u_ownbtn &sortButton, host::u_qbv_dw *report)
{
    // Both pointers refer to members of the derived window and own nothing. wireScripts()
    // dereferences m_sortButton, so it has to be set before that call.
    m_report = report;
    m_sortButton = &sortButton;
    sortButton.setText(QStringLiteral("排序"));
    // The buttons stand 10 apart: the filter button ends at 1630 + 290 = 1920, sort takes 1930 to
    // 2140 and save starts at 2150. A wider button means moving those to its right.
    sortButton.setGeometry(1930, kButtonY, 210, kButtonHeight);
    addControl(sortButton);
    if (report) {
        host::place(*report, QStringLiteral("dw_report"), 0, kStripHeight, 1200, 600);
        report->setTag(QStringLiteral("NOZOOM"));
        addControl(*report);
    }
    uo_1.move(30, 34);
    addControl(uo_1);
    cb_save.setTag(m_family.tagSave);
    host::place(cb_save, QStringLiteral("cb_save"), 2150, kButtonY, 150, kButtonHeight);
    addControl(cb_save);
    gb_1.setFont(QStringLiteral("宋体"), 9);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    cb_js.setText(QStringLiteral("检索(&1)"));
    cb_js.setTag(m_family.tagJs);
    host::place(cb_js, QStringLiteral("cb_js"), 1030, kButtonY, 290, kButtonHeight);
    addControl(cb_js);
    cb_zdyjs.setText(QStringLiteral("自定义"));
    cb_zdyjs.setTag(m_family.tagZdyjs);
    host::place(cb_zdyjs, QStringLiteral("cb_zdyjs"), 1330, kButtonY, 290, kButtonHeight);
    addControl(cb_zdyjs);
    cb_filter.setText(QStringLiteral("过滤"));
    cb_filter.setTag(m_family.tagFilter);
    host::place(cb_filter, QStringLiteral("cb_filter"), 1630, kButtonY, 290, kButtonHeight);
    addControl(cb_filter);
    cb_print.setTag(m_family.tagPrint);
    host::place(cb_print, QStringLiteral("cb_print"), 2310, kButtonY, 150, kButtonHeight);
    addControl(cb_print);
    cb_exit.setTag(m_family.tagExit);
    cb_exit.setCancel(true);
    host::place(cb_exit, QStringLiteral("cb_exit"), 2470, kButtonY, 150, kButtonHeight);
    addControl(cb_exit);
    dw_1.setDataObject(m_family.dataObject);
    // A starting size only: placeGrid() lays out the strip and the grid again on open and on
    // resize.
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight, 3000, 1200);
    addControl(dw_1);

    wireScripts();
    // Installed last, when gb_1 and dw_1 are in place, because a resize seen by the filter lays
    // out both.
    widget()->installEventFilter(this);
}

void w_regquery::wireScripts()
{
    // Wires a button so that its own clicked() runs before the window's handler. The call through
    // the member pointer is virtual, so an override of cb_save_clicked() or cb_print_clicked() in
    // a derived window is what runs. The button is captured by reference, which holds because the
    // buttons are members of the window.
    auto button = [this](host::u_ownbtn &b, void (w_regquery::*handler)()) {
        b.setScript(QStringLiteral("clicked"), [this, &b, handler](const rt::ValueList &) {
            b.clicked();
            (this->*handler)();
            return rt::Value();
        });
    };
    button(cb_js, &w_regquery::cb_js_clicked);
    button(cb_zdyjs, &w_regquery::cb_zdyjs_clicked);
    button(cb_filter, &w_regquery::cb_filter_clicked);
    button(*m_sortButton, &w_regquery::sort_clicked);
    button(cb_save, &w_regquery::cb_save_clicked);
    button(cb_print, &w_regquery::cb_print_clicked);
    cb_exit.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_exit.clicked();
        close();
        return rt::Value();
    });
    dw_1.setScript(QStringLiteral("rowfocuschanged"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_rowfocuschanged(a.value(0).toLong()));
    });
    // Adapts the two mouse handlers, which share a signature, to the script form: xpos, ypos, row
    // and dwo are taken by position, and the handler's number becomes the script's result. The
    // inner lambda copies the handler pointer, as the outer parameter is gone by the time of a
    // click.
    auto pointer = [this](qint32 (w_regquery::*handler)(qint32, qint32, qint32, const QString &)) {
        return [this, handler](const rt::ValueList &a) {
            return rt::Value((this->*handler)(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(),
                                              a.value(3).toString()));
        };
    };
    dw_1.setScript(QStringLiteral("clicked"), pointer(&w_regquery::dw_1_clicked));
    dw_1.setScript(QStringLiteral("doubleclicked"), pointer(&w_regquery::dw_1_doubleclicked));
}

void w_regquery::open()
{
    if (m_report)
        m_report->setVisible(false);
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without the server's time the fields keep the client's today rather
    // than going blank.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    // Both dates start on the same day; the times in em_3 and em_4 stay as the control has them.
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + title());
    protectColumns();
    // Has to be read before a search changes the select, since later searches restore or extend
    // this text; a condition caught in it would stick to them all.
    is_oldselect = dw_1.describe(QStringLiteral("DataWindow.Table.Select"));
    // Set through the typed setter: a quote in the parameter's text stays text.
    const QString ls_name = zivuz::gf_getparameter(QStringLiteral("唯一号名称"), QStringLiteral("CSZ1"));
    // An empty parameter leaves the heading as designed.
    if (!ls_name.isEmpty())
        dw_1.setObjectText(m_family.numberHeading, ls_name);
    placeGrid();
}

void w_regquery::protectColumns()
{
    // Column numbers start at 1, so the loop includes the count itself.
    const int columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (int n = 1; n <= columns; ++n)
        dw_1.setProperty(dw_1.columnName(n) + QStringLiteral(".Protect"), dw::Property{QStringLiteral("1"), {}});
}

// The checks run from cheap to costly: valid fields, begin before end, the server's day count,
// then the lock. A refusal returns before the grid or its lines are touched.
void w_regquery::cb_js_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    const QDateTime ldt_begintime = inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1);
    const QDateTime ldt_endtime = inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2);
    // A field that holds no date or time gives no period: refused, rather
    // than retrieved as no rows or, counted up to today, sent to the lock.
    if (!ldt_begintime.isValid() || !ldt_endtime.isValid()) {
        host::msg(QStringLiteral("错误"), uo_1.of_checkfields(), 1, 1, 1);
        return;
    }
    // Equal times are refused too, as the period would be empty.
    if (ldt_begintime.isValid() && ldt_endtime.isValid() && ldt_begintime >= ldt_endtime) {
        host::msg(QStringLiteral("错误"), QStringLiteral("终止日期必须大于起始日期！"), 1, 1, 1);
        return;
    }
    const std::optional<qint32> ll_day = periodDays(ldt_begintime, ldt_endtime);
    if (!ll_day) {
        host::msg(QStringLiteral("错误"), kNoDayCount, 1, 1, 1);
        return;
    }
    // The lock is asked for only above 366 days. The count stops at the server time, so a begin 10
    // days ago with an end two years ahead counts as 10 and needs no lock.
    if (*ll_day > 366 && !zivuz::administratorLockPassed()) {
        host::msg(QStringLiteral("错误"), QStringLiteral("统计时间跨度不能超过一年！"), 1, 1, 1);
        return;
    }
    // Only a retrieve that goes ahead rewrites the lines and the kept period:
    // refused, the rows on screen keep the lines that describe them.
    keepPeriod(ldt_begintime, ldt_endtime);
    dw_1.setObjectText(QStringLiteral("st_tjrq"), periodLine(ldt_sysdate, ldt_endtime));
    dw_1.setObjectText(QStringLiteral("st_tjtj"), QString());
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    // Has to come before retrieve(): the triage window uses this hook to run the automatic
    // registration when the count is under 32.
    beforeRetrieve(ll_day, ldt_begintime, ldt_endtime);
    // Redraw and the wait box are both switched back below, so an early return added in between
    // would leave the grid frozen and the box open.
    dw_1.setRedraw(false);
    // Drops the conditions that a custom search or a filter left in dw_1.
    dw_1.setSQLSelect(is_oldselect);
    // The arguments are positional and must match those in retrieveSpliced(), since both run
    // against selects derived from the same design.
    dw_1.retrieve({rt::Value(ldt_begintime), rt::Value(ldt_endtime), rt::Value(host::gi_yjfjms)});
    // Row 0 stands for all rows in a DataWindow, so this clears the highlighting.
    dw_1.selectRow(0, false);
    dw_1.setRedraw(true);
    inv_function.delbox();
}

// Any refusal has already shown its message here, so the caller just returns. It runs before a
// condition is asked for, which spares the user the dialog when the period cannot be used.
std::optional<std::pair<QDateTime, QDateTime>> w_regquery::checkedPeriod()
{
    const host::n_tpn_publicfunction inv_function;
    const QDateTime begin = inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1);
    const QDateTime end = inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2);
    if (!begin.isValid() || !end.isValid()) {
        host::msg(QStringLiteral("错误"), uo_1.of_checkfields(), 1, 1, 1);
        return std::nullopt;
    }
    const std::optional<qint32> ll_day = periodDays(begin, end);
    if (!ll_day) {
        host::msg(QStringLiteral("错误"), kNoDayCount, 1, 1, 1);
        return std::nullopt;
    }
    if (*ll_day > 366 && !zivuz::administratorLockPassed()) {
        host::msg(QStringLiteral("错误"), QStringLiteral("统计时间跨度不能超过一年！"), 1, 1, 1);
        return std::nullopt;
    }
    return std::make_pair(begin, end);
}

std::optional<w_regquery::Condition> w_regquery::askCondition()
{
    return zivuz::askFilterCondition(*this, dw_1);
}

bool w_regquery::retrieveSpliced(const QString &base, const Condition &condition, const QDateTime &begin,
                                 const QDateTime &end, const QString &conditionLine, bool custom)
{
    // The base decides whether conditions replace or add up: is_oldselect for a custom search, the
    // current select for a filter. The test for a missing result comes first, so the text is
    // dereferenced only when the splice worked, and a failure leaves the period and the lines as
    // they were.
    const std::optional<QString> ls_select = zivuz::spliceCondition(base, condition.condition);
    if (!ls_select || dw_1.setSQLSelect(*ls_select) != 1) {
        host::msg(QStringLiteral("错误"), QStringLiteral("检索条件不能加入查询语句，未检索！"), 1, 1, 1);
        return false;
    }
    keepPeriod(begin, end);
    dw_1.setObjectText(QStringLiteral("st_tjrq"), typedPeriodLine());
    dw_1.of_settransobject(host::sqlca);
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    dw_1.setRedraw(false);
    dw_1.setObjectText(QStringLiteral("st_tjtj"), conditionLine);
    dw_1.retrieve({rt::Value(begin), rt::Value(end), rt::Value(host::gi_yjfjms)});
    // Filters skip this hook. It runs while redraw is off, so changes it makes to the grid appear
    // together with the new rows.
    if (custom)
        afterCustomRetrieve();
    dw_1.setRedraw(true);
    inv_function.delbox();
    return true;
}

void w_regquery::cb_zdyjs_clicked()
{
    const auto period = checkedPeriod();
    if (!period)
        return;
    // A preset condition takes the place of the dialog, and the focus then goes to the grid.
    // Without one, cancelling the dialog ends the search with nothing changed.
    std::optional<Condition> condition = presetCondition();
    if (!condition) {
        condition = askCondition();
        if (!condition)
            return;
    } else {
        dw_1.setFocus();
    }
    // Starting from the designed select means a second custom search replaces the first one's
    // condition, and the condition line is replaced along with it.
    retrieveSpliced(is_oldselect, *condition, period->first, period->second, condition->readable, true);
}

void w_regquery::cb_filter_clicked()
{
    // The filter narrows what is listed: no check of the period, no lock.
    const host::n_tpn_publicfunction inv_function;
    const QDateTime begin = inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1);
    const QDateTime end = inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2);
    // Taking the current select makes filters stack: after a custom search for A, filtering by B
    // and then by C splices each into the select that already holds the earlier ones.
    const QString ls_oldselect = dw_1.getSQLSelect();
    const std::optional<Condition> condition = askCondition();
    if (!condition)
        return;
    // The old line is read before retrieveSpliced() overwrites it. With "A" on screen and "B"
    // chosen, the default join gives "AB" and the triage window's space gives "A B".
    const QString line = dw_1.describe(QStringLiteral("st_tjtj.Text")) + conditionJoin() + condition->readable;
    if (!retrieveSpliced(ls_oldselect, *condition, begin, end, line, false))
        return;
    // Reached only when the retrieve ran, so a refused condition is not reported as an empty
    // result.
    if (dw_1.rowCount() <= 0)
        wf_setmicrohelp(QStringLiteral("检索无记录！"));
}

void w_regquery::sort_clicked()
{
    // The dialog opens on the grid idw_active() returns, while its answer is applied to dw_1, so
    // dw_1 takes the focus first.
    dw_1.setFocus();
    // Cleared so that a cancelled dialog, or no active grid, reads as empty below instead of
    // picking up a string left by an earlier use of the shared message object.
    rt::message().StringParm.clear();
    if (host::u_qbv_dw *active = idw_active())
        active->kfx_sortdlg();
    const QString answer = rt::message().StringParm;
    if (answer.isEmpty())
        return;
    dw_1.setRedraw(false);
    dw_1.setSort(answer);
    dw_1.sort();
    // The sort text is removed once applied; the rows keep their new order because no second
    // sort() follows.
    dw_1.setSort(QString());
    dw_1.setRedraw(true);
}

void w_regquery::cb_save_clicked()
{
    exportGrid();
}

// The default for windows without a print menu; the triage and departure windows override it with
// a pop-up.
void w_regquery::cb_print_clicked()
{
    printGrid(dw_1);
}

void w_regquery::exportGrid()
{
    if (!zivuz::administratorLockPassed())
        return;
    if (dw_1.describe(QStringLiteral("DataWindow.Processing")) == QLatin1String("4")) {
        dw_1.setFocus();
        if (host::u_qbv_dw *active = idw_active())
            active->kfx_saveasascii();
    } else {
        host::uf_save_dw_as_excel(dw_1);
    }
    // Follows both branches. A refused lock returns earlier, when no save has run yet.
    rt::changeDirectory(host::gnv_app.is_apppath);
}

void w_regquery::printGrid(host::u_qbv_dw &grid)
{
    // Any answer but 1 from the printer set-up ends here with nothing printed.
    if (grid.kfx_printersetup() != 1)
        return;
    grid.kfx_print();
}

void w_regquery::popUp(const QString &menuClass, std::optional<int> submenu, const host::u_ownbtn &button)
{
    // Assigning destroys the menu of the previous pop-up. If the class is not registered, m_popup
    // ends up null and popup() returns null.
    m_popup = rt::MenuRegistry::instance().create(menuClass);
    if (!m_popup) {
        qWarning("regqueries: no menu class %s", qPrintable(menuClass));
        return;
    }
    // Positions start at 0: submenu 1 picks the second item, and nullopt shows the menu itself. A
    // position out of range gives a null pointer, caught below.
    rt::Menu *list = submenu ? m_popup->items().value(*submenu) : m_popup.get();
    if (!list)
        return;
    // The whole menu is adopted, even when just one of its submenus is shown.
    adoptMenu(*m_popup);
    list->popMenu(button.x() + button.width(), button.y());
}

// The four field texts as typed: the custom retrieve and the filter retrieve
// exactly what the fields say.
QString w_regquery::typedPeriodLine() const
{
    return m_family.periodLine + uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text() + QStringLiteral("至")
           + uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text() + QStringLiteral("的时间段统计");
}

// Names the end the rows can actually reach. With a server time of 2024-05-10 09:30:00 and a typed
// end of 2024-05-31, the line ends at 2024-05-10 09:30:00; a typed end before the server time is
// shown as typed. Only the text changes: the retrieve still gets the typed end.
QString w_regquery::periodLine(const QDateTime &sysdate, const QDateTime &end) const
{
    QString line = m_family.periodLine + uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text() + QStringLiteral("至");
    if (end.isValid() && sysdate.isValid() && end < sysdate)
        line += uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text();
    else
        line += sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return line + QStringLiteral("的时间段统计");
}

qint32 w_regquery::dw_1_rowfocuschanged(qint32 currentrow)
{
    // The grid's own handler goes first, and a negative result from it stops the window from
    // moving the selection. The two mouse handlers below follow the same rule.
    if (dw_1.rowfocuschanged(currentrow) < 0)
        return -1;
    dw_1.selectCurrentRow(currentrow);
    return 0;
}

qint32 w_regquery::dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo)
{
    if (dw_1.clicked(xpos, ypos, row, dwo) < 0)
        return -1;
    return dw_1.selectClickedRow(row) ? 1 : 0;
}

qint32 w_regquery::dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo)
{
    if (dw_1.doubleclicked(xpos, ypos, row, dwo) < 0)
        return -1;
    // Rows count from 1, so a double-click that hits no row has no record to open.
    if (row <= 0)
        return 0;
    openRegistration(dw_1.getItemString(row, m_family.keyColumn));
    return 0;
}

void w_regquery::openRegistration(const QString &key)
{
    host::w_main *frame = host::w_main::current();
    if (!frame)
        return;
    // Has to be read before openSheet(), after which the sheet exists either way. A new window
    // takes the key from its open parameter; one that was already open is given it through wf_jsxx
    // instead.
    const bool wasOpen = frame->sheet(m_family.registrationWindow) != nullptr;
    if (frame->openSheet(m_family.registrationWindow, rt::OpenParm(key), host::gi_ckcdxh) != 1)
        return;
    if (wasOpen) {
        if (rt::Window *w = frame->sheet(m_family.registrationWindow))
            w->trigger(QStringLiteral("wf_jsxx"), key, QString());
    }
}

bool w_regquery::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Resize)
        placeGrid();
    // The resize is passed on rather than consumed, so the base class still sees it.
    return host::w_base::eventFilter(watched, event);
}

// The strip spans the window and the grid fills what is below it.
void w_regquery::placeGrid()
{
    host::placeStripAndGrid(*widget(), gb_1, dw_1, kStripHeight, 2700);
}

} // namespace regqueries
