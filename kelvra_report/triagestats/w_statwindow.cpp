/*
 * Carries a statistics window from its layout to a finished, exported or printed report. A
 * retrieve reads the period, measures it and passes a Report to retrieveReport, whose helper load
 * rebuilds the grid from its design and fetches the rows. The last report that loaded is kept in
 * m_shown, so that a failed retrieve can run it again. Derived windows supply the period retrieve
 * and call createControls before openFrame, since the latter works on controls that must already
 * have their data objects.
 */
#include "kelvra_report/triagestats/w_statwindow.h"

#include "platform/host/globals.h"
#include "platform/host/functions/msg.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/host/functions/uf_save_dw_as_excel.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/files.h"
#include "platform/runtime/message.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/conditions/filteranswer.h"
#include "zivuz/signin/administratorlock.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace triagestats {

namespace {

// The grid starts where the strip ends. The buttons take 56 to 184 of its 236 units, and the group
// box stops 8 units short of the grid.
constexpr int kStripHeight = 236;
constexpr int kButtonY = 56;
constexpr int kButtonHeight = 128;

void refuse(const QString &text)
{
    host::msg(QStringLiteral("错误"), text, 1, 1, 1);
}

} // namespace

// The family is held by reference and must outlive the window. Nothing is laid out or wired here;
// that waits for createControls.
w_statwindow::w_statwindow(const StatsFamily &family)
    : m_family(family)
{
    declareClass(QStringLiteral("w_statwindow"));
    setTitle(family.title);
    resize(3000, 2000);
    setWindowState(rt::WindowState::Maximized);
}

w_statwindow::~w_statwindow() = default;

// x moves along the strip as buttons are placed. Starting at 100 with a carrier, the buttons stand
// at 100, 400, 700, 860 and 1020; without one the custom button's place closes up and saving
// starts at 400.
void w_statwindow::createControls(std::initializer_list<rt::Control *> order, int x)
{
    cb_js.setText(QStringLiteral("检索(&J)"));
    cb_js.setTag(m_family.tagJs);
    cb_js.setGeometry(x, kButtonY, 290, kButtonHeight);
    x += 300;
    // A family without a carrier has no columns to offer the filter dialog, so neither the custom
    // button nor dw_2 is set up.
    if (!m_family.carrier.isEmpty()) {
        cb_zdyjs.setText(QStringLiteral("自定义"));
        cb_zdyjs.setTag(m_family.tagZdyjs);
        cb_zdyjs.setGeometry(x, kButtonY, 290, kButtonHeight);
        x += 300;
        dw_2.setObjectName(QStringLiteral("dw_2"));
        dw_2.setDataObject(m_family.carrier);
        dw_2.setGeometry(0, kStripHeight, 10, 10);
    }
    cb_save.setTag(m_family.tagSave);
    cb_save.setGeometry(x, kButtonY, 150, kButtonHeight);
    cb_print.setTag(m_family.tagPrint);
    cb_print.setGeometry(x + 160, kButtonY, 150, kButtonHeight);
    cb_exit.setTag(m_family.tagExit);
    cb_exit.setCancel(m_family.exitIsCancel);
    cb_exit.setGeometry(x + 320, kButtonY, 150, kButtonHeight);
    gb_1.setGeometry(0, 0, 3000, kStripHeight - 8);
    dw_1.setObjectName(QStringLiteral("dw_1"));
    dw_1.setTag(QStringLiteral("NOZOOM"));
    dw_1.setDataObject(m_family.dataObject);
    dw_1.setGeometry(0, kStripHeight, 3000, 1200);
    for (rt::Control *control : order)
        addControl(*control);
    // The frame is drawn behind the controls it frames, also those made before it.
    gb_1.widget()->lower();
    wireScripts();
    // Lets eventFilter see the window's resize events, without which the grid would keep its first
    // size.
    widget()->installEventFilter(this);
}

// Each button script runs the button's own clicked first and the window's handler after it.
// cb_js_clicked is virtual, so the derived window's retrieve runs. cb_zdyjs gets no script here.
void w_statwindow::wireScripts()
{
    cb_js.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_js.clicked();
        cb_js_clicked();
        return rt::Value();
    });
    cb_save.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_save.clicked();
        cb_save_clicked();
        return rt::Value();
    });
    cb_print.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_print.clicked();
        cb_print_clicked();
        return rt::Value();
    });
    cb_exit.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_exit.clicked();
        close();
        return rt::Value();
    });
    dw_1.setScript(QStringLiteral("rowfocuschanged"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_rowfocuschanged(a.value(0).toLong()));
    });
    dw_1.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_clicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(),
                                      a.value(3).toString()));
    });
}

