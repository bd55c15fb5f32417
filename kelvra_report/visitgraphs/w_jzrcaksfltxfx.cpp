/*
 * Counts the triage visits of a period per department and draws them as a column or pie graph.
 * Each retrieve goes through retrieveWith, which puts a select into dw_1 and binds the period and
 * the grade mode before the base class fetches and titles the graph. A period or custom retrieve
 * starts from is_oldselect and so drops earlier filters, while cb_1 starts from the select dw_1
 * now holds, so filters stack. open() has to run before any of these clicks, because it fills
 * is_oldselect.
 */
#include "kelvra_report/visitgraphs/w_jzrcaksfltxfx.h"

#include "platform/host/globals.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/signin/administratorlock.h"

namespace visitgraphs {

namespace {

const rt::WindowClass<w_jzrcaksfltxfx> registered(QStringLiteral("w_jzrcaksfltxfx"));

const QString kTitle = QStringLiteral("急诊人次按科室分类图形分析");
// Marks a title that already carries a condition. The texts appended by cb_1_clicked and
// cb_zdyjs_clicked must keep containing it, or a further filter would start a second heading line
// instead of joining with a dash.
const QString kConditionLine = QStringLiteral("附加统计条件");

} // namespace

w_jzrcaksfltxfx::w_jzrcaksfltxfx()
    : w_visitgraph(QStringLiteral("急诊人次按科室分流图形分析"), 2700)
{
    declareClass(QStringLiteral("w_jzrcaksfltxfx"));
    createControls();
    event(QStringLiteral("open"), &w_jzrcaksfltxfx::open);
    host::scriptClick(cb_1, [this] { cb_1_clicked(); });
    host::scriptClick(cb_print, [this] { cb_print_clicked(); });
    host::scriptClick(cb_column, [this] { setGraphType(dw_1, 7); });
    host::scriptClick(cb_pie, [this] { setGraphType(dw_1, 13); });
}

// The design table: places and texts, then the controls in creation order.
void w_jzrcaksfltxfx::createControls()
{
    placeStrip(1150, 2050);
    cb_js.setTag(QStringLiteral("pic\\ico\\find.ico&按日期检索急诊人次按科室分类图形分析"));
    cb_zdyjs.setText(QStringLiteral("自定义"));
    cb_zdyjs.setTag(QStringLiteral("pic\\ico\\find.ico&自定义检索急诊人次按科室分类图形分析"));
    cb_1.setText(QStringLiteral("过滤"));
    cb_1.setTag(QStringLiteral("pic\\ico\\filter.ico&过滤急诊人次按科室分类图形分析"));
    // Fits the gap the two strip positions leave: cb_zdyjs runs from 1450 to 1740, this button
    // from 1750 to 2040, and the clipboard button starts at 2050.
    host::place(cb_1, QStringLiteral("cb_1"), 1750, kButtonY, 290, kButtonHeight);
    cb_print.setTag(QStringLiteral("pic\\ico\\print.ico&打印急诊人次按科室分类图形分析"));
    cb_exit.setTag(QStringLiteral("pic\\ico\\exit.ico&退出急诊人次按科室分类图形分析"));
    dw_2.setDataObject(QStringLiteral("d_jzyjbrdjcx"));
    host::place(dw_2, QStringLiteral("dw_2"), 0, kStripHeight, 1200, 600);
    cb_column.setText(QStringLiteral("柱形图(&Z)"));
    cb_column.setTag(QStringLiteral("pic\\ico\\column.ico&柱形图图形分析"));
    host::place(cb_column, QStringLiteral("cb_column"), 10, kStripHeight, 330, kTypeButtonsHeight);
    cb_pie.setText(QStringLiteral("饼形图(&B)"));
    cb_pie.setTag(QStringLiteral("pic\\ico\\pie.ico&饼形图图形分析"));
    host::place(cb_pie, QStringLiteral("cb_pie"), 350, kStripHeight, 330, kTypeButtonsHeight);
    dw_1.setDataObject(QStringLiteral("d_jzrcaksfltxfx"));
    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_jtb, &cb_1, &dw_2, &cb_zdyjs, &cb_js, &cb_print,
                                                                 &cb_exit, &cb_column, &cb_pie, &uo_1, &gb_1, &dw_1})
        addControl(*c);
}

