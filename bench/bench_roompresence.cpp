// The daily room presence with entries and departures on the demo year
// (bench/demo_year.h): a click on the retrieve button over the year's last
// 366 days (367 days of presence), to the crosstab built and first screen
// drawn, and its select alone, each against a hand-written SQLite query over
// the same file that yields the same rows (the report's lines: its days).
// Target: under 1 s and within 1.5 times the query.
//
//     build/relwithdebinfo/bench/bench_roompresence

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "bench/reportframe.h"
#include "kelvra_report/roompresence/presenceselect.h"
#include "kelvra_report/roompresence/w_jzmrllqrsfktj.h"
#include "platform/base/backend.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

// By hand: each stay of a department counted in statistics adds one from the
// day it entered (days before the period as day 0) and takes it away from the
// day it left; a day's presence is the running sum over the days of each
// department and of all of them. Then the filler on the last day (the year
// lies before the server's today), the entries and the departures by their
// destinations' codes. ?1 the period's first second, ?2 its last, ?3 the last
// day's number.
const char kPresence[] =
    "WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < ?3), "
    "s AS (SELECT xh, t, e, max(e, cl) l FROM (SELECT k.xh xh, a.ksmc t, "
    "  CASE WHEN a.lqsj < ?1 THEN 0 ELSE CAST(julianday(a.lqsj) - julianday(?1) AS INTEGER) END e, "
    "  CASE WHEN c.lqsj < ?1 THEN 0 ELSE CAST(julianday(c.lqsj) - julianday(?1) AS INTEGER) END cl "
    "  FROM jz_jzlqxxdjb a JOIN ksdmb k ON a.ksdm = k.ksdm AND k.mjpb = 1 "
    "  LEFT JOIN jz_jzlqxxdjb0 c ON a.yjjlxh = c.yjjlxh "
    "  WHERE a.lqsj < datetime(?1, '+' || (?3 + 1) || ' days'))), "
    "ch AS (SELECT xh, t, e k, COUNT(*) n FROM s GROUP BY 1, 2, 3 "
    "  UNION ALL SELECT xh, t, l, -COUNT(*) FROM s WHERE l <= ?3 GROUP BY 1, 2, 3), "
    "g AS (SELECT DISTINCT xh, t FROM ch UNION ALL SELECT -1, '合计'), "
    "p AS (SELECT d.i i, g.xh xh, g.t t, sum(sum(coalesce(x.n, 0))) OVER (PARTITION BY g.xh, g.t ORDER BY d.i) n "
    "  FROM g JOIN d LEFT JOIN ch x ON x.k = d.i AND (g.xh = -1 OR (x.xh IS g.xh AND x.t IS g.t)) "
    "  GROUP BY d.i, g.xh, g.t) "
    "SELECT date(?1, '+' || i || ' days'), xh, t, n FROM p WHERE n > 0 "
    "UNION ALL SELECT date(?2), 999, '', 0 "
    "UNION ALL SELECT substr(a.lqsj, 1, 10), 9999, '留抢', COUNT(*) FROM jz_jzlqxxdjb a "
    "  JOIN ksdmb k ON a.ksdm = k.ksdm AND k.mjpb = 1 WHERE a.lqsj BETWEEN ?1 AND ?2 GROUP BY 1 "
    "UNION ALL SELECT substr(a.lqsj, 1, 10), 10000 + coalesce(g.sycs, 0), a.lqqx, COUNT(*) FROM jz_jzlqxxdjb0 a "
    "  LEFT JOIN gydmb g ON a.lqqx = g.dmmc AND g.dmlb = 'LQQX0' WHERE a.lqsj BETWEEN ?1 AND ?2 GROUP BY 1, 2, 3";

bench::PlainYear &plain()
{
    static bench::PlainYear year;
    return year;
}

// ?1 and ?2 the period's first and last second, ?3 its last day's number.
bench::Rows byHand(const QDateTime &begin, const QDateTime &end, int lastDay)
{
    const QByteArray b = begin.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    const QByteArray e = end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    return bench::linesOf(plain().handle(), kPresence, [&](sqlite3_stmt *st) {
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, e.constData(), int(e.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, lastDay);
    });
}

void BM_DailyRoomPresence366Days(benchmark::State &state)
{
    bench::reportFrame().openSheet(QStringLiteral("w_jzmrllqrsfktj"));
    auto *w = dynamic_cast<roompresence::w_jzmrllqrsfktj *>(bench::reportFrame().sheet(QStringLiteral("w_jzmrllqrsfktj")));
    if (!w)
        qFatal("bench: w_jzmrllqrsfktj did not open");
    QCoreApplication::processEvents();
    const QDateTime end = bench::DemoYear::get().end();
    const QDateTime begin(end.date().addDays(-366), QTime(0, 0));
    w->uo_1.em_1.setText(begin.date().toString(Qt::ISODate));
    w->uo_1.em_2.setText(end.date().toString(Qt::ISODate));
    bench::comparePair(
        state,
        [&] {
            rt::userinput::click(w->cb_js);
            benchmark::DoNotOptimize(w->widget()->grab());
            return bench::Rows(w->dw_1.rowCount());
        },
        [&] { return byHand(begin, end, 366); });
    w->close();
}
BENCHMARK(BM_DailyRoomPresence366Days)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// The window's select alone, translated and stepped to its last row.
void BM_DailyRoomPresenceSelect(benchmark::State &state)
{
    static const std::unique_ptr<backend::Session> session = bench::DemoYear::get().connect();
    const QDateTime end = bench::DemoYear::get().end();
    const QDateTime begin(end.date().addDays(-366), QTime(0, 0), Qt::UTC);
    roompresence::w_jzmrllqrsfktj w;
    const QString select = roompresence::presenceSelect(366) + w.dw_1.getSQLSelect();
    bench::comparePair(
        state,
        [&] {
            backend::Error error;
            auto st = session->prepare(select, error);
            if (!st)
                qFatal("bench: %s", qPrintable(error.text));
            st->bind(QStringLiteral("RQ1"), begin);
            st->bind(QStringLiteral("RQ2"), end);
            QSet<QString> days;
            while (st->step() == backend::Statement::Step::Row)
                days.insert(backend::datumText(st->value(2)));
            return bench::Rows(days.size());
        },
        [&] { return byHand(begin, end, 366); });
}
BENCHMARK(BM_DailyRoomPresenceSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> classes[] = {
    [] { return std::make_unique<roompresence::w_jzmrllqrsfktj>(); },
};

} // namespace
