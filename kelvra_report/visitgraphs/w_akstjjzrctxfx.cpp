/*
 * Runs the window that graphs one department's triage visits, as a trend or spread over the days
 * of the week. Both retrieves end in retrieveGraph with the same four arguments and a title joined
 * from the department's name, heading() and the period. They share the data object dw_1 holds: it
 * decides what is counted and how heading() words it, so switchGraph changes it first and then
 * runs the period retrieve. A step that refuses in either retrieve returns before retrieveGraph,
 * which keeps the graph and its title as they were.
 */
#include "kelvra_report/visitgraphs/w_akstjjzrctxfx.h"

#include "kelvra_report/visitgraphs/graphsteps.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/administratorlock.h"

namespace visitgraphs {

namespace {

const rt::WindowClass<w_akstjjzrctxfx> registered(QStringLiteral("w_akstjjzrctxfx"));

const QString kTrend = QStringLiteral("d_akstjjzrctxfx");
const QString kWeekdays = QStringLiteral("d_aksaxqfbtjjzrctxfx");

} // namespace

w_akstjjzrctxfx::w_akstjjzrctxfx()
    : w_visitgraph(QStringLiteral("按科室统计急诊人次图形分析"), 2850)
{
    declareClass(QStringLiteral("w_akstjjzrctxfx"));
    createControls();
    event(QStringLiteral("open"), &w_akstjjzrctxfx::open);
    host::scriptClick(cb_print, [this] { cb_print_clicked(); });
    // Columns and pie draw the same data object and differ in the graph type, 7 against 13; the
    // trend has its own object with type 12.
    host::scriptClick(cb_column, [this] { switchGraph(kWeekdays, 7); });
    host::scriptClick(cb_zsfx, [this] { switchGraph(kTrend, 12); });
    host::scriptClick(cb_pie, [this] { switchGraph(kWeekdays, 13); });
}

// The design table: places and texts, then the controls in creation order.
void w_akstjjzrctxfx::createControls()
{
    placeStrip(1650, 2250);
    cb_js.setTag(QStringLiteral("pic\\ico\\find.ico&按日期检索按科室统计急诊人次图形分析"));
    cb_zdyjs.setTag(QStringLiteral("pic\\ico\\find.ico&自定义检索按科室统计急诊人次图形分析"));
    cb_print.setTag(QStringLiteral("pic\\ico\\print.ico&打印按科室统计急诊人次图形分析"));
    cb_exit.setTag(QStringLiteral("pic\\ico\\exit.ico&退出按科室统计急诊人次图形分析"));
    dw_3.setDataObject(QStringLiteral("d_jzyjbrdjcx"));
    host::place(dw_3, QStringLiteral("dw_3"), 0, kStripHeight, 1200, 600);
    cb_column.setText(QStringLiteral("按星期分布柱形图(&Z)"));
    cb_column.setTag(QStringLiteral("pic\\ico\\column.ico&急诊人次按星期分布柱形图图形分析"));
    // The three switch buttons share one row with gaps of 10: this one ends at 10 + 640 = 650 and
    // cb_zsfx starts at 660, which ends at 1080 before cb_pie at 1090. A wider button moves those
    // to its right.
    host::place(cb_column, QStringLiteral("cb_column"), 10, kStripHeight, 640, kTypeButtonsHeight);
    cb_zsfx.setText(QStringLiteral("走势分析(&B)"));
    cb_zsfx.setTag(QStringLiteral("pic\\ico\\pie.ico&急诊人次走势图分析"));
    host::place(cb_zsfx, QStringLiteral("cb_zsfx"), 660, kStripHeight, 420, kTypeButtonsHeight);
    dw_2.setDataObject(QStringLiteral("d_customselect"));
    host::place(dw_2, QStringLiteral("dw_2"), 1040, 64, 600, 112);
    cb_pie.setText(QStringLiteral("按星期分布饼形图(&Z)"));
    cb_pie.setTag(QStringLiteral("pic\\ico\\pie.ico&急诊人次按星期分布饼形图图形分析"));
    host::place(cb_pie, QStringLiteral("cb_pie"), 1090, kStripHeight, 640, kTypeButtonsHeight);
    dw_1.setDataObject(kTrend);
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_jtb, &dw_3, &cb_zdyjs, &cb_js, &cb_print, &cb_exit,
                                                                 &uo_1, &cb_column, &cb_zsfx, &dw_2, &gb_1, &cb_pie,
                                                                 &dw_1})
        addControl(*c);
}

