#include "kelvra_report/roomcounts/roomstatement.h"

#include "kelvra_report/roomcounts/runningcounts.h"

namespace roomcounts {

namespace {

const char *const kItems[] = {"新进发生留抢", "现有留抢", "现有新留抢", "现有继续留抢"};

const QString kSeparator = QStringLiteral(" \r\nUNION ALL \r\n");

bool countsPresence(CountRule rule)
{
    return rule != CountRule::Entered;
}

} // namespace

// The names a block gives its tables: short ones by period, the tables' own
// with a condition, which names the columns by their tables.
struct RoomStatement::Tables
{
    QString entry, department, leave, triage;
};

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

// Where a block's day comes from: a day of its own, or the entry's day index
// in a block that groups by it.
struct RoomStatement::Day
{
    QString index;      // the day index, a number or the entry's
    QString entry;      // the entry-time test
    QString left;       // the leave's test of being at or after the day's end
    bool grouped = false;
};

QString RoomStatement::text() const
{
    if (rule == CountRule::Present || rule == CountRule::Continuing)
        return presentText();
    return groupedText();
}

QString RoomStatement::blocksText() const
{
    const Tables t = tables();
    const QString begin = beginBind();
    QString sql;
    for (int i = 0; i <= days; ++i) {
        const QString n = QString::number(i);
        const QString next = QString::number(i + 1);
        QString entry;
        switch (rule) {
        case CountRule::Entered:
        case CountRule::EnteredPresent:
            entry = QStringLiteral("BETWEEN %1 + %2 AND %1 + %3").arg(begin, n, dayEnd(i));
            break;
        case CountRule::Present:
            entry = QStringLiteral("< %1 + %2").arg(begin, next);
            break;
        case CountRule::Continuing:
            entry = QStringLiteral("< %1 + %2").arg(begin, n);
            break;
        }
        const Day day{n, entry, QStringLiteral("%1.lqsj >= %2 + %3").arg(t.leave, begin, next)};
        if (i > 0)
            sql += kSeparator;
        sql += block(day, false);
        if (shape == Shape::Daily)
            sql += kSeparator + block(day, true);
    }
    return sql;
}

// Every entry of the period's days has one day index, the whole days from the
// begin to its entry, so that its day's block is the one that holds it. A
// leave is at or after the end of that day, the begin + (index + 1), exactly
// when its own index is above the entry's: a test of two whole numbers
// rather than a date worked out once a row.
QString RoomStatement::groupedText() const
{
    const Tables t = tables();
    const QString begin = beginBind();
    const QString index = QStringLiteral("FLOOR(%1.lqsj - %2)").arg(t.entry, begin);
    const Day day{index, QStringLiteral("BETWEEN %1 + 0 AND %1 + %2").arg(begin, dayEnd(days)),
                  QStringLiteral("FLOOR(%1.lqsj - %2) > %3").arg(t.leave, begin, index), true};
    if (shape == Shape::Monthly)
        return block(day, false);
    return countedOnce(day);
}

// The daily rows from one count of the entries per department and day index:
// the departments' rows as counted, each day's total as their sum.
QString RoomStatement::countedOnce(const Day &day) const
{
    const Tables t = tables();
    QString sql = QStringLiteral("WITH counted AS (SELECT %1.xh xh,%2.ksmc title,%3 k,COUNT(*) n")
                      .arg(t.department, t.entry, day.index);
    sql += entries(day);
    sql += QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc,%3) \r\n").arg(t.department, t.entry, day.index);
    return sql + countedRows();
}

// The rows of the counts per department and day index of the factored
// subquery `counted`: the departments' as counted and, daily, each day's
// total as their sum.
QString RoomStatement::countedRows() const
{
    const QString begin = beginBind();
    const QString dayText = QStringLiteral("TO_CHAR(%1 +counted.k,'yyyy-mm-dd')").arg(begin);
    if (shape == Shape::Monthly) {
        return QStringLiteral("SELECT counted.xh xh, \r\ncounted.title title, \r\nTO_CHAR(%1 +counted.k,'yyyy-mm') month, "
                              "\r\n%2 day, \r\ncounted.n rc  \r\nFROM counted ")
            .arg(begin, dayText);
    }
    return QStringLiteral("SELECT counted.xh xh, \r\ncounted.title title, \r\n%1 rysj, \r\ncounted.n lqrc  "
                          "\r\nFROM counted ")
               .arg(dayText)
           + kSeparator
           + QStringLiteral("SELECT 9999 xh, \r\n'合计' title, \r\n%1 rysj, \r\nSUM(counted.n) lqrc  "
                            "\r\nFROM counted \r\nGROUP BY counted.k ")
                 .arg(dayText);
}

RoomStatement::Tables RoomStatement::tables() const
{
    return condition ? Tables{QStringLiteral("jz_jzlqxxdjb"), QStringLiteral("ksdmb"), QStringLiteral("jz_jzlqxxdjb0"),
                              QStringLiteral("jz_jzyjbrdjb")}
                     : Tables{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}};
}

QString RoomStatement::beginBind() const
{
    return shape == Shape::Daily ? QStringLiteral(":RQ1") : QStringLiteral(":adt_rq1");
}

