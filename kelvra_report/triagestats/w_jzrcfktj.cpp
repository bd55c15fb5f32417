/*
 * Runs the window for triage visits per department and day, in two layouts that cbx_1 switches.
 * Both retrieve buttons read and check the period, choose a select and end in retrieveFor(), which
 * hands the titles, the select and the binds to the base window. is_oldselect must match the
 * layout shown, so it is read when the window opens and again after each switch.
 */
#include "kelvra_report/triagestats/w_jzrcfktj.h"

#include "kelvra_report/triagestats/visitcounts.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"

namespace triagestats {

namespace {
// Constructed at program start, so that the window can be opened by its class name.
const rt::WindowClass<w_jzrcfktj> registered(QStringLiteral("w_jzrcfktj"));
}

w_jzrcfktj::w_jzrcfktj()
    : w_statwindow(StatsFamily::visits())
{
    declareClass(QStringLiteral("w_jzrcfktj"));
    cbx_1.setObjectName(QStringLiteral("cbx_1"));
    cbx_1.setText(QStringLiteral("人数分析"));
    cbx_1.setGeometry(1040, 90, 300, 72);
    uo_1.move(30, 34);
    createControls({&cbx_1, &cb_zdyjs, &dw_2, &cb_save, &cb_js, &cb_exit, &uo_1, &cb_print, &gb_1, &dw_1}, 1400);
    cbx_1.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cbx_1_clicked();
        return rt::Value();
    });
    cb_zdyjs.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_zdyjs.clicked();
        cb_zdyjs_clicked();
        return rt::Value();
    });
    event(QStringLiteral("open"), &w_jzrcfktj::open);
}

void w_jzrcfktj::open()
{
    openFrame(uo_1.em_1, uo_1.em_2);
    is_oldselect = dw_1.getSQLSelect();
}

void w_jzrcfktj::cb_js_clicked()
{
    const host::n_tpn_publicfunction inv_function;
    std::optional<Period> period =
        readPeriod(inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
                   inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2), uo_1.of_checkfields());
    // Returning here leaves the last report and its lines on screen as they were.
    if (!period || !measurePeriod(*period))
        return;
    // The head-count layout passes no select of its own here and so runs the one from its design.
    retrieveFor(*period, showsVisits() ? visitCountsSelect(std::nullopt) : std::nullopt, QString());
}

// The period is checked once the condition is there, as by period.
void w_jzrcfktj::cb_zdyjs_clicked()
{
    // A cancelled dialog ends the retrieve before the period is looked at, so a wrong period gives
    // no message then.
    const std::optional<FilterAnswer> answer = askCondition();
    if (!answer)
        return;
    const host::n_tpn_publicfunction inv_function;
    std::optional<Period> period =
        readPeriod(inv_function.uf_stringtodatetime(uo_1.em_1.text(), uo_1.em_3.text(), 1),
                   inv_function.uf_stringtodatetime(uo_1.em_2.text(), uo_1.em_4.text(), 2), uo_1.of_checkfields());
    if (!period || !measurePeriod(*period))
        return;
    // The condition goes into is_oldselect and not into the grid's current select, which may still
    // carry the condition of an earlier retrieve.
    const std::optional<QString> ls_select =
        showsVisits() ? visitCountsSelect(answer->condition) : zivuz::spliceCondition(is_oldselect, answer->condition);
    // No select means the condition could not be kept inside its brackets. The user is told, and
    // the report on screen stays.
    if (!ls_select) {
        refuseCondition();
        return;
    }
    retrieveFor(*period, ls_select, answer->readable);
}

// The condition on the computed triage grade names the grade mode, which is
// bound as the triage query binds it.
void w_jzrcfktj::retrieveFor(const Period &period, const std::optional<QString> &select, const QString &addition)
{
    retrieveReport({reportTitle(family().title),
                    periodLine(period, uo_1.em_1.text() + QLatin1Char(' ') + uo_1.em_3.text(),
                               uo_1.em_2.text() + QLatin1Char(' ') + uo_1.em_4.text()),
                    std::nullopt,
                    addition,
                    select,
                    {rt::Value(period.begin), rt::Value(period.end), rt::Value(host::gi_yjfjms)},
                    {}});
}

// The visit layout's design select pairs every registration with every
// department; the report runs the same rows counted first.
bool w_jzrcfktj::showsVisits() const
{
    // Asks the grid and not the check box, so the answer follows the layout that is really loaded.
    return dw_1.dataObject() == QLatin1String("d_jzrcfktj");
}

void w_jzrcfktj::cbx_1_clicked()
{
    // Redrawing is off during the swap, so the user does not see it half done. The select is read
    // last, because before setDataObject() it would still be that of the other layout.
    dw_1.setRedraw(false);
    dw_1.setDataObject(cbx_1.checked() ? QStringLiteral("d_jzrcfktj2") : QStringLiteral("d_jzrcfktj"));
    dw_1.setRedraw(true);
    forgetReport();
    is_oldselect = dw_1.getSQLSelect();
}

} // namespace triagestats
