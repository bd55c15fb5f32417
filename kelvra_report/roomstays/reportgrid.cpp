/*
 * Measures a report period by the server's clock and writes day bounds as select text relative to
 * :RQ1.
 */
#include "kelvra_report/roomstays/reportgrid.h"

#include "platform/host/globals.h"
#include "platform/runtime/sql/sql.h"

#include <cmath>

namespace roomstays {

std::optional<qint32> serverDaySpan(const QDateTime &begin, const QDateTime &end)
{
    rt::Value days;
    if (host::sqlca.selectInto(QStringLiteral("SELECT DECODE(SIGN(sysdate - :ldt_endtime), 1, :ldt_endtime, sysdate)"
                                              " - :ldt_begintime INTO :ll_day FROM dual"),
                               {&days}, {end, begin})
            != 0
        || days.isNull())
        return std::nullopt;
    // Oracle gives the difference in days with a fraction: one day from 00:00:00 to 23:59:59 is
    // about 0.99999 and becomes 0.
    return qint32(std::trunc(days.toDouble()));
}

QString dayRange(int day)
{
    return daysRange(day, day);
}

QString daysRange(int first, int last)
{
    // Five decimals are needed: for last = 0 the bound reads 0.99999, while four would round it to
    // 1.0000 and let the next midnight in.
    return QStringLiteral("BETWEEN :RQ1 + %1 AND :RQ1 + %2").arg(first).arg(last + 1 - 0.00001, 0, 'f', 5);
}

} // namespace roomstays
