#include "kelvra_report/roomcounts/roomstatement.h"

namespace roomcounts {

namespace {

const char *const kItems[] = {"新进发生留抢", "现有留抢", "现有新留抢", "现有继续留抢"};

const QString kSeparator = QStringLiteral(" \r\nUNION ALL \r\n");

bool countsPresence(CountRule rule)
{
    return rule != CountRule::Entered;
}

// The names a block gives its tables: short ones by period, the tables' own
// with a condition, which names the columns by their tables.
struct Tables
{
    QString entry, department, leave, triage;
};

} // namespace

QStringList countRuleItems()
{
    QStringList items;
    for (const char *item : kItems)
        items << QString::fromUtf8(item);
    return items;
}

std::optional<CountRule> countRule(const QString &item)
{
    const qsizetype at = countRuleItems().indexOf(item);
    if (at < 0)
        return std::nullopt;
    return CountRule(at);
}

QString countRuleLine(CountRule rule)
{
    switch (rule) {
    case CountRule::Entered:
        return QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日新进发生留抢的病人人次（单位：人次）");
    case CountRule::Present:
        return QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日现有正在留抢的病人人次（单位：人次）");
    case CountRule::EnteredPresent:
        return QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日现有新进正在留抢的病人人次（单位：人次）");
    case CountRule::Continuing:
        return QStringLiteral(
            "附加统计条件：截至每日23：59：59，各留抢科室当日现有非新进正在继续留抢的病人人次（单位：人次）");
    }
    return {};
}

QString dayEnd(int day)
{
    // (day + 1) - 0.00001 = day + 0.99999, exactly.
    return QString::number(day) + QStringLiteral(".99999");
}

QString RoomStatement::text() const
{
    QString sql;
    for (int i = 0; i <= days; ++i) {
        if (i > 0)
            sql += kSeparator;
        sql += block(i, false);
        if (shape == Shape::Daily)
            sql += kSeparator + block(i, true);
    }
    return sql;
}

QString RoomStatement::block(int day, bool total) const
{
    const bool custom = condition.has_value();
    const Tables t = custom ? Tables{QStringLiteral("jz_jzlqxxdjb"), QStringLiteral("ksdmb"),
                                     QStringLiteral("jz_jzlqxxdjb0"), QStringLiteral("jz_jzyjbrdjb")}
                            : Tables{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}};
    const QString begin = shape == Shape::Daily ? QStringLiteral(":RQ1") : QStringLiteral(":adt_rq1");
    const QString n = QString::number(day);
    const QString next = QString::number(day + 1);
    const QString dayText = QStringLiteral("TO_CHAR(%1 +%2,'yyyy-mm-dd')").arg(begin, n);
    const QString monthText = QStringLiteral("TO_CHAR(%1 +%2,'yyyy-mm')").arg(begin, n);

    QString sql;
    if (total)
        sql += QStringLiteral("SELECT 9999 xh, \r\n'合计' title, ");
    else
        sql += QStringLiteral("SELECT %1.xh xh, \r\n%2.ksmc title, ").arg(t.department, t.entry);
    if (shape == Shape::Daily)
        sql += QStringLiteral("\r\n%1 rysj, \r\nNVL(COUNT(*),0) lqrc  ").arg(dayText);
    else
        sql += QStringLiteral("\r\n%1 month, \r\n%2 day, \r\nNVL(COUNT(*),0) rc  ").arg(monthText, dayText);

    if (custom)
        sql += QStringLiteral("\r\nFROM jz_jzlqxxdjb,ksdmb");
    else
        sql += QStringLiteral("\r\nFROM jz_jzlqxxdjb a,ksdmb b");
    if (countsPresence(rule))
        sql += custom ? QStringLiteral(",jz_jzlqxxdjb0") : QStringLiteral(",jz_jzlqxxdjb0 c");
    if (custom)
        sql += QStringLiteral(",jz_jzyjbrdjb");
    sql += QLatin1Char(' ');

    if (custom)
        sql += QStringLiteral("\r\nWHERE jz_jzlqxxdjb.ksdm = ksdmb.ksdm ");
    else
        sql += QStringLiteral("\r\nWHERE a.ksdm = b.ksdm(+) ");
    if (countsPresence(rule))
        sql += QStringLiteral("\r\nAND %1.yjjlxh = %2.yjjlxh(+) ").arg(t.entry, t.leave);
    switch (rule) {
    case CountRule::Entered:
    case CountRule::EnteredPresent:
        sql += QStringLiteral("\r\nAND %1.lqsj BETWEEN %2 + %3 AND %2 + %4 ").arg(t.entry, begin, n, dayEnd(day));
        break;
    case CountRule::Present:
        sql += QStringLiteral("\r\nAND %1.lqsj < %2 + %3 ").arg(t.entry, begin, next);
        break;
    case CountRule::Continuing:
        sql += QStringLiteral("\r\nAND %1.lqsj < %2 + %3 ").arg(t.entry, begin, n);
        break;
    }
    if (countsPresence(rule))
        sql += QStringLiteral("\r\nAND (%1.lqsj >= %2 + %3 OR %1.lqsj IS NULL) ").arg(t.leave, begin, next);
    if (custom) {
        sql += QStringLiteral("\r\nAND ksdmb.mjpb = 1 ");
        sql += QStringLiteral("\r\nAND jz_jzlqxxdjb.yjjlxh = jz_jzyjbrdjb.jlxh(+) ");
        sql += QStringLiteral("\r\nAND (") + *condition + QStringLiteral(") ");
    }
    if (total)
        sql += QStringLiteral("\r\nGROUP BY 9999,'合计' ");
    else if (shape == Shape::Daily)
        sql += QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc ").arg(t.department, t.entry);
    else
        sql += QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc,%3,%4 ").arg(t.department, t.entry, monthText, dayText);
    return sql;
}

} // namespace roomcounts
