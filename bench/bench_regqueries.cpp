// Retrieving the demo year's triage registrations (bench/demo_year.h: about
// 146,000 rows of 42 columns, the computed grade, age and early-warning score
// among them) into the triage query window and showing its first screen,
// against running the same translated select alone. Targets: the first screen
// within 2 s, and within 1.5 times the select alone. The custom retrieve of the
// same year, its condition spliced in, against the retrieve by period: within
// 1.5 times.
//
//     build/relwithdebinfo/bench/bench_regqueries

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/base/backend.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/signin/str_login.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// The frame on the year, its transaction connected once a process.
host::w_main &frame()
{
    static host::w_main *const opened = [] {
        bench::DemoYear::get().connect(host::sqlca);
        host::gi_xtxh = 1;
        host::gi_yjfjms = 0;
        zivuz::login.userid = QStringLiteral("0002");
        rt::openWindow(QStringLiteral("w_main"));
        host::w_main *f = host::w_main::current();
        f->widget()->resize(1440, 900);
        return f;
    }();
    return *opened;
}

// The query window as a user has it: a sheet of the frame on the demo
// database, the period set to the whole year, the computed grade shown;
// closed again at the end of each run of the benchmark.
struct QueryWindow
{
    regqueries::w_jzyjbrdjcx *window = nullptr;
    std::unique_ptr<backend::Session> session = bench::DemoYear::get().connect();

    QueryWindow()
    {
        frame().openSheet(QStringLiteral("w_jzyjbrdjcx"));
        window = dynamic_cast<regqueries::w_jzyjbrdjcx *>(frame().sheet(QStringLiteral("w_jzyjbrdjcx")));
        if (!window)
            qFatal("bench: the triage query window did not open");
        QCoreApplication::processEvents();
        const bench::DemoYear &year = bench::DemoYear::get();
        window->uo_1.em_1.setText(year.parameters().firstDay.toString(Qt::ISODate));
        window->uo_1.em_2.setText(year.end().date().toString(Qt::ISODate));
    }

    ~QueryWindow() { window->close(); }
    QueryWindow(const QueryWindow &) = delete;
    QueryWindow &operator=(const QueryWindow &) = delete;

    // From the click on cb_js to the first screen drawn.
    bench::Rows retrieveAndShow() const
    {
        rt::userinput::click(window->cb_js);
        benchmark::DoNotOptimize(window->widget()->grab());
        return bench::Rows(window->dw_1.rowCount());
    }

    // From the click on cb_zdyjs to the first screen drawn: the filter dialog
    // opens on dw_1 and answers a condition every registration meets.
    bench::Rows customRetrieveAndShow() const
    {
        rt::testing::whenOpened(QStringLiteral("w_filter"), [](rt::Window &w) {
            w.closeWithReturn(QStringLiteral("( jz_jzyjbrdjb.jlxh IS NOT NULL )^(记录序号 不为空)"));
        });
        rt::userinput::click(window->cb_zdyjs);
        benchmark::DoNotOptimize(window->widget()->grab());
        return bench::Rows(window->dw_1.rowCount());
    }

    // The same select, translated and stepped to its last row on a session
    // of its own, every value read.
    bench::Rows selectAlone() const
    {
        backend::Error error;
        auto st = session->prepare(window->is_oldselect, error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        st->bind(QStringLiteral("RQ1"), bench::DemoYear::get().begin());
        st->bind(QStringLiteral("RQ2"), bench::DemoYear::get().end());
        st->bind(QStringLiteral("yjfjms"), 0.0);
        qint64 rows = 0;
        while (st->step() == backend::Statement::Step::Row) {
            for (int c = 0; c < st->columnCount(); ++c)
                benchmark::DoNotOptimize(st->value(c));
            ++rows;
        }
        return bench::Rows(rows);
    }
};

// The first screen is the subject, the select alone its baseline; the
// first screen ≤ 2 s and the ratio ≤ 1.5 are the figures to hold.
void BM_YearIntoTriageQuery(benchmark::State &state)
{
    const QueryWindow q;
    bench::comparePair(state, [&] { return q.retrieveAndShow(); }, [&] { return q.selectAlone(); });
}
BENCHMARK(BM_YearIntoTriageQuery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// The custom retrieve is the subject, the retrieve by period its baseline:
// the spliced condition, the dialog and the column protection within 1.5×.
void BM_YearCustomRetrieveIntoTriageQuery(benchmark::State &state)
{
    const QueryWindow q;
    bench::comparePair(state, [&] { return q.customRetrieveAndShow(); }, [&] { return q.retrieveAndShow(); });
}
BENCHMARK(BM_YearCustomRetrieveIntoTriageQuery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> triageQueryClass = [] {
    return std::make_unique<regqueries::w_jzyjbrdjcx>();
};
const std::function<std::unique_ptr<rt::Window>()> filterClass = [] { return std::make_unique<zivuz::w_filter>(); };

} // namespace