void w_akstjjzrctxfx::open()
{
    openPeriod();
    dw_2.of_settransobject(host::sqlca);
    // Stays empty when the picker has no child list or the list retrieves no row. The picker then
    // gets a null, and chosenDepartment() refuses until the user picks a department.
    QString ls_ksdm;
    if (dw::DataWindow *child = dw_2.getChild(QStringLiteral("select"))) {
        child->setTransObject(&host::sqlca);
        if (child->retrieve() > 0)
            ls_ksdm = child->getItemString(1, QStringLiteral("ksdm"));
    }
    dw_2.insertRow(0);
    dw_2.setItem(1, QStringLiteral("select"), ls_ksdm.isEmpty() ? rt::Value() : rt::Value(ls_ksdm));
    dw_3.setVisible(false);
}

std::optional<std::pair<QString, QString>> w_akstjjzrctxfx::chosenDepartment()
{
    const QString ls_ksdm = dw_2.getItemString(1, QStringLiteral("select"));
    if (ls_ksdm.isEmpty()) {
        host::msg(QStringLiteral("提示"), QStringLiteral("\r\n请选择科室要统计的科室名称！"), 1, 1, 1);
        return std::nullopt;
    }
    return std::make_pair(ls_ksdm, dw_2.lookupDisplay(dw_2.columnNumber(QStringLiteral("select")), 1));
}

QString w_akstjjzrctxfx::heading() const
{
    return dw_1.dataObject() == kWeekdays ? QStringLiteral("按星期分布统计急诊人次图形分析\r\n按预检时间为")
                                          : QStringLiteral("急诊人次走势分析\r\n按预检时间为");
}

void w_akstjjzrctxfx::cb_js_clicked()
{
    // Used for the title alone: the query is bound to the typed end. With an end of 2024-06-30
    // 23:59:59 typed at 2024-03-01 10:30:00, the title stops at the latter.
    const QDateTime ldt_sysdate = serverTime();
    const auto department = chosenDepartment();
    if (!department)
        return;
    const Period period = typedPeriod(uo_1);
    if (!periodAccepted(uo_1, period))
        return;
    // A condition on the computed triage grade names the grade mode, bound
    // as the triage query binds it.
    retrieveGraph({rt::Value(period.begin), rt::Value(period.end), rt::Value(department->first),
                   rt::Value(host::gi_yjfjms)},
                  department->second + heading() + periodText(uo_1, period.end, ldt_sysdate)
                      + QStringLiteral("的时间段统计"));
}

// The condition serves this one retrieve: the select goes back right after
// it, so the period retrieve and the switches never see it.
void w_akstjjzrctxfx::cb_zdyjs_clicked()
{
    // The lock comes before the department check, so a user who leaves it sees no message about a
    // missing department.
    if (!zivuz::administratorLockPassed())
        return;
    const auto department = chosenDepartment();
    if (!department)
        return;
    const Period period = typedPeriod(uo_1);
    const std::optional<Condition> condition = zivuz::askFilterCondition(*this, dw_3);
    if (!condition)
        return;
    const QString ls_oldselect = dw_1.getSQLSelect();
    // A condition that cannot be spliced, or a select that dw_1 rejects, ends the retrieve here
    // with the old graph and title still showing.
    const std::optional<QString> ls_select = splicedSelect(ls_oldselect, condition->condition);
    if (!ls_select || dw_1.setSQLSelect(*ls_select) != 1)
        return;
    dw_1.of_settransobject(host::sqlca);
    retrieveGraph({rt::Value(period.begin), rt::Value(period.end), rt::Value(department->first),
                   rt::Value(host::gi_yjfjms)},
                  department->second + heading() + typedPeriodText(uo_1)
                      + QStringLiteral("的时间段统计\r\n附加统计条件：") + condition->readable);
    dw_1.setSQLSelect(ls_oldselect);
}

void w_akstjjzrctxfx::switchGraph(const QString &dataObject, int graphType)
{
    // Redraw stays off until the retrieve is done, so the emptied graph is not painted in between.
    // A return added before the last line would leave it off.
    dw_1.setRedraw(false);
    dw_1.setDataObject(dataObject);
    dw_1.of_settransobject(host::sqlca);
    setGraphType(dw_1, graphType);
    // Runs the same checks as a click on cb_js. If they refuse, the new object stays, without rows
    // and with its designed title.
    cb_js.triggerEvent(QStringLiteral("clicked"));
    dw_1.setRedraw(true);
}

void w_akstjjzrctxfx::cb_print_clicked()
{
    // The focus goes to dw_1 first so that idw_active() finds it; a null there prints nothing.
    dw_1.setFocus();
    if (host::u_qbv_dw *active = idw_active())
        active->kfx_print();
}

} // namespace visitgraphs
