// The monthly reports of w_report on the demo year (bench/demo_year.h): a
// click on the retrieve button over the whole year, to the crosstab built and
// first screen drawn, against a hand-written SQLite query over the same file
// that yields the same rows (the report's lines: its months). Target: each
// under 1 s and within 1.5 times its query.
//
//     build/relwithdebinfo/bench/bench_monthlyreports

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "bench/reportframe.h"
#include "kelvra_report/monthlyreports/w_report.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

// With the stand-in's functions, for the database's own triage grade.
bench::PlainYear &plain()
{
    static bench::PlainYear year(bench::PlainYear::Functions::StandIn);
    return year;
}

const char kManualGrades[] =
    "SELECT substr(rysj, 1, 7), yjfj, COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN ?1 AND ?2 AND ksdm IS NOT NULL "
    "GROUP BY 1, 2";
const char kSystemGrades[] =
    "SELECT substr(rysj, 1, 7), uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m), COUNT(*) "
    "FROM jz_jzyjbrdjb WHERE rysj BETWEEN ?1 AND ?2 AND ksdm IS NOT NULL GROUP BY 1, 2";
// Each departure's whole hours once, then counted into the cumulative bands.
const char kStayBands[] =
    "WITH s AS (SELECT substr(c.lqsj, 1, 7) m, CAST((julianday(c.lqsj) - julianday(a.lqsj)) * 24 AS INTEGER) h "
    "FROM jz_jzlqxxdjb0 c JOIN jz_jzlqxxdjb a ON c.yjjlxh = a.yjjlxh JOIN jz_jzyjbrdjb t ON a.yjjlxh = t.jlxh "
    "WHERE c.lqsj BETWEEN ?1 AND ?2) "
    "SELECT m, sum(h < 6), sum(h < 24), sum(h < 48), sum(h < 72), sum(h >= 72) FROM s GROUP BY m";

// Binds the year's first and last second.
bench::Rows byHand(const char *sql)
{
    const QByteArray b = bench::DemoYear::get().begin().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    const QByteArray e = bench::DemoYear::get().end().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    return bench::linesOf(plain().handle(), sql, [&](sqlite3_stmt *st) {
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, e.constData(), int(e.size()), SQLITE_TRANSIENT);
    });
}

// w_report on one report over the year, closed again at the end.
void reportAgainst(benchmark::State &state, const char *dataObject, const char *sql)
{
    bench::reportFrame().openSheet(QStringLiteral("w_report"), rt::OpenParm(QLatin1String(dataObject)));
    auto *w = dynamic_cast<monthlyreports::w_report *>(bench::reportFrame().sheet(QStringLiteral("w_report")));
    if (!w)
        qFatal("bench: w_report did not open");
    QCoreApplication::processEvents();
    const bench::DemoYear &year = bench::DemoYear::get();
    w->uo_1.em_1.setText(year.begin().date().toString(Qt::ISODate));
    w->uo_1.em_3.setText(QStringLiteral("00:00:00"));
    w->uo_1.em_2.setText(year.end().date().toString(Qt::ISODate));
    w->uo_1.em_4.setText(QStringLiteral("23:59:59"));
    bench::comparePair(
        state,
        [&] {
            rt::userinput::click(w->cb_js);
            benchmark::DoNotOptimize(w->widget()->grab());
            return bench::Rows(w->dw_1.rowCount());
        },
        [&] { return byHand(sql); });
    w->close();
}

void BM_MonthlyManualGradesYear(benchmark::State &state)
{
    reportAgainst(state, "d_jzyjrctj_rgyjfj_month", kManualGrades);
}
void BM_MonthlySystemGradesYear(benchmark::State &state)
{
    reportAgainst(state, "d_jzyjrctj_xtyjfj_month", kSystemGrades);
}
void BM_MonthlyStayBandsYear(benchmark::State &state)
{
    reportAgainst(state, "d_jzlqrctj0_zlsj_month", kStayBands);
}
BENCHMARK(BM_MonthlyManualGradesYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));
BENCHMARK(BM_MonthlySystemGradesYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));
BENCHMARK(BM_MonthlyStayBandsYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> classes[] = {
    [] { return std::make_unique<monthlyreports::w_report>(); },
};

} // namespace
