/*
 * Runs the retrieve shared by the daily and monthly count windows. Both buttons end in
 * retrieveWith, one without a condition and one with the filter dialog's answer. It checks the
 * period, turns the chosen list item into a rule, builds the statement and hands everything to
 * retrieveReport. The derived classes supply just the shape, the title and the period texts.
 */
#include "kelvra_report/roomcounts/w_roomcount.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_publicfunction.h"

namespace roomcounts {

w_roomcount::w_roomcount(const triagestats::StatsFamily &family)
    : w_statwindow(family)
{
    declareClass(QStringLiteral("w_roomcount"));
    uo_1.move(30, 34);
    mle_1.setObjectName(QStringLiteral("mle_1"));
    mle_1.setText(QStringLiteral("留抢  条件"));
    mle_1.setDisplayOnly(true);
    mle_1.setGeometry(700, 68, 400, 100);
    ddlb_1.setObjectName(QStringLiteral("ddlb_1"));
    // Keeps the items in the order of countRuleItems, whose first one open selects.
    ddlb_1.setSorted(false);
    for (const QString &item : countRuleItems())
        ddlb_1.addItem(item);
    ddlb_1.setGeometry(1110, 76, 480, 84);
    ddlb_1.setListHeight(400);
    createControls({&cb_save, &dw_2, &cb_zdyjs, &ddlb_1, &mle_1, &uo_1, &gb_1, &cb_js, &cb_print, &cb_exit, &dw_1},
                   1620);
    // The button's own clicked runs first, then the window's handling.
    cb_zdyjs.setScript(QStringLiteral("clicked"), [this](const rt::ValueList &) {
        cb_zdyjs.clicked();
        cb_zdyjs_clicked();
        return rt::Value();
    });
    event(QStringLiteral("open"), &w_roomcount::open);
}

void w_roomcount::open()
{
    openFrame(uo_1.em_1, uo_1.em_2);
    mle_1.setBackColor(backColor());
    ddlb_1.setBackColor(backColor());
    ddlb_1.setText(countRuleItems().first());
    dw_1.setObjectText(QStringLiteral("st_title"), reportTitle(titleFor(ddlb_1.text())));
}

void w_roomcount::cb_js_clicked()
{
    retrieveWith(std::nullopt);
}

// The period is checked once the condition is there, as by period.
void w_roomcount::cb_zdyjs_clicked()
{
    const std::optional<FilterAnswer> answer = askCondition();
    // Without an answer from the dialog nothing is retrieved and the report stays as it is.
    if (answer)
        retrieveWith(answer);
}

// Each early return comes before retrieveReport, so a refused retrieve leaves the report on show
// untouched.
void w_roomcount::retrieveWith(const std::optional<FilterAnswer> &answer)
{
    const host::n_tpn_publicfunction inv_function;
    std::optional<Period> period = readPeriod(inv_function.uf_stringtodatetime(uo_1.em_1.text(), 1),
                                              inv_function.uf_stringtodatetime(uo_1.em_2.text(), 2),
                                              uo_1.of_checkfields());
    // Both checks must pass before sysdate and days are read below.
    if (!period || !measurePeriod(*period))
        return;
    // A period that begins after today has no day to count.
    if (period->begin > period->sysdate) {
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n起始日期不能晚于当前日期！"), 1, 1, 1);
        return;
    }
    const QString ls_lqtj = ddlb_1.text();
    const std::optional<CountRule> rule = countRule(ls_lqtj);
    // A text that is no known rule ends the retrieve without a message.
    if (!rule)
        return;
    const RoomStatement statement{shape(), *rule, period->days,
                                  answer ? std::optional<QString>(answer->condition) : std::nullopt};
    // A custom retrieve writes the period of whole days by their dates.
    const QString begin = answer ? uo_1.em_1.text() : beginText();
    const QString end = answer ? uo_1.em_2.text() : endText();
    // The title is built from the rule read in this call, so it matches the figures even if the
    // list changes later.
    retrieveReport({reportTitle(titleFor(ls_lqtj)),
                    periodLine(*period, begin, end),
                    countRuleLine(*rule),
                    answer ? answer->readable : QString(),
                    statement.text(),
                    {rt::Value(period->begin), rt::Value(period->end), rt::Value(host::gi_yjfjms)},
                    {}});
}

} // namespace roomcounts
