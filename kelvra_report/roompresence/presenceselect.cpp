#include "kelvra_report/roompresence/presenceselect.h"

namespace roompresence {

namespace {

const QString kSeparator = QStringLiteral(" \r\nUNION ALL \r\n");

// The day numbers 0..days.
QString calendar(int days)
{
    QString sql = QStringLiteral("SELECT 0 d FROM dual");
    for (int i = 1; i <= days; ++i)
        sql += QStringLiteral(" UNION ALL SELECT %1 FROM dual").arg(i);
    return sql;
}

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

// The days' counts per department, then each of them once more for the
// total (g.t = 1): the stays meet the days only once.
QString presenceSelect(int days)
{
    const QString xh = QStringLiteral("DECODE(g.t,1,-1,p.xh)");
    const QString title = QStringLiteral("DECODE(g.t,1,'合计',p.title)");
    return QStringLiteral("SELECT %1 xh, \r\n%2 title, \r\nTO_CHAR(:RQ1 +p.d,'yyyy-mm-dd') rysj, \r\nSUM(p.n) lqrc  "
                          "\r\nFROM (SELECT ev.xh xh,ev.title title,cal.d d,SUM(ev.n) n \r\nFROM (")
               .arg(xh, title)
           + calendar(days) + QStringLiteral(") cal, \r\n(") + stays(days)
           + QStringLiteral(") ev \r\nWHERE ev.ke <= cal.d \r\nAND (ev.kl > cal.d OR ev.kl IS NULL) "
                            "\r\nGROUP BY ev.xh,ev.title,cal.d) p, \r\n(SELECT 0 t FROM dual UNION ALL SELECT 1 FROM dual) g "
                            "\r\nGROUP BY %1,%2,p.d ")
                 .arg(xh, title)
           + kSeparator
           + QStringLiteral("SELECT 999 xh, \r\n'' title, "
                            "\r\nTO_CHAR(DECODE(SIGN(sysdate - :RQ2),1,:RQ2,sysdate),'yyyy-mm-dd') rysj, "
                            "\r\n0 lqrc  \r\nFROM dual ")
           + kSeparator;
}

} // namespace roompresence
