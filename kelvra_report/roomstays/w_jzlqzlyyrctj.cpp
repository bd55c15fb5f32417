/*
 * Runs the window that counts room leaves by the reason for staying over a period given to the
 * second. The constructor places the controls and wires the buttons; open then presets the dates
 * from the server, connects the grid and sets its title. A retrieve turns the four fields into a
 * begin and an end, lets them pass a series of checks, and only then changes the period line and
 * the rows. Saving and printing work on the same grid, so they take what the last retrieve left
 * there.
 */
#include "kelvra_report/roomstays/w_jzlqzlyyrctj.h"

#include "kelvra_report/roomstays/reportgrid.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"

namespace roomstays {

namespace {

const rt::WindowClass<w_jzlqzlyyrctj> registered(QStringLiteral("w_jzlqzlyyrctj"));

} // namespace

w_jzlqzlyyrctj::w_jzlqzlyyrctj()
    : w_stayreport(QStringLiteral("急诊离抢滞留原因人次统计"), 1900)
{
    declareClass(QStringLiteral("w_jzlqzlyyrctj"));
    event(QStringLiteral("open"), &w_jzlqzlyyrctj::open);
    createControls();
}

w_jzlqzlyyrctj::~w_jzlqzlyyrctj() = default;

void w_jzlqzlyyrctj::createControls()
{
    cb_save.setTag(QStringLiteral("pic\\ico\\save.ico&保存急诊离抢滞留原因人次统计信息"));
    host::place(cb_save, QStringLiteral("cb_save"), 1400, kButtonY, 150, kButtonHeight);
    addControl(cb_save);
    gb_1.setFont(QStringLiteral("宋体"), 9);
    // The frame ends 8 units above the grid, whose top is at kStripHeight.
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    addControl(gb_1);
    cb_js.setText(QStringLiteral("检索(&J)"));
    cb_js.setTag(QStringLiteral("pic\\ico\\find.ico&按日期检索急诊离抢滞留原因人次统计信息"));
    host::place(cb_js, QStringLiteral("cb_js"), 1080, kButtonY, 290, kButtonHeight);
    addControl(cb_js);
    cb_print.setTag(QStringLiteral("pic\\ico\\print.ico&打印急诊离抢滞留原因人次统计信息"));
    host::place(cb_print, QStringLiteral("cb_print"), 1560, kButtonY, 150, kButtonHeight);
    addControl(cb_print);
    cb_exit.setTag(QStringLiteral("pic\\ico\\exit.ico&退出急诊离抢滞留原因人次统计"));
    host::place(cb_exit, QStringLiteral("cb_exit"), 1720, kButtonY, 150, kButtonHeight);
    addControl(cb_exit);
    dw_1.setDataObject(QStringLiteral("d_jzlqzlyyrctj"));
    dw_1.setTag(QStringLiteral("NOZOOM"));
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight, 3000, 1200);
    addControl(dw_1);
    uo_1.move(30, 34);
    addControl(uo_1);
    // Comes last, so that the wiring and layOut find the controls named, placed and added.
    wireScripts();
}

void w_jzlqzlyyrctj::wireScripts()
{
    wireButton(cb_js, [this] { cb_js_clicked(); });
    wireButton(cb_save, [this] { cb_save_clicked(); });
    wireButton(cb_print, [this] { cb_print_clicked(); });
    wireExit(cb_exit);
    wireRowSelection(dw_1, false);
    layOut(gb_1, dw_1);
}

void w_jzlqzlyyrctj::open()
{
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // If the server gives no time, the first field keeps the text it has. The second copies the
    // first either way, so the window opens on a single day.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + title());
    // Columns are numbered from 1. The count comes from the data object, which createControls has
    // set by now, so a design with more columns needs no change here.
    const int li_count = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong();
    for (int i = 1; i <= li_count; ++i)
        dw_1.setProperty(dw_1.columnName(i) + QStringLiteral(".Pointer"),
                         dw::Property{QStringLiteral("pic\\cur\\hand.cur"), {}});
    placeGrid();
}

void w_jzlqzlyyrctj::cb_js_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    QDateTime ldt_sysdate;
    // Read anew for each retrieve, and used only for the text of the period line; the length of
    // the period is measured separately by serverDaySpan.
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    const QDateTime ldt_begintime = inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1);
    const QDateTime ldt_endtime = inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2);
    // A field that holds no date or time gives no period: refused, rather
    // than retrieved as no leaves.
    if (!ldt_begintime.isValid() || !ldt_endtime.isValid()) {
        error(uo_1.of_checkfields());
        return;
    }
    // Equal times are refused too: 08:00:00 to 08:00:00 on one day would be an empty period.
    if (ldt_begintime >= ldt_endtime) {
        error(QStringLiteral("终止日期必须大于起始日期！"));
        return;
    }
    // The span runs to the server time when the end lies later, so on 2024-03-01 a period from
    // 2024-01-01 to the end of the year measures 60 days, not 365.
    const std::optional<qint32> ll_day = serverDaySpan(ldt_begintime, ldt_endtime);
    if (!ll_day) {
        error(QStringLiteral("\r\n无法从服务器取得统计时间跨度，请稍后重试！"));
        return;
    }
    // The fraction is already dropped, so 366 days and some hours still pass and 367 is the first
    // span refused.
    if (*ll_day > 366) {
        error(QStringLiteral("统计时间跨度不能超过一年！"));
        return;
    }
    // Only a retrieve that goes ahead rewrites the period line: refused, the
    // rows on screen keep the line that describes them.
    QString line = QStringLiteral("统计条件：按离抢时间为") + uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text()
                   + QStringLiteral("至");
    // An end already past is shown as typed. Otherwise the line stops at the server time: at
    // 10:30:00 an end of 23:59:59 the same day reads 10:30:00, since later leaves cannot have been
    // counted yet.
    if (ldt_sysdate.isValid() && ldt_endtime < ldt_sysdate)
        line += uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text();
    else
        line += ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    dw_1.setObjectText(QStringLiteral("st_tjrq"), line + QStringLiteral("的时间段统计"));
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    // From here the steps belong in pairs: a return put in between would leave the grid without
    // redraw and the waiting box open.
    dw_1.setRedraw(false);
    dw_1.retrieve({rt::Value(ldt_begintime), rt::Value(ldt_endtime)});
    dw_1.setRedraw(true);
    inv_function.delbox();
}

void w_jzlqzlyyrctj::cb_save_clicked()
{
    exportGrid(dw_1);
}

void w_jzlqzlyyrctj::cb_print_clicked()
{
    printGrid(dw_1);
}

} // namespace roomstays
