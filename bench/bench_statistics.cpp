// The statistics windows on the demo year (bench/demo_year.h): a click on the
// retrieve button of each window, for the whole year, to its crosstab built
// and first screen drawn, against a hand-written SQLite query over the same
// file that yields the same rows (the report's lines: days or months). The
// observation-room counts also for each rule and for 92, 183 and 366 days.
// Targets: each first screen under 1 s and within 1.5 times its query; the
// room counts' 734 blocks under 2 s for every rule.
//
//     build/relwithdebinfo/bench/bench_statistics

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "kelvra_report/roomcounts/w_jzlqrjrcfktj.h"
#include "kelvra_report/roomcounts/w_jzmrlqrcfktj.h"
#include "kelvra_report/triagestats/w_jzrcfktj.h"
#include "kelvra_report/triagestats/w_jzrcfstj.h"
#include "kelvra_report/triagestats/w_jzyjrjrcfktj.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

host::w_main &frame()
{
    static host::w_main *const opened = [] {
        bench::DemoYear::get().connect(host::sqlca);
        host::gi_xtxh = 1;
        host::gi_yjfjms = 1;
        rt::openWindow(QStringLiteral("w_main"));
        host::w_main *f = host::w_main::current();
        f->widget()->resize(1440, 900);
        return f;
    }();
    return *opened;
}

bench::PlainYear &plain()
{
    static bench::PlainYear year;
    return year;
}

