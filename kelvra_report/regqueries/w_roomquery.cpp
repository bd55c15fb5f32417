/*
 * A drill-down leaves its condition in is_syntax and is_tjxx, then fires the click of cb_zdyjs;
 * presetCondition() hands the pair out, and afterCustomRetrieve() empties it so that it serves one
 * retrieve.
 */
#include "kelvra_report/regqueries/w_roomquery.h"

#include "zivuz/conditions/sqlliteral.h"

namespace regqueries {

w_regquery::Condition w_roomquery::drillDownCondition(const QString &department, const QString &destination)
{
    const QString ksmc = QStringLiteral(" jz_jzlqxxdjb.ksmc = ") + zivuz::sqlLiteral(department);
    // The bracket opened here is closed by whichever return is taken.
    const QString readable = QStringLiteral("(留抢科室 等于 ‘") + department + QStringLiteral("’");
    if (destination.isEmpty())
        return {ksmc + QLatin1Char(' '), readable + QLatin1Char(')')};
    // This part names jz_jzlqxxdjb0, so a destination suits only a query that reads that table.
    return {ksmc + QStringLiteral(" and jz_jzlqxxdjb0.lqqx = ") + zivuz::sqlLiteral(destination) + QLatin1Char(' '),
            readable + QStringLiteral(" 并且 离抢去向 等于 ‘") + destination + QStringLiteral("’)")};
}

void w_roomquery::drillDown(const QDate &day, const QString &beginTime, const QString &endTime,
                            const QString &department, const QString &destination)
{
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    uo_1.em_1.setText(date);
    uo_1.em_2.setText(date);
    uo_1.em_3.setText(beginTime);
    uo_1.em_4.setText(endTime);
    // The preset has to be in place before the click is triggered, since presetCondition() reads
    // these members.
    const Condition preset = drillDownCondition(department, destination);
    is_syntax = preset.condition;
    is_tjxx = preset.readable;
    cb_zdyjs.triggerEvent(QStringLiteral("clicked"));
}

std::optional<w_regquery::Condition> w_roomquery::presetCondition() const
{
    // Empty means no preset; drillDownCondition() never returns an empty condition, so a
    // drill-down cannot be mistaken for that.
    if (is_syntax.isEmpty())
        return std::nullopt;
    return Condition{is_syntax, is_tjxx};
}

void w_roomquery::afterCustomRetrieve()
{
    is_syntax.clear();
    is_tjxx.clear();
}

} // namespace regqueries