void w_statwindow::openFrame(rt::EditMask &begin, rt::EditMask &end)
{
    QDateTime ldt_sysdate;
    // The return code is not looked at; whether ldt_sysdate came back valid decides.
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without the server's time the fields keep the client's today; a
    // retrieve then refuses until the server answers.
    if (ldt_sysdate.isValid())
        begin.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    // Copied from the begin field rather than from the server's answer, so both dates agree in
    // either case.
    end.setText(begin.text());
    gb_1.setBackColor(backColor());
    dw_2.setVisible(false);
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), reportTitle(m_family.title));
    placeGrid();
}

// Checks run from the server time through the fields to their order, and the first failure is the
// only one reported. Equal begin and end are refused too, so a single day needs an end such as
// 23:59:59. The days member stays 0 until measurePeriod fills it.
std::optional<w_statwindow::Period> w_statwindow::readPeriod(const QDateTime &begin, const QDateTime &end,
                                                              const QString &fieldsError) const
{
    Period p;
    if (host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&p.sysdate}) != 0
        || !p.sysdate.isValid()) {
        refuse(QStringLiteral("\r\n无法读取服务器时间，不能统计！"));
        return std::nullopt;
    }
    if (!fieldsError.isEmpty() || !begin.isValid() || !end.isValid()) {
        refuse(fieldsError.isEmpty() ? QStringLiteral("\r\n统计日期不完整，不能统计！") : fieldsError);
        return std::nullopt;
    }
    if (begin >= end) {
        refuse(QStringLiteral("终止日期必须大于起始日期！"));
        return std::nullopt;
    }
    p.begin = begin;
    p.end = end;
    return p;
}

// The DECODE takes the end when it is past and the server time otherwise, so days still to come do
// not count towards the limit. From 2024-02-01 00:00:00 to a past 2024-02-29 23:59:59 the server
// gives just under 29, which is cut to 28.
bool w_statwindow::measurePeriod(Period &period) const
{
    rt::Value days;
    if (host::sqlca.selectInto(QStringLiteral("SELECT DECODE(SIGN(sysdate - :ldt_endtime), 1, :ldt_endtime, sysdate)"
                                              " - :ldt_begintime INTO :ll_day FROM dual"),
                               {&days}, {period.end, period.begin})
            != 0
        || days.isNull()) {
        refuse(QStringLiteral("\r\n无法计算统计时间跨度，不能统计！"));
        return false;
    }
    // The server counts days with a fraction; a period of past days, which
    // ends at 23:59:59, counts the days from its begin to its end.
    const double counted = std::trunc(days.toDouble());
    // Compared after the fraction is dropped: 366.99 days still pass and 367 are refused.
    if (counted > 366) {
        refuse(QStringLiteral("统计时间跨度不能超过一年！"));
        return false;
    }
    period.days = qint32(counted);
    return true;
}

// Cancelling returns nothing without a message, while an empty or unusable condition is reported.
// Callers stop in both cases and need no message of their own.
std::optional<w_statwindow::FilterAnswer> w_statwindow::askCondition()
{
    std::optional<FilterAnswer> answer = zivuz::askFilterCondition(*this, dw_2);
    if (!answer)
        return std::nullopt;
    if (answer->condition.isEmpty() || !zivuz::isSelfContained(answer->condition)) {
        refuseCondition();
        return std::nullopt;
    }
    return answer;
}

void w_statwindow::refuseCondition()
{
    refuse(QStringLiteral("\r\n统计条件有误，不能统计！"));
}

QString w_statwindow::reportTitle(const QString &title) const
{
    return host::gnv_app.is_user + title;
}

QString w_statwindow::periodLine(const Period &period, const QString &beginText, const QString &endText) const
{
    // An end equal to the server time already counts as not past. With an end of 2024-02-29
    // 23:59:59 and a server time of 2024-02-10 09:30:00, the line ends at the latter.
    const QString end = period.end < period.sysdate
                            ? endText
                            : period.sysdate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return m_family.periodLine + beginText + QStringLiteral("至") + end + QStringLiteral("的时间段统计");
}

