#include "kelvra_report/roompresence/presenceselect.h"

#include "kelvra_report/roomcounts/runningcounts.h"

namespace roompresence {

namespace {

const QString kSeparator = QStringLiteral(" \r\nUNION ALL \r\n");

// The stays up to the period's last day as (department, entry day, leave
// day, count), days numbered from :RQ1 and floored, so that a stay counts at
// the end of day d when ke <= d < kl. Days before the period fold into -1; a
// leave without time has no kl; a leave recorded before its entry is put on
// the entry's day, which counts the stay on no day, as the comparison of the
// two times does. Stays gone before the first day's end count nowhere and
// are left out.
QString stays(int days)
{
    const QString entered = QStringLiteral("FLOOR(a.lqsj - :RQ1)");
    const QString ke = QStringLiteral("GREATEST(%1,-1)").arg(entered);
    const QString kl = QStringLiteral("GREATEST(FLOOR(c.lqsj - :RQ1),%1,-1)").arg(entered);
    return QStringLiteral("SELECT b.xh xh,a.ksmc title,%1 ke,%2 kl,COUNT(*) n "
                          "\r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c "
                          "\r\nWHERE a.ksdm = b.ksdm "
                          "\r\nAND a.yjjlxh = c.yjjlxh(+) "
                          "\r\nAND b.mjpb = 1 "
                          "\r\nAND a.lqsj < :RQ1 + %3 "
                          "\r\nAND (c.lqsj IS NULL OR c.lqsj >= :RQ1 + 1) "
                          "\r\nGROUP BY b.xh,a.ksmc,%1,%2")
        .arg(ke, kl, QString::number(days + 1));
}

} // namespace

// Each stay adds its count from its entry's day and takes it away from its
// leave's; the departments' counts are the running sums of those events, and
// each day's total is summed from them.
QString presenceSelect(int days)
{
    const QString dayText = QStringLiteral("TO_CHAR(:RQ1 +counted.k,'yyyy-mm-dd')");
    return QStringLiteral("WITH st AS (%1) \r\n, ev AS (%2) \r\n, counted AS (%3) \r\n")
               .arg(stays(days), roomcounts::stayEvents(QStringLiteral("st")),
                    roomcounts::runningCounts(QStringLiteral("ev"), days))
           + QStringLiteral("SELECT counted.xh xh, \r\ncounted.title title, \r\n%1 rysj, \r\ncounted.n lqrc  "
                            "\r\nFROM counted ")
                 .arg(dayText)
           + kSeparator
           + QStringLiteral("SELECT -1 xh, \r\n'合计' title, \r\n%1 rysj, \r\nSUM(counted.n) lqrc  "
                            "\r\nFROM counted \r\nGROUP BY counted.k ")
                 .arg(dayText)
           + kSeparator
           + QStringLiteral("SELECT 999 xh, \r\n'' title, "
                            "\r\nTO_CHAR(DECODE(SIGN(sysdate - :RQ2),1,:RQ2,sysdate),'yyyy-mm-dd') rysj, "
                            "\r\n0 lqrc  \r\nFROM dual ")
           + kSeparator;
}

} // namespace roompresence
