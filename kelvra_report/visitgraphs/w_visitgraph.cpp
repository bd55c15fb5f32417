/*
 * Gives the visit graph windows their common strip, opening period, retrieve and layout. The
 * constructor connects the shared buttons, and the two retrieve buttons lead to handlers that the
 * derived window supplies. That window calls placeStrip while it is being built, openPeriod when
 * it opens and retrieveGraph for each retrieve. From placeStrip on, every resize of the widget
 * lays the strip and graph out again.
 */
#include "kelvra_report/visitgraphs/w_visitgraph.h"

#include "kelvra_report/visitgraphs/graphsteps.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"

#include <QEvent>
#include <QWidget>

namespace visitgraphs {

w_visitgraph::w_visitgraph(const QString &title, int stripMinWidth)
    : m_stripMinWidth(stripMinWidth)
{
    declareClass(QStringLiteral("w_visitgraph"));
    setTitle(title);
    // Opened maximised; restored, the window shows its strip of buttons whole.
    resize(3000, 2000);
    setWindowState(rt::WindowState::Maximized);
    // The virtual handler is looked up at the click, when the derived window is complete, not
    // here, where it is not yet built.
    host::scriptClick(cb_js, [this] { cb_js_clicked(); });
    host::scriptClick(cb_zdyjs, [this] { cb_zdyjs_clicked(); });
    host::scriptClick(cb_jtb, [this] { cb_jtb_clicked(); });
    host::scriptClick(cb_exit, [this] { close(); });
    dw_1.setScript(QStringLiteral("doubleclicked"), [this](const rt::ValueList &a) {
        return rt::Value(dw_1_doubleclicked(a.value(0).toLong(), a.value(1).toLong(), a.value(2).toLong(),
                                            a.value(3).toString()));
    });
}

void w_visitgraph::placeStrip(int cbJsX, int cbJtbX)
{
    uo_1.move(30, 34);
    gb_1.setFont(QStringLiteral("宋体"), 9);
    host::place(gb_1, QStringLiteral("gb_1"), 0, 0, 3000, kStripHeight - 8);
    cb_js.setText(QStringLiteral("检索(&J)"));
    host::place(cb_js, QStringLiteral("cb_js"), cbJsX, kButtonY, 290, kButtonHeight);
    host::place(cb_zdyjs, QStringLiteral("cb_zdyjs"), cbJsX + 300, kButtonY, 290, kButtonHeight);
    cb_jtb.setText(QStringLiteral("剪贴板"));
    cb_jtb.setTag(QStringLiteral("&将急诊人次比例图形分析图片保存到剪贴板中"));
    host::place(cb_jtb, QStringLiteral("cb_jtb"), cbJtbX, kButtonY, 240, kButtonHeight);
    host::place(cb_print, QStringLiteral("cb_print"), cbJtbX + 250, kButtonY, 150, kButtonHeight);
    cb_exit.setCancel(true);
    host::place(cb_exit, QStringLiteral("cb_exit"), cbJtbX + 410, kButtonY, 150, kButtonHeight);
    host::place(dw_1, QStringLiteral("dw_1"), 0, kStripHeight + kTypeButtonsHeight, 3000, 1200);
    // Without this filter a resize would not reach placeGraph, so a window that skips placeStrip
    // keeps its graph at a fixed size.
    widget()->installEventFilter(this);
}

void w_visitgraph::openPeriod()
{
    const QDateTime ldt_sysdate = serverTime();
    // Without the server's time the fields keep the client's today rather
    // than going blank.
    if (ldt_sysdate.isValid())
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
    // Copied from the first field, so both dates agree even when the server gave no time.
    uo_1.em_2.setText(uo_1.em_1.text());
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    placeGraph();
}

bool w_visitgraph::retrieveGraph(const std::vector<rt::Value> &arguments, const QString &title)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    dw_1.setRedraw(false);
    // Zero rows is a success and takes the new title; only a negative result is a failure.
    const bool retrieved = dw_1.retrieve(arguments) >= 0;
    if (retrieved)
        setGraphTitle(dw_1, title);
    // Runs on failure too, and nothing may return before it, or the graph would stay frozen and
    // the wait box open.
    dw_1.setRedraw(true);
    inv_function.delbox();
    return retrieved;
}

void w_visitgraph::cb_jtb_clicked()
{
    dw_1.clipboard(QStringLiteral("gr_1"));
}

qint32 w_visitgraph::dw_1_doubleclicked(qint32 xpos, qint32 ypos, qint32 row, const QString &dwo)
{
    // A negative result from the control's own handling ends the click before any details are
    // shown.
    if (dw_1.doubleclicked(xpos, ypos, row, dwo) < 0)
        return -1;
    showPointDetails(dw_1);
    return 0;
}

bool w_visitgraph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Resize)
        placeGraph();
    // The event is passed on even after the layout, so the resize still gets its normal handling.
    return host::w_base::eventFilter(watched, event);
}

// The strip spans the window and the graph fills what is below the
// graph-type buttons.
void w_visitgraph::placeGraph()
{
    // The graph starts at 236 + 120 = 356, right below the graph-type buttons.
    host::placeStripAndGrid(*widget(), gb_1, dw_1, kStripHeight + kTypeButtonsHeight, m_stripMinWidth);
}

} // namespace visitgraphs