// Every path out must close the wait box and turn redrawing on again. The result is false even
// when the earlier report was put back, since the one asked for is not on screen.
bool w_statwindow::retrieveReport(const Report &report)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    dw_1.setRedraw(false);
    Report shown = report;
    // Stored with the report because load sets the object by name, also when the report is put
    // back later.
    shown.dataObject = dw_1.dataObject();
    if (load(shown)) {
        m_shown = shown;
        dw_1.setRedraw(true);
        inv_function.delbox();
        return true;
    }
    // The code, text and select are collected before the rollback and the reload, which work on
    // the same transaction and grid and may replace them.
    host::n_tpn_dberrorattrib record;
    record.il_sqldbcode = qint32(host::sqlca.sqlDbCode());
    record.is_sqlerrtext = host::sqlca.sqlErrText();
    record.is_sqlsyntax = dw_1.getSQLSelect();
    record.is_errormsg = QStringLiteral("数据查询不成功！");
    host::sqlca.of_rollback();
    inv_function.delbox();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&record));
    // The report that was on screen comes back with the lines that
    // describe it; before any report the grid shows its design.
    if (!m_shown || !load(*m_shown)) {
        // Reached when there is no earlier report or when it failed to load as well. Setting the
        // object again drops the lines of the failed attempt, and the title with them, so the
        // title is written anew.
        m_shown.reset();
        dw_1.setDataObject(shown.dataObject);
        dw_1.setObjectText(QStringLiteral("st_title"), reportTitle(m_family.title));
    }
    dw_1.setRedraw(true);
    return false;
}

void w_statwindow::forgetReport()
{
    m_shown.reset();
}

// Setting the object first returns texts and select to their design, so nothing from the last
// retrieve piles up. The other steps need that order: whatever was set before it would be lost.
bool w_statwindow::load(const Report &report)
{
    dw_1.setDataObject(report.dataObject);
    const int columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int n = 1; n <= columns; ++n)
        dw_1.setProperty(dw_1.columnName(n) + QStringLiteral(".Pointer"),
                         dw::Property{QStringLiteral("pic\\cur\\hand.cur"), {}});
    dw_1.setObjectText(QStringLiteral("st_title"), report.title);
    dw_1.setObjectText(QStringLiteral("st_tjrq"), report.period);
    if (report.condition)
        dw_1.setObjectText(QStringLiteral("st_tjtj"), *report.condition);
    // Appends to the text now in place, either the condition just written or the design text.
    if (!report.addition.isEmpty())
        dw_1.setObjectText(QStringLiteral("st_tjtj"), dw_1.describe(QStringLiteral("st_tjtj.Text"))
                                                          + QStringLiteral("\r\n") + report.addition);
    // A select the grid does not accept ends the load before any retrieve, and retrieveReport
    // treats it like a database error.
    if (report.select && dw_1.setSQLSelect(*report.select) != 1)
        return false;
    // A DataWindow loses its transaction when its object changes, so it is bound again on each
    // load.
    dw_1.setTransObject(&host::sqlca);
    // Zero rows are a valid report; only a negative result is a failure.
    return dw_1.retrieve(report.arguments) >= 0;
}

void w_statwindow::cb_save_clicked()
{
    if (!zivuz::administratorLockPassed())
        return;
    // Processing 4 is a crosstab. It is exported by the active grid's own method, so dw_1 takes
    // the focus before idw_active is asked.
    if (dw_1.describe(QStringLiteral("DataWindow.Processing")) == QLatin1String("4")) {
        dw_1.setFocus();
        if (host::u_qbv_dw *active = idw_active())
            active->kfx_saveasascii();
    } else {
        host::uf_save_dw_as_excel(dw_1);
    }
    // The file dialog may have made another folder current.
    rt::changeDirectory(host::gnv_app.is_apppath);
}

void w_statwindow::cb_print_clicked()
{
    if (dw_1.kfx_printersetup() == 1)
        dw_1.kfx_print();
}

qint32 w_statwindow::dw_1_rowfocuschanged(qint32 currentrow)
{
    // A negative result from the grid's own handler stops here, before the selection is touched.
    if (dw_1.rowfocuschanged(currentrow) < 0)
        return -1;
    dw_1.selectCurrentRow(currentrow);
    return 0;
}

qint32 w_statwindow::dw_1_clicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo)
{
    if (dw_1.clicked(xpos, ypos, row, dwo) < 0)
        return -1;
    return dw_1.selectClickedRow(row) ? 1 : 0;
}

bool w_statwindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Resize)
        placeGrid();
    // The resize is passed on as well, so the base window still handles it.
    return host::w_base::eventFilter(watched, event);
}

// The strip spans the window and the grid fills what is below it.
void w_statwindow::placeGrid()
{
    host::placeStripAndGrid(*widget(), gb_1, dw_1, kStripHeight, 2700);
}

} // namespace triagestats
