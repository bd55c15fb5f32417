/*
 * Builds, as text only, the SQL that turns stays into counting events and sums those events into
 * one count per key and day.
 */
#include "kelvra_report/roomcounts/runningcounts.h"

namespace roomcounts {

QString dayCalendar(int days)
{
    QString sql = QStringLiteral("SELECT 0 d FROM dual");
    for (int i = 1; i <= days; ++i)
        sql += QStringLiteral(" UNION ALL SELECT %1 FROM dual").arg(i);
    return sql;
}

// A stay group of n = 2 with ke 0 and kl 3 gives the events +2 at 0 and -2 at 3; without a kl only
// the first.
QString stayEvents(const QString &stays)
{
    return QStringLiteral("SELECT %1.xh xh,%1.title title,%1.ke k,%1.n rc FROM %1 "
                          "\r\nUNION ALL SELECT %1.xh,%1.title,%1.kl,-%1.n FROM %1 WHERE %1.kl IS NOT NULL")
        .arg(stays);
}

QString runningCounts(const QString &events, int days)
{
    // With days = 4, those events give 2 on days 0, 1 and 2, and no rows for 3 and 4.
    return QStringLiteral("SELECT r.xh xh,r.title title,r.d k,r.n n \r\nFROM (SELECT e.xh xh,e.title title,e.k d,"
                          "SUM(SUM(e.rc)) OVER (PARTITION BY e.xh,e.title ORDER BY e.k) n "
                          "\r\nFROM (SELECT %1.xh xh,%1.title title,%1.k k,%1.rc rc FROM %1 "
                          "\r\nUNION ALL SELECT keyed.xh,keyed.title,cal.d,0 "
                          "\r\nFROM (SELECT DISTINCT %1.xh xh,%1.title title FROM %1) keyed, \r\n(%2) cal) e "
                          "\r\nGROUP BY e.xh,e.title,e.k) r \r\nWHERE r.n > 0 \r\nAND r.d BETWEEN 0 AND %3")
        .arg(events, dayCalendar(days))
        .arg(days);
}

} // namespace roomcounts