void w_jzrcaksfltxfx::open()
{
    openPeriod();
    setGraphType(dw_1, 7);
    dw_2.setVisible(false);
    // Taken before any filter can splice a condition in; read later, it would carry that condition
    // into every period retrieve.
    is_oldselect = dw_1.getSQLSelect();
}

bool w_jzrcaksfltxfx::retrieveWith(const QString &select, const Period &period, const QString &title)
{
    if (dw_1.setSQLSelect(select) != 1)
        return false;
    dw_1.of_settransobject(host::sqlca);
    // A condition on the computed triage grade names the grade mode, bound
    // as the triage query binds it.
    return retrieveGraph({rt::Value(period.begin), rt::Value(period.end), rt::Value(host::gi_yjfjms)}, title);
}

void w_jzrcaksfltxfx::cb_js_clicked()
{
    const QDateTime ldt_sysdate = serverTime();
    const Period period = typedPeriod(uo_1);
    if (!periodAccepted(uo_1, period))
        return;
    // The server time only affects the end named in the title; the retrieve itself is bound to the
    // period as typed.
    retrieveWith(is_oldselect, period,
                 kTitle + QStringLiteral("\r\n按预检时间为") + periodText(uo_1, period.end, ldt_sysdate)
                     + QStringLiteral("的时间段统计"));
}

void w_jzrcaksfltxfx::cb_1_clicked()
{
    if (!zivuz::administratorLockPassed())
        return;
    // The filter narrows the graph now shown: its period is not checked.
    const Period period = typedPeriod(uo_1);
    const QString ls_oldselect = dw_1.getSQLSelect();
    const std::optional<Condition> condition = zivuz::askFilterCondition(*this, dw_2);
    if (!condition)
        return;
    // Nothing has been written to dw_1 yet, so a refused condition leaves its select as it was.
    const std::optional<QString> ls_select = splicedSelect(ls_oldselect, condition->condition);
    if (!ls_select)
        return;
    QString ls_title = graphTitle(dw_1);
    // The first condition opens the heading line, and later ones join it: "附加统计条件：(A)" becomes
    // "附加统计条件：(A)-(B)".
    ls_title += ls_title.contains(kConditionLine) ? QStringLiteral("-") : QStringLiteral("\r\n附加统计条件：");
    if (!retrieveWith(*ls_select, period, ls_title + condition->readable))
        return;
    // No rows still counts as a successful retrieve, so the new title is already set when this
    // message appears.
    if (dw_1.rowCount() <= 0)
        wf_setmicrohelp(QStringLiteral("检索无记录！"));
}

void w_jzrcaksfltxfx::cb_zdyjs_clicked()
{
    if (!zivuz::administratorLockPassed())
        return;
    // Only the span is checked: an end before the begin retrieves nothing.
    const Period period = typedPeriod(uo_1);
    // Checked ahead of the dialog, so nobody composes a condition for a period that is then
    // refused.
    if (!spanAccepted(uo_1, period))
        return;
    const std::optional<Condition> condition = zivuz::askFilterCondition(*this, dw_2);
    if (!condition)
        return;
    const std::optional<QString> ls_select = splicedSelect(is_oldselect, condition->condition);
    if (!ls_select)
        return;
    retrieveWith(*ls_select, period,
                 kTitle + QStringLiteral("\r\n按预检时间为") + typedPeriodText(uo_1)
                     + QStringLiteral("的时间段统计\r\n附加统计条件：") + condition->readable);
}

void w_jzrcaksfltxfx::cb_print_clicked()
{
    if (dw_1.kfx_printersetup() != 1)
        return;
    dw_1.kfx_print();
}

} // namespace visitgraphs
