// The leave reports on the demo year (bench/demo_year.h). Targets: the daily
// leave count's select over 367 calendar days (366 counted: the rows of 1,101
// day blocks, which the window gets grouped by the leave's day), translated
// and run, under 2 s and within 1.5 times the same rows written by hand for
// SQLite; every window's year retrieve under 1 s.
//
//     build/relwithdebinfo/bench/bench_roomstays

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "bench/steppedrows.h"
#include "kelvra_report/roomstays/w_jzlqzlyyrctj.h"
#include "kelvra_report/roomstays/w_jzmrlqrcfktj0.h"
#include "kelvra_report/roomstays/w_jzmrlqzltj.h"
#include "platform/base/backend.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

using bench::Rows;

host::w_main &frame()
{
    static host::w_main *const opened = [] {
        bench::DemoYear::get().connect(host::sqlca);
        host::gi_xtxh = 1;
        rt::openWindow(QStringLiteral("w_main"));
        host::w_main *f = host::w_main::current();
        f->widget()->resize(1440, 900);
        return f;
    }();
    return *opened;
}

QDate firstDay()
{
    return bench::DemoYear::get().parameters().firstDay;
}

// ---------------------------------------------------------------- the daily select

constexpr int kLastDay = 366;

// The same rows written by hand for SQLite: the leaves of the period counted
// per department, destination and day once, the subtotals and totals summed
// from those counts.
QString handWrittenSelect(bool admission)
{
    const QString test = QStringLiteral("(instr(a.lqqx, '住院') > 0 OR instr(a.lqqx, '手术') > 0)");
    const QString from = admission ? QStringLiteral(" FROM jz_jzlqxxdjb0 a WHERE ")
                                   : QStringLiteral(" FROM jz_jzlqxxdjb0 a JOIN jz_jzlqxxdjb b ON a.yjjlxh = b.yjjlxh WHERE ");
    const QString department = admission ? QStringLiteral("a.ksmc") : QStringLiteral("b.ksmc");
    return QStringLiteral("WITH c AS (SELECT %1 k, a.lqqx q, substr(a.lqsj, 1, 10) d, count(*) n%2"
                          "a.lqsj BETWEEN ?1 AND datetime(?1, '+%3 days', '+86399 seconds') AND %4 GROUP BY 1, 2, 3) "
                          "SELECT 0, k, q, n, d FROM c UNION ALL SELECT 1, '小计', q, sum(n), d FROM c GROUP BY q, d "
                          "UNION ALL SELECT 2, '合计', NULL, sum(n), d FROM c GROUP BY d")
        .arg(department, from)
        .arg(kLastDay)
        .arg(admission ? test : QStringLiteral("NOT ") + test);
}

struct Year
{
    std::unique_ptr<backend::Session> session = bench::DemoYear::get().connect();
    bench::PlainYear plain;
};

Year &year()
{
    static Year y;
    return y;
}

// The window's select of 367 days, translated and stepped to its last row.
Rows translated(const QString &mode, bool digest)
{
    backend::Error error;
    auto st = year().session->prepare(roomstays::w_jzmrlqrcfktj0::groupedSelect(mode, kLastDay), error);
    if (!st)
        qFatal("bench: %s", qPrintable(error.text));
    st->bind(QStringLiteral("RQ1"), QDateTime(firstDay(), QTime(0, 0), Qt::UTC));
    st->bind(QStringLiteral("RQ2"), QDateTime(firstDay().addDays(kLastDay), QTime(23, 59, 59), Qt::UTC));
    return bench::stepRows(*st, digest);
}

Rows handWritten(bool admission, bool digest)
{
    sqlite3 *db = year().plain.handle();
    const QByteArray begin = QDateTime(firstDay(), QTime(0, 0), Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = handWrittenSelect(admission).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    sqlite3_bind_text(st, 1, begin.constData(), -1, SQLITE_STATIC);
    const Rows rows = bench::stepRows(st, digest);
    sqlite3_finalize(st);
    return rows;
}

void BM_DailyLeavesToAdmissionSelect(benchmark::State &state)
{
    bench::comparePair(
        state, [](bool digest) { return translated(QStringLiteral("住院离抢"), digest); },
        [](bool digest) { return handWritten(true, digest); });
}
BENCHMARK(BM_DailyLeavesToAdmissionSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

void BM_DailyOtherLeavesSelect(benchmark::State &state)
{
    bench::comparePair(
        state, [](bool digest) { return translated(QStringLiteral("非住院离抢"), digest); },
        [](bool digest) { return handWritten(false, digest); });
}
BENCHMARK(BM_DailyOtherLeavesSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// ---------------------------------------------------------------- the windows

// A report window as a user has it, a sheet of the frame on the year; its
// period set by the caller, closed again at the end of each benchmark.
template <class W>
struct ReportWindow
{
    W *window = nullptr;

    explicit ReportWindow(const char *className)
    {
        frame().openSheet(QLatin1String(className));
        window = dynamic_cast<W *>(frame().sheet(QLatin1String(className)));
        if (!window)
            qFatal("bench: %s did not open", className);
        QCoreApplication::processEvents();
        window->uo_1.em_1.setText(firstDay().toString(Qt::ISODate));
    }
    ~ReportWindow() { window->close(); }
    ReportWindow(const ReportWindow &) = delete;
    ReportWindow &operator=(const ReportWindow &) = delete;

    // From the click on the retrieve button to the first screen drawn.
    Rows retrieveAndShow() const
    {
        rt::userinput::click(window->cb_js);
        benchmark::DoNotOptimize(window->widget()->grab());
        return Rows(window->dw_1.rowCount());
    }
};

void BM_DailyLeavesWindow367Days(benchmark::State &state)
{
    ReportWindow<roomstays::w_jzmrlqrcfktj0> w("w_jzmrlqrcfktj0");
    w.window->uo_1.em_2.setText(firstDay().addDays(kLastDay).toString(Qt::ISODate));
    w.window->ddlb_1.setText(QStringLiteral("非住院离抢"));
    bench::measure(state, [&] { return w.retrieveAndShow(); });
}
BENCHMARK(BM_DailyLeavesWindow367Days)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

void BM_LeavesByReasonYear(benchmark::State &state)
{
    ReportWindow<roomstays::w_jzlqzlyyrctj> w("w_jzlqzlyyrctj");
    w.window->uo_1.em_2.setText(bench::DemoYear::get().end().date().toString(Qt::ISODate));
    bench::measure(state, [&] { return w.retrieveAndShow(); });
}
BENCHMARK(BM_LeavesByReasonYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

void BM_LeavesByLengthYear(benchmark::State &state)
{
    ReportWindow<roomstays::w_jzmrlqzltj> w("w_jzmrlqzltj");
    w.window->uo_1.em_2.setText(bench::DemoYear::get().end().date().toString(Qt::ISODate));
    bench::measure(state, [&] { return w.retrieveAndShow(); });
}
BENCHMARK(BM_LeavesByLengthYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> reportClasses[] = {
    [] { return std::make_unique<roomstays::w_jzlqzlyyrctj>(); },
    [] { return std::make_unique<roomstays::w_jzmrlqrcfktj0>(); },
    [] { return std::make_unique<roomstays::w_jzmrlqzltj>(); },
};

} // namespace