QString text(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The query's rows stepped through, every value read; the rows counted as
// the report's lines, the distinct values of the first column.
bench::Rows runPlain(const QString &sql, const QStringList &binds)
{
    sqlite3 *db = plain().handle();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    for (int i = 0; i < binds.size(); ++i) {
        const QByteArray t = binds[i].toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    QSet<QByteArray> lines;
    while (sqlite3_step(st) == SQLITE_ROW) {
        lines.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        for (int c = 1; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return bench::Rows(lines.size());
}

// A statistics window as a user has it, on the year's last `days` days.
template <class W>
struct StatsWindow
{
    W *window = nullptr;
    QDateTime begin;
    QDateTime end = bench::DemoYear::get().end();

    StatsWindow(const char *className, int days)
    {
        frame().openSheet(QLatin1String(className));
        window = dynamic_cast<W *>(frame().sheet(QLatin1String(className)));
        if (!window)
            qFatal("bench: %s did not open", className);
        QCoreApplication::processEvents();
        begin = QDateTime(end.date().addDays(1 - days), QTime(0, 0));
        window->uo_1.em_1.setText(begin.date().toString(Qt::ISODate));
        window->uo_1.em_2.setText(end.date().toString(Qt::ISODate));
    }
    ~StatsWindow() { window->close(); }
    StatsWindow(const StatsWindow &) = delete;
    StatsWindow &operator=(const StatsWindow &) = delete;

    bench::Rows retrieveAndShow() const
    {
        rt::userinput::click(window->cb_js);
        benchmark::DoNotOptimize(window->widget()->grab());
        return bench::Rows(window->dw_1.rowCount());
    }
};

// Counted per day and code, and per day and consultation text, before the
// departments are met: pairing every registration with every department
// takes seconds in SQLite too.
const char kVisits[] =
    "WITH r AS (SELECT substr(rysj, 1, 10) d, ksdm, hzksdm FROM jz_jzyjbrdjb WHERE rysj BETWEEN ?1 AND ?2) "
    "SELECT d, xh, ksmc, sum(j), sum(h) FROM ("
    "SELECT e.d d, k.xh xh, k.ksmc ksmc, e.n j, 0 h FROM (SELECT d, ksdm, count(*) n FROM r GROUP BY 1, 2) e "
    "JOIN ksdmb k ON k.ksdm = e.ksdm WHERE k.mjpb = 1 UNION ALL "
    "SELECT c.d, k.xh, k.ksmc, 0, c.n FROM (SELECT d, hzksdm, count(*) n FROM r WHERE hzksdm IS NOT NULL GROUP BY 1, 2) c "
    "JOIN ksdmb k ON instr(c.hzksdm, '|' || k.ksdm || '|') > 0 WHERE k.mjpb = 1) GROUP BY 1, 2, 3";
// Counted per day and interval start before the labels are written, as the
// report does.
const char kIntervals[] =
    "SELECT d, printf('%02d:%02d至%02d:%02d', s / 60, s % 60, (s + 120) % 1440 / 60, (s + 120) % 60), n "
    "FROM (SELECT substr(rysj, 1, 10) d, (CAST(substr(rysj, 12, 2) AS INTEGER) * 60 "
    "+ CAST(substr(rysj, 15, 2) AS INTEGER)) / 120 * 120 s, COUNT(*) n FROM jz_jzyjbrdjb "
    "WHERE rysj BETWEEN ?1 AND ?2 AND (ksdm IS NOT NULL OR hzksdm IS NOT NULL) GROUP BY 1, 2)";
const char kMonthly[] =
    "SELECT substr(day, 1, 7), xh, ksmc, min(c), max(c), round(avg(c)) FROM ("
    "SELECT substr(r.rysj, 1, 10) day, CASE WHEN k.ksmc IS NULL THEN 99 ELSE k.xh END xh, "
    "coalesce(r.ksmc, '会诊科室') ksmc, COUNT(*) c FROM jz_jzyjbrdjb r LEFT JOIN ksdmb k ON r.ksdm = k.ksdm "
    "WHERE r.rysj BETWEEN ?1 AND ?2 AND (r.ksdm IS NOT NULL OR r.hzksdm IS NOT NULL) "
    "GROUP BY 1, 2, 3) GROUP BY 1, 2, 3";

// The room counts of a rule by hand: the stays begun on a day grouped by
// their day, the stays present at a day's end by the days of the period
// joined to the stays they count; the daily report with each day's total.
QString roomsByHand(roomcounts::CountRule rule, bool monthly)
{
    const QString from = QStringLiteral("FROM jz_jzlqxxdjb a LEFT JOIN ksdmb k ON a.ksdm = k.ksdm ");
    const QString leaves = QStringLiteral("LEFT JOIN jz_jzlqxxdjb0 c ON a.yjjlxh = c.yjjlxh ");
    QString days, counts;
    switch (rule) {
    case roomcounts::CountRule::Entered:
        counts = QStringLiteral("SELECT substr(a.lqsj, 1, 10) day, k.xh xh, a.ksmc ksmc, COUNT(*) c ") + from
                 + QStringLiteral("WHERE a.lqsj BETWEEN ?1 AND ?2 GROUP BY 1, 2, 3");
        break;
    case roomcounts::CountRule::EnteredPresent:
        counts = QStringLiteral("SELECT substr(a.lqsj, 1, 10) day, k.xh xh, a.ksmc ksmc, COUNT(*) c ") + from + leaves
                 + QStringLiteral("WHERE a.lqsj BETWEEN ?1 AND ?2 "
                                  "AND (c.lqsj IS NULL OR c.lqsj >= date(a.lqsj, '+1 day')) GROUP BY 1, 2, 3");
        break;
    case roomcounts::CountRule::Present:
    case roomcounts::CountRule::Continuing: {
        const QString test = rule == roomcounts::CountRule::Present
                                 ? QStringLiteral("a.lqsj < d.n AND (c.lqsj IS NULL OR c.lqsj >= d.n)")
                                 : QStringLiteral("a.lqsj < d.s AND (c.lqsj IS NULL OR c.lqsj >= d.n)");
        days = QStringLiteral("WITH RECURSIVE d(s, n) AS (SELECT ?1, datetime(?1, '+1 day') UNION ALL "
                              "SELECT n, datetime(n, '+1 day') FROM d WHERE n <= ?2)");
        counts = QStringLiteral("SELECT substr(d.s, 1, 10) day, k.xh xh, a.ksmc ksmc, COUNT(*) c FROM d, jz_jzlqxxdjb a "
                                "LEFT JOIN ksdmb k ON a.ksdm = k.ksdm ")
                 + leaves + QStringLiteral("WHERE %1 GROUP BY 1, 2, 3").arg(test);
        break;
    }
    }
    // The daily report's rows hold each day's total besides its departments.
    return (days.isEmpty() ? QStringLiteral("WITH ") : days + QStringLiteral(", ")) + QStringLiteral("counts AS (") + counts
           + (monthly ? QStringLiteral(") SELECT substr(day, 1, 7), xh, ksmc, min(c), max(c), round(avg(c)) FROM counts GROUP BY 1, 2, 3")
                      : QStringLiteral(") SELECT day, xh, ksmc, c FROM counts UNION ALL SELECT day, 9999, '合计', sum(c) FROM counts GROUP BY day"));
}

template <class W>
void windowAgainst(benchmark::State &state, const char *className, int days, const QString &byHand,
                   const std::function<void(W &)> &prepare = {})
{
    const StatsWindow<W> w(className, days);
    if (prepare)
        prepare(*w.window);
    const QStringList binds{text(w.begin), text(w.end)};
    bench::comparePair(state, [&] { return w.retrieveAndShow(); }, [&] { return runPlain(byHand, binds); });
}

void BM_VisitsPerDepartment(benchmark::State &state)
{
    windowAgainst<triagestats::w_jzrcfktj>(state, "w_jzrcfktj", 366, QString::fromUtf8(kVisits));
}
void BM_VisitsPerInterval(benchmark::State &state)
{
    windowAgainst<triagestats::w_jzrcfstj>(state, "w_jzrcfstj", 366, QString::fromUtf8(kIntervals));
}
void BM_MonthlyTriageFigures(benchmark::State &state)
{
    windowAgainst<triagestats::w_jzyjrjrcfktj>(state, "w_jzyjrjrcfktj", 366, QString::fromUtf8(kMonthly));
}

// Arguments: the rule's place in the list, and the days.
void BM_DailyRoomCounts(benchmark::State &state)
{
    const auto rule = roomcounts::CountRule(state.range(0));
    windowAgainst<roomcounts::w_jzmrlqrcfktj>(state, "w_jzmrlqrcfktj", int(state.range(1)), roomsByHand(rule, false),
                                              [rule](roomcounts::w_jzmrlqrcfktj &w) {
                                                  w.ddlb_1.setText(roomcounts::countRuleItems().value(int(rule)));
                                              });
}
void BM_MonthlyRoomCounts(benchmark::State &state)
{
    const auto rule = roomcounts::CountRule(state.range(0));
    windowAgainst<roomcounts::w_jzlqrjrcfktj>(state, "w_jzlqrjrcfktj", 366, roomsByHand(rule, true),
                                              [rule](roomcounts::w_jzlqrjrcfktj &w) {
                                                  w.ddlb_1.setText(roomcounts::countRuleItems().value(int(rule)));
                                              });
}

BENCHMARK(BM_VisitsPerDepartment)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));
BENCHMARK(BM_VisitsPerInterval)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));
BENCHMARK(BM_MonthlyTriageFigures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));
BENCHMARK(BM_DailyRoomCounts)
    ->ArgsProduct({{0, 1, 2, 3}, {366}})
    ->ArgsProduct({{1, 3}, {92, 183}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::rounds(3));
BENCHMARK(BM_MonthlyRoomCounts)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::rounds(3));

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> classes[] = {
    [] { return std::make_unique<triagestats::w_jzrcfktj>(); },
    [] { return std::make_unique<triagestats::w_jzrcfstj>(); },
    [] { return std::make_unique<triagestats::w_jzyjrjrcfktj>(); },
    [] { return std::make_unique<roomcounts::w_jzmrlqrcfktj>(); },
    [] { return std::make_unique<roomcounts::w_jzlqrjrcfktj>(); },
};

} // namespace