QString RoomStatement::block(const Day &day, bool total) const
{
    const Tables t = tables();
    const QString begin = beginBind();
    const QString dayText = QStringLiteral("TO_CHAR(%1 +%2,'yyyy-mm-dd')").arg(begin, day.index);
    const QString monthText = QStringLiteral("TO_CHAR(%1 +%2,'yyyy-mm')").arg(begin, day.index);

    QString sql;
    if (total)
        sql += QStringLiteral("SELECT 9999 xh, \r\n'合计' title, ");
    else
        sql += QStringLiteral("SELECT %1.xh xh, \r\n%2.ksmc title, ").arg(t.department, t.entry);
    if (shape == Shape::Daily)
        sql += QStringLiteral("\r\n%1 rysj, \r\nNVL(COUNT(*),0) lqrc  ").arg(dayText);
    else
        sql += QStringLiteral("\r\n%1 month, \r\n%2 day, \r\nNVL(COUNT(*),0) rc  ").arg(monthText, dayText);
    sql += entries(day);
    if (day.grouped && total)
        sql += QStringLiteral("\r\nGROUP BY %1 ").arg(day.index);
    else if (day.grouped)
        sql += QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc,%3 ").arg(t.department, t.entry, day.index);
    else if (total)
        sql += QStringLiteral("\r\nGROUP BY 9999,'合计' ");
    else if (shape == Shape::Daily)
        sql += QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc ").arg(t.department, t.entry);
    else
        sql += QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc,%3,%4 ").arg(t.department, t.entry, monthText, dayText);
    return sql;
}

// The joined tables of a block and the tests of its day, with the condition.
QString RoomStatement::entries(const Day &day) const
{
    const bool custom = condition.has_value();
    const Tables t = tables();
    QString sql;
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
    sql += QStringLiteral("\r\nAND %1.lqsj %2 ").arg(t.entry, day.entry);
    if (countsPresence(rule))
        sql += QStringLiteral("\r\nAND (%1 OR %2.lqsj IS NULL) ").arg(day.left, t.leave);
    if (custom) {
        sql += QStringLiteral("\r\nAND ksdmb.mjpb = 1 ");
        sql += QStringLiteral("\r\nAND jz_jzlqxxdjb.yjjlxh = jz_jzyjbrdjb.jlxh(+) ");
        sql += QStringLiteral("\r\nAND (") + *condition + QStringLiteral(") ");
    }
    return sql;
}

// The joined stays once, their events, the running counts of those per
// department and day, and the rows of the counts: each day's total summed
// from them.
QString RoomStatement::presentText() const
{
    return QStringLiteral("WITH st AS (%1) \r\n, ev AS (%2) \r\n, counted AS (%3) \r\n")
               .arg(presentStays(), stayEvents(QStringLiteral("st")), runningCounts(QStringLiteral("ev"), days))
           + countedRows();
}

// The joined stays as the blocks join them, read once and grouped by
// department and the indexes where each begins and stops to count: a stay
// entered by the period's last day counts from its entry's index (+ shift);
// one that has also left by then stops at the later of that and its leave's
// index. Indexes before the period stand as -1, so that history folds into
// one group.
QString RoomStatement::presentStays() const
{
    const bool custom = condition.has_value();
    const Tables t = tables();
    const QString begin = beginBind();
    const QString shift = rule == CountRule::Continuing ? QStringLiteral(" + 1") : QString();
    const QString entryIndex = QStringLiteral("FLOOR(%1.lqsj - %2)%3").arg(t.entry, begin, shift);
    const QString leaveIndex = QStringLiteral("FLOOR(%1.lqsj - %2)").arg(t.leave, begin);
    const QString lastEntry = QString::number(rule == CountRule::Continuing ? days : days + 1);
    const QString ke = QStringLiteral("GREATEST(%1,-1)").arg(entryIndex);
    const QString kl = QStringLiteral("CASE WHEN %1.lqsj < %2 + %3 THEN GREATEST(%4,%5,-1) END")
                           .arg(t.leave, begin, QString::number(days + 1), entryIndex, leaveIndex);

    QString sql = QStringLiteral("SELECT %1.xh xh,%2.ksmc title,%3 ke,%4 kl,COUNT(*) n").arg(t.department, t.entry, ke, kl);
    if (custom)
        sql += QStringLiteral(" \r\nFROM jz_jzlqxxdjb,ksdmb,jz_jzlqxxdjb0,jz_jzyjbrdjb "
                              "\r\nWHERE jz_jzlqxxdjb.ksdm = ksdmb.ksdm ");
    else
        sql += QStringLiteral(" \r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c \r\nWHERE a.ksdm = b.ksdm(+) ");
    sql += QStringLiteral("\r\nAND %1.yjjlxh = %2.yjjlxh(+) ").arg(t.entry, t.leave);
    sql += QStringLiteral("\r\nAND %1.lqsj < %2 + %3 ").arg(t.entry, begin, lastEntry);
    if (custom) {
        sql += QStringLiteral("\r\nAND ksdmb.mjpb = 1 ");
        sql += QStringLiteral("\r\nAND jz_jzlqxxdjb.yjjlxh = jz_jzyjbrdjb.jlxh(+) ");
        sql += QStringLiteral("\r\nAND (") + *condition + QStringLiteral(") ");
    }
    return sql + QStringLiteral("\r\nGROUP BY %1.xh,%2.ksmc,%3,%4").arg(t.department, t.entry, ke, kl);
}

} // namespace roomcounts
