// The daily work report and the daily patient list on the demo year
// (bench/demo_year.h), reporting its last day to 23:59: each select translated
// and run against the same rows written by hand for SQLite (target: within
// 1.5 times), and each window's retrieve to its first screen (target: under
// 1 s).
//
//     build/relwithdebinfo/bench/bench_workreports

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "bench/steppedrows.h"
#include "kelvra_report/workreports/w_jzllqgzrbb.h"
#include "kelvra_report/workreports/w_jzlqbrrbb.h"
#include "platform/base/backend.h"
#include "platform/datawindow/loader.h"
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

// Measures two reports at two levels, all for the day returned here. For the selects, translated()
// loads a data window definition and runs its select through the backend session, while
// handWritten() runs plain SQL on a second connection, and bench::comparePair sets the two against
// each other. For the windows, retrieveWindow() opens a sheet in the shared frame, fills in the
// day and time and measures only the click and the drawing. The connections and the frame are
// created on first use and kept for later benchmarks.
QDate reportDay()
{
    return bench::DemoYear::get().end().date();
}

// Both bounds are in UTC, so their clock figures reach the text form unchanged and no daylight
// saving shift can move midnight.
QDateTime begin()
{
    return QDateTime(reportDay(), QTime(0, 0), Qt::UTC);
}

// The last whole second of the day: BETWEEN includes both its ends, so begin() to end() covers the
// day at a precision of seconds.
QDateTime end()
{
    return QDateTime(reportDay(), QTime(23, 59, 59), Qt::UTC);
}

// The hand-written queries compare moments as strings; with the largest unit first and fixed
// widths, text order is time order. SQLite's julianday() reads this form too.
QByteArray text(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
}

struct Year
{
    std::unique_ptr<backend::Session> session = bench::DemoYear::get().connect();
    // kPatientList calls uf_get_age, which SQLite does not have built in, so its prepare would
    // fail on a connection that does not register the function.
    bench::PlainYear plain{bench::PlainYear::Functions::StandIn};
};

Year &year()
{
    static Year y;
    return y;
}

// The data window object's select, translated and stepped to its last row.
Rows translated(const char *dataObject, bool digest)
{
    QString error;
    // Loading the definition and preparing the select are part of this side's work on every call,
    // not only the stepping.
    const std::optional<dw::Definition> definition = dw::loadDefinition(QLatin1String(dataObject), error);
    if (!definition)
        qFatal("bench: %s", qPrintable(error));
    backend::Error failure;
    auto st = year().session->prepare(definition->select, failure);
    if (!st)
        qFatal("bench: %s", qPrintable(failure.text));
    // Only two moments are bound here; the third one of the hand-written work report, the end a
    // day earlier, has no counterpart among these binds.
    st->bind(QStringLiteral("RQ1"), begin());
    st->bind(QStringLiteral("RQ2"), end());
    return bench::stepRows(*st, digest);
}

Rows handWritten(const char *sql, bool digest)
{
    sqlite3 *db = year().plain.handle();
    // Bound with SQLITE_STATIC, so SQLite keeps pointers to these bytes instead of copying them;
    // the array must outlive the stepping, which it does by lasting until the return.
    const QByteArray binds[] = {text(begin()), text(end()), text(end().addDays(-1))};
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    // The statement's own parameter count sets the binds: three for kWorkReport, two for
    // kPatientList, which leaves the last text unused. A query with a fourth parameter would need
    // a fourth entry in the array.
    for (int i = 0; i < sqlite3_bind_parameter_count(st); ++i)
        sqlite3_bind_text(st, i + 1, binds[i].constData(), -1, SQLITE_STATIC);
    const Rows rows = bench::stepRows(st, digest);
    sqlite3_finalize(st);
    return rows;
}

// ?1 the day's begin, ?2 its end, ?3 the end one day earlier.
constexpr char kWorkReport[] =
    "SELECT 10 xh, '留    抢', '前日留抢', e.ksmc, count(*) FROM jz_jzlqxxdjb e"
    "  LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
    "  WHERE e.lqsj < ?3 AND (d.lqsj > ?3 OR d.lqsj IS NULL) GROUP BY e.ksmc"
    " UNION ALL SELECT 20, '留    抢', '当日入抢', ksmc, count(*) FROM jz_jzlqxxdjb"
    "  WHERE lqsj BETWEEN ?1 AND ?2 GROUP BY ksmc"
    " UNION ALL SELECT 30, '留    抢', '当日留抢', e.ksmc, count(*) FROM jz_jzlqxxdjb e"
    "  LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
    "  WHERE e.lqsj < ?2 AND (d.lqsj > ?2 OR d.lqsj IS NULL) GROUP BY e.ksmc"
    " UNION ALL SELECT 40, '离    抢', '当日离抢', e.ksmc, count(*) FROM jz_jzlqxxdjb0 d"
    "  JOIN jz_jzlqxxdjb e ON e.yjjlxh = d.yjjlxh WHERE d.lqsj BETWEEN ?1 AND ?2 GROUP BY e.ksmc"
    " UNION ALL SELECT 50 + coalesce(g.pxxh, 0), '离    抢', d.lqqx, e.ksmc, count(*) FROM jz_jzlqxxdjb0 d"
    "  JOIN jz_jzlqxxdjb e ON e.yjjlxh = d.yjjlxh LEFT JOIN gydmb g ON g.dmmc = d.lqqx AND g.dmlb = 'LQQX0'"
    "  WHERE d.lqsj BETWEEN ?1 AND ?2 GROUP BY 1, d.lqqx, e.ksmc";

