// The visit graph windows on the demo year (bench/demo_year.h): a click that
// retrieves the whole year into each graph and draws it, against a
// hand-written SQLite query over the same file that yields the same points
// (departments, months, days of the week). The department graph by period;
// the whole centre's monthly trend, and its days of the week as a pie, each
// switched to and retrieved. Target: each graph retrieved and drawn under 1 s.
//
//     build/relwithdebinfo/bench/bench_visitgraphs

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "kelvra_report/visitgraphs/w_akstjjzrctxfx.h"
#include "kelvra_report/visitgraphs/w_jzrcaksfltxfx.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

host::w_main &graphFrame()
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

// The rows of a hand-written query over the year, every value read.
bench::Rows plainPoints(const char *sql, const QDateTime &begin, const QDateTime &end)
{
    static bench::PlainYear year;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(year.handle(), sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(year.handle()));
        std::abort();
    }
    for (const auto &[n, at] : {std::pair{1, begin}, std::pair{2, end}}) {
        const QByteArray t = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    qint64 rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return bench::Rows(rows);
}

// A graph window on the year's last 366 days, as a user has it.
template <class W>
struct GraphWindow
{
    W *window = nullptr;
    QDateTime end = bench::DemoYear::get().end();
    QDateTime begin = QDateTime(end.date().addDays(-365), QTime(0, 0));

    explicit GraphWindow(const char *className)
    {
        graphFrame().openSheet(QLatin1String(className));
        window = dynamic_cast<W *>(graphFrame().sheet(QLatin1String(className)));
        if (!window)
            qFatal("bench: %s did not open", className);
        QCoreApplication::processEvents();
        window->uo_1.em_1.setText(begin.date().toString(Qt::ISODate));
        window->uo_1.em_2.setText(end.date().toString(Qt::ISODate));
    }
    ~GraphWindow() { window->close(); }
    GraphWindow(const GraphWindow &) = delete;
    GraphWindow &operator=(const GraphWindow &) = delete;

    // The click, then the window drawn with its graph.
    bench::Rows clickAndDraw(host::u_ownbtn &button) const
    {
        rt::userinput::click(button);
        benchmark::DoNotOptimize(window->widget()->grab());
        return bench::Rows(window->dw_1.rowCount());
    }
};

const char kDepartments[] =
    "SELECT k.xh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.rysj BETWEEN ?1 AND ?2 AND k.mjpb = 1 "
    "GROUP BY k.xh, k.ksmc HAVING sum(r.ksdm IS k.ksdm) + sum(instr(r.hzksdm, '|' || k.ksdm || '|') > 0) > 0";
const char kMonths[] =
    "SELECT substr(r.rysj, 1, 7) FROM jz_jzyjbrdjb r, ksdmb k WHERE r.rysj BETWEEN ?1 AND ?2 AND k.mjpb = 1 "
    "AND coalesce(k.zfpb, 0) = 0 GROUP BY 1 "
    "HAVING sum(r.ksmc IS k.ksmc) + sum(instr(r.hzksmc, '|' || k.ksmc || '|') > 0) > 0";
const char kWeekdays[] =
    "SELECT strftime('%w', r.rysj), k.ksmc FROM jz_jzyjbrdjb r, (SELECT DISTINCT ksmc FROM ksdmb) k "
    "WHERE r.rysj BETWEEN ?1 AND ?2 GROUP BY 1, 2 "
    "HAVING sum(r.ksmc IS k.ksmc) + sum(instr(r.hzksmc, '|' || k.ksmc || '|') > 0) > 0";

void BM_DepartmentGraph(benchmark::State &state)
{
    const GraphWindow<visitgraphs::w_jzrcaksfltxfx> w("w_jzrcaksfltxfx");
    bench::comparePair(state, [&] { return w.clickAndDraw(w.window->cb_js); },
                       [&] { return plainPoints(kDepartments, w.begin, w.end); });
}

// Arguments: 0 the monthly trend, 1 the days of the week as a pie.
void BM_CentreTrendAndWeekdays(benchmark::State &state)
{
    const GraphWindow<visitgraphs::w_akstjjzrctxfx> w("w_akstjjzrctxfx");
    w.window->dw_2.setItem(1, QStringLiteral("select"), rt::Value(QStringLiteral("JZZX")));
    host::u_ownbtn &button = state.range(0) == 0 ? w.window->cb_zsfx : w.window->cb_pie;
    const char *byHand = state.range(0) == 0 ? kMonths : kWeekdays;
    bench::comparePair(state, [&] { return w.clickAndDraw(button); },
                       [&] { return plainPoints(byHand, w.begin, w.end); });
}

BENCHMARK(BM_DepartmentGraph)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));
BENCHMARK(BM_CentreTrendAndWeekdays)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::rounds(5));

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> classes[] = {
    [] { return std::make_unique<visitgraphs::w_jzrcaksfltxfx>(); },
    [] { return std::make_unique<visitgraphs::w_akstjjzrctxfx>(); },
};

} // namespace
