/*
 * Composes the select that counts visits per department and day. registrationCounts() makes two
 * grouped counts of the registrations, one by department code and one by consultation text, and
 * visitCountsSelect() sets both into an outer statement that joins them to the departments and
 * adds them up. If a condition cannot be spliced in, no statement is returned at all.
 */
#include "kelvra_report/triagestats/visitcounts.h"

#include "zivuz/conditions/conditionsplice.h"

namespace triagestats {

namespace {

// The registrations of the period counted per day and one more key column.
std::optional<QString> registrationCounts(const QString &key, const QString &test,
                                          const std::optional<QString> &condition)
{
    // The time is cut to its day as text, so 13:45 and 23:30 on 2024-02-01 fall into one group.
    const QString day = QStringLiteral("TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd')");
    const QString counts = QStringLiteral("SELECT %1 rq,\r\njz_jzyjbrdjb.%2 %2,\r\nCOUNT(*) rc\r\n"
                                          "FROM jz_jzyjbrdjb\r\n"
                                          "WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2%3\r\n"
                                          "GROUP BY %1,jz_jzyjbrdjb.%2")
                               .arg(day, key, test);
    if (!condition)
        return counts;
    return zivuz::spliceCondition(counts, *condition);
}

} // namespace

std::optional<QString> visitCountsSelect(const std::optional<QString> &condition)
{
    const std::optional<QString> visits = registrationCounts(QStringLiteral("ksdm"), QString(), condition);
    const std::optional<QString> consultations =
        registrationCounts(QStringLiteral("hzksdm"), QStringLiteral("\r\nAND jz_jzyjbrdjb.hzksdm IS NOT NULL"), condition);
    if (!visits || !consultations)
        return std::nullopt;
    // Each half puts 0 in the other's column, so the outer sums keep the two counts apart. UNION
    // ALL is needed because equal rows from different consultation texts must both count. The bars
    // make INSTR match whole codes: "|1|" is not found in "|12|". Both inner selects go in with
    // one arg() call, so a percent sign inside a condition is not taken for a place marker.
    return QStringLiteral("SELECT v.xh xh,\r\nv.ksmc ksmc,\r\nv.rysj rysj,\r\nSUM(v.jzrc) jzrc,\r\nSUM(v.hzrc) hzrc\r\n"
                          "FROM (SELECT ksdmb.xh xh,ksdmb.ksmc ksmc,e.rq rysj,e.rc jzrc,0 hzrc\r\n"
                          "FROM (%1) e,ksdmb\r\n"
                          "WHERE e.ksdm = ksdmb.ksdm\r\nAND ksdmb.mjpb = 1\r\n"
                          "UNION ALL\r\n"
                          "SELECT ksdmb.xh xh,ksdmb.ksmc ksmc,c.rq rysj,0 jzrc,c.rc hzrc\r\n"
                          "FROM (%2) c,ksdmb\r\n"
                          "WHERE INSTR(c.hzksdm,'|'||ksdmb.ksdm||'|') > 0\r\nAND ksdmb.mjpb = 1) v\r\n"
                          "GROUP BY v.xh,v.ksmc,v.rysj\r\n"
                          "ORDER BY v.xh ASC")
        .arg(*visits, *consultations);
}

} // namespace triagestats