// ?1 the day's begin, ?2 the moment.
constexpr char kPatientList[] =
    "SELECT CASE WHEN e.lqsj >= ?1 THEN '现有新留抢的病人' ELSE '现有继续留抢病人' END, e.yjjlxh, e.ksmc, e.lqqx,"
    " e.cwh, e.lqzd, CAST((julianday(?2) - julianday(e.lqsj)) * 24 AS INTEGER), t.bah, t.brxm, t.jzkh, t.xb,"
    " uf_get_age(t.csrq, e.lqsj, 1), t.zy, t.lxdh, t.lxdz"
    " FROM jz_jzlqxxdjb e JOIN jz_jzyjbrdjb t ON t.jlxh = e.yjjlxh"
    " LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
    " WHERE e.lqsj <= ?2 AND (d.lqsj > ?2 OR d.lqsj IS NULL)";

// A stay can count in several groups. One begun at 08:00 on the report day and ended at 10:00
// counts in 20, 40 and one of the groups from 50 on, but not in 10 or 30. One begun two days
// earlier and not ended counts in 10 and 30 only.
void BM_DailyWorkReportSelect(benchmark::State &state)
{
    bench::comparePair(
        state, [](bool digest) { return translated("d_jzllqgzrbb", digest); },
        [](bool digest) { return handWritten(kWorkReport, digest); });
}
BENCHMARK(BM_DailyWorkReportSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(10));

// The hand-written list cuts the hours of stay to whole ones: a stay begun at 21:30 shows 2 at
// 23:59:59. A stay without a leaving row is kept by the left join, but one without a registration
// drops out.
void BM_DailyPatientListSelect(benchmark::State &state)
{
    bench::comparePair(
        state, [](bool digest) { return translated("d_jzlqbrrbb", digest); },
        [](bool digest) { return handWritten(kPatientList, digest); });
}
BENCHMARK(BM_DailyPatientListSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(10));

// ---------------------------------------------------------------- the windows

host::w_main &frame()
{
    static host::w_main *const opened = [] {
        // The connection and the global are in place before w_main opens, so its opening can
        // already use them. The fixed size keeps the drawn area the same from run to run.
        bench::DemoYear::get().connect(host::sqlca);
        host::gi_xtxh = 1;
        rt::openWindow(QStringLiteral("w_main"));
        host::w_main *f = host::w_main::current();
        f->widget()->resize(1440, 900);
        return f;
    }();
    return *opened;
}

// The window as a user has it, a sheet of the frame, set to the last day to
// 23:59; from the click on its retrieve button to the first screen drawn.
template <class W>
void retrieveWindow(benchmark::State &state, const char *className)
{
    frame().openSheet(QLatin1String(className));
    auto *w = dynamic_cast<W *>(frame().sheet(QLatin1String(className)));
    // Null both when no such sheet exists and when it is of another class than W.
    if (!w)
        qFatal("bench: %s did not open", className);
    // Lets events posted during the opening run now, so they neither fall into the measured click
    // nor come after the fields are set.
    QCoreApplication::processEvents();
    // The box is cleared before its clicked event runs, and the fields are filled afterwards, so
    // the values set here stand whatever that event does to them.
    w->uo_1.cbx_1.setChecked(false);
    w->uo_1.cbx_1.triggerEvent(QStringLiteral("clicked"));
    w->uo_1.em_1.setText(reportDay().toString(Qt::ISODate));
    w->uo_1.em_2.setText(QStringLiteral("23:59"));
    bench::measure(state, [w] {
        rt::userinput::click(w->cb_js);
        // grab() renders the window at once, which puts the drawing inside the measured time
        // instead of leaving it to a later paint event.
        benchmark::DoNotOptimize(w->widget()->grab());
        return Rows(w->dw_1.rowCount());
    });
    // Closed only after the last round, since the measured lambda holds the bare pointer.
    w->close();
}

// The type and the string must name the same class: the sheet is opened by the string and cast to
// the type.
void BM_DailyWorkReportWindow(benchmark::State &state)
{
    retrieveWindow<workreports::w_jzllqgzrbb>(state, "w_jzllqgzrbb");
}
BENCHMARK(BM_DailyWorkReportWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

void BM_DailyPatientListWindow(benchmark::State &state)
{
    retrieveWindow<workreports::w_jzlqbrrbb>(state, "w_jzlqbrrbb");
}
BENCHMARK(BM_DailyPatientListWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> reportClasses[] = {
    [] { return std::make_unique<workreports::w_jzllqgzrbb>(); },
    [] { return std::make_unique<workreports::w_jzlqbrrbb>(); },
};

} // namespace
