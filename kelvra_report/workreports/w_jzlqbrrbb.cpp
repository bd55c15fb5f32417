/*
 * Lists who was present in the rooms up to one moment of a day, and sorts, narrows and prints that
 * list. Both retrieve buttons and drillDown() end in retrieveList(), which reads the period from
 * uo_1 and hands select and bounds to load(). open() must run first: it keeps the designed select
 * in is_oldselect, onto which each condition is spliced, so conditions replace one another and
 * never add up. m_shown holds the select and bounds of the last retrieve that worked, from which a
 * failed one is undone.
 */
#include "kelvra_report/workreports/w_jzlqbrrbb.h"

#include "kelvra_report/regqueries/w_roomquery.h"
#include "kelvra_report/workreports/dayperiod.h"
#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/sql/sql.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/conditions/filteranswer.h"

namespace workreports {

namespace {

const rt::WindowClass<w_jzlqbrrbb> registered(QStringLiteral("w_jzlqbrrbb"));

// Matched letter for letter, its one space included; splicedSelect() treats a select without it as
// a single part.
const QString kUnion = QStringLiteral("UNION ALL");

} // namespace

w_jzlqbrrbb::w_jzlqbrrbb()
    : w_dayreport(QStringLiteral("急诊留抢病人日报表"), 2300)
{
    declareClass(QStringLiteral("w_jzlqbrrbb"));
    event(QStringLiteral("open"), &w_jzlqbrrbb::open);
    createControls();
}

w_jzlqbrrbb::~w_jzlqbrrbb() = default;

void w_jzlqbrrbb::createControls()
{
    cb_sort.setText(QStringLiteral("排序"));
    host::place(cb_sort, QStringLiteral("cb_sort"), 1680, kButtonY, 210, kButtonHeight);
    addControl(cb_sort);
    dw_report.setTag(QStringLiteral("NOZOOM"));
    dw_report.setDataObject(QStringLiteral("d_jzlqbrrbb_report"));
    host::place(dw_report, QStringLiteral("dw_report"), 0, kStripHeight, 1200, 600);
    addControl(dw_report);
    cb_zdyjs.setText(QStringLiteral("自定义"));
    cb_zdyjs.setTag(QStringLiteral("pic\\ico\\find.ico&自定义检索急诊留抢登记信息"));
    host::place(cb_zdyjs, QStringLiteral("cb_zdyjs"), 1380, kButtonY, 290, kButtonHeight);
    addControl(cb_zdyjs);
    createDayControls(QStringLiteral("急诊留抢病人日报表"), QStringLiteral("检索(&1)"), QStringLiteral("d_jzlqbrrbb"),
                      {.js = 1080, .save = 1900, .print = 2060, .exit = 2220});
    wireButton(cb_js, [this] { cb_js_clicked(); });
    wireButton(cb_zdyjs, [this] { cb_zdyjs_clicked(); });
    wireButton(cb_sort, [this] { cb_sort_clicked(); });
    wireButton(cb_print, [this] { cb_print_clicked(); });
    onDoubleClick([this](qint32 row, const QString &) { dw_1_doubleclicked(row); });
}

void w_jzlqbrrbb::open()
{
    dw_report.setVisible(false);
    QDateTime ldt_sysdate;
    host::sqlca.selectInto(QStringLiteral("SELECT sysdate INTO :ldt_sysdate FROM dual"), {&ldt_sysdate});
    // Without a valid server time both fields keep the text they had.
    if (ldt_sysdate.isValid()) {
        uo_1.em_1.setText(ldt_sysdate.toString(QStringLiteral("yyyy-MM-dd")));
        uo_1.em_2.setText(ldt_sysdate.toString(QStringLiteral("hh:mm")));
    }
    uo_1.cbx_1.setChecked(true);
    uo_1.cbx_1.triggerEvent(QStringLiteral("clicked"));
    gb_1.setBackColor(backColor());
    dw_1.of_settransobject(host::sqlca);
    dw_1.setObjectText(QStringLiteral("st_title"), host::gnv_app.is_user + title());
    setEveryColumn(QStringLiteral("Protect"), QStringLiteral("1"));
    // Read before any condition is spliced in; a later read could return a narrowed select.
    is_oldselect = dw_1.getSQLSelect();
    placeGrid();
}

std::optional<QString> w_jzlqbrrbb::splicedSelect(const QString &select, const QString &condition)
{
    // The designed select is ours: its one UNION ALL parts the two lists,
    // and each part gets the condition by the one splice every report uses.
    const qsizetype at = select.indexOf(kUnion);
    if (at < 0)
        return zivuz::spliceCondition(select, condition);
    // Cut at the keyword, "a UNION ALL b" gives "a " and " b"; the space put back before the
    // keyword keeps it apart from whatever ends the first half.
    const std::optional<QString> first = zivuz::spliceCondition(select.left(at), condition);
    const std::optional<QString> second = zivuz::spliceCondition(select.mid(at + kUnion.size()), condition);
    // One refused half refuses the whole, so no group is narrowed while the other stays full.
    if (!first || !second)
        return std::nullopt;
    return *first + QLatin1Char(' ') + kUnion + *second;
}

void w_jzlqbrrbb::cb_js_clicked()
{
    retrieveList(is_oldselect, QString());
}

void w_jzlqbrrbb::cb_zdyjs_clicked()
{
    // The preset is taken and cleared before anything can return, so it serves one press even when
    // that press fails.
    QString ls_syntax = is_syntax;
    QString ls_tjxx = is_tjxx;
    is_syntax.clear();
    is_tjxx.clear();
    dw_1.setFocus();
    if (ls_syntax.isEmpty()) {
        const std::optional<zivuz::FilterAnswer> answer = zivuz::askFilterCondition(*this, dw_1);
        if (!answer)
            return;
        ls_syntax = answer->condition;
        ls_tjxx = answer->readable;
    }
    // Starts from is_oldselect, not from the select now in dw_1: filtering by department and then
    // by hours leaves only the hours condition.
    const std::optional<QString> ls_select = splicedSelect(is_oldselect, ls_syntax);
    if (!ls_select) {
        host::msg(QStringLiteral("错误"), QStringLiteral("检索条件不能加入查询语句，未检索！"), 1, 1, 1);
        return;
    }
    retrieveList(*ls_select, ls_tjxx);
}

// When readDayPeriod() yields nothing, rows, lines and m_shown stay untouched. Otherwise the
// earlier of typed end and server time counts: at 10:30:00 on 2024-03-01, a typed 23:59 of that
// day becomes 10:30:00.
void w_jzlqbrrbb::retrieveList(const QString &select, const QString &conditionLine)
{
    const std::optional<DayPeriod> period = readDayPeriod(uo_1);
    if (!period)
        return;
    // The hours stayed count up to the moment the period line shows: a typed
    // end after the server time is cut to it.
    const Shown next{select, period->begin, std::min(period->end, period->sysdate)};
    // Saved before load() replaces the select and rows, so a failure still has the old bounds and
    // both lines to return to.
    const std::optional<Shown> before = m_shown;
    const QString shownPeriod = dw_1.describe(QStringLiteral("st_tjrq.Text"));
    const QString shownCondition = dw_1.describe(QStringLiteral("st_tjtj.Text"));
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候..."));
    const bool retrieved = load(next);
    inv_function.delbox();
    if (retrieved) {
        m_shown = next;
        dw_1.setObjectText(QStringLiteral("st_tjrq"), period->line);
        dw_1.setObjectText(QStringLiteral("st_tjtj"), conditionLine);
        return;
    }
    showRetrieveError(dw_1);
    // The rows that were on screen come back with the lines that describe them.
    if (!before || !load(*before)) {
        // With nothing to go back to, or when the reload fails too, the select and m_shown return
        // to how open() left them.
        dw_1.setSQLSelect(is_oldselect);
        m_shown.reset();
        return;
    }
    dw_1.setObjectText(QStringLiteral("st_tjrq"), shownPeriod);
    dw_1.setObjectText(QStringLiteral("st_tjtj"), shownCondition);
}

bool w_jzlqbrrbb::load(const Shown &shown)
{
    dw_1.setRedraw(false);
    const bool set = dw_1.setSQLSelect(shown.select) == 1;
    dw_1.of_settransobject(host::sqlca);
    // Zero rows count as success, so an empty day replaces the old list; a select that dw_1 did
    // not accept is never retrieved.
    const bool retrieved = set && dw_1.retrieve({rt::Value(shown.begin), rt::Value(shown.end)}) >= 0;
    dw_1.setRedraw(true);
    return retrieved;
}

void w_jzlqbrrbb::drillDown(const QDate &day, const QString &endTime, const QString &department)
{
    uo_1.em_1.setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    uo_1.em_2.setText(endTime);
    uo_1.cbx_1.setChecked(false);
    uo_1.cbx_1.triggerEvent(QStringLiteral("clicked"));
    const regqueries::w_regquery::Condition preset = regqueries::w_roomquery::drillDownCondition(department);
    // Both must be in place before the clicked event below, which consumes them; with an empty
    // condition it would open the filter dialog.
    is_syntax = preset.condition;
    is_tjxx = preset.readable;
    cb_zdyjs.triggerEvent(QStringLiteral("clicked"));
}

void w_jzlqbrrbb::cb_sort_clicked()
{
    dw_1.setFocus();
    // Cleared so that text left by an earlier dialog cannot pass for an answer; with no active
    // window the answer is then empty.
    rt::message().StringParm.clear();
    if (host::u_qbv_dw *active = idw_active())
        active->kfx_sortdlg();
    const QString answer = rt::message().StringParm;
    if (answer.isEmpty())
        return;
    dw_1.setRedraw(false);
    dw_1.setSort(answer);
    dw_1.sort();
    // The chosen order lasts until the next retrieve, which keeps the select's.
    dw_1.setSort(QString());
    dw_1.setRedraw(true);
}

void w_jzlqbrrbb::cb_print_clicked()
{
    if (dw_1.kfx_printersetup() != 1)
        return;
    // The object is set first, as the three lines are written into it and the rows then shared
    // with it.
    dw_report.setDataObject(QStringLiteral("d_jzlqbrrbb_report"));
    for (const char *text : {"st_title", "st_tjrq", "st_tjtj"}) {
        const QString object = QLatin1String(text);
        dw_report.setObjectText(object, dw_1.describe(object + QStringLiteral(".Text")));
    }
    if (dw_1.shareData(dw_report) != 1) {
        rt::messageBox(QStringLiteral("错误"), QStringLiteral("共享数据失败，请重试！ "));
        return;
    }
    dw_report.kfx_print();
}

void w_jzlqbrrbb::dw_1_doubleclicked(qint32 row)
{
    if (row <= 0)
        return;
    host::w_main *frame = host::w_main::current();
    if (!frame)
        return;
    const QString key = dw_1.getItemString(row, QStringLiteral("yjjlxh"));
    const QString registration = QStringLiteral("w_jzlqxxdj");
    // Asked before openSheet(), after which the sheet exists either way. A new window gets the key
    // through OpenParm; one already open is told by wf_jsxx, so a second double-click also changes
    // the stay shown.
    const bool wasOpen = frame->sheet(registration) != nullptr;
    if (frame->openSheet(registration, rt::OpenParm(key), host::gi_ckcdxh) != 1 || !wasOpen)
        return;
    if (rt::Window *w = frame->sheet(registration))
        w->trigger(QStringLiteral("wf_jsxx"), key, QString());
}

} // namespace workreports
