// The filter dialog as a user waits for it on the triage query's grid (42
// columns) holding 9,999 registrations of the demo year (bench/demo_year.h):
// opening it until it shows, the look-up of the user's automatic entry
// included, and entering the value cell of a line on the record number,
// whose 9,999 distinct values are its choices. Targets: each under 50 ms.
// Nothing else builds those choices, so each is timed alone.
//
//     build/relwithdebinfo/bench/bench_conditions

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/signin/str_login.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr long kDistinctValues = 9999;

// The triage query's grid with the first 9,999 registrations of the year,
// and the frame on the year, its transaction connected once a process. The
// grid stays for the process: a widget must not outlive the application.
host::u_qbv_dw &triageGrid()
{
    static host::u_qbv_dw *const grid = [] {
        const bench::DemoYear &year = bench::DemoYear::get();
        year.connect(host::sqlca);
        host::gi_xtxh = 1;
        host::gi_filter = 1;
        zivuz::login.userid = QStringLiteral("0002");
        rt::openWindow(QStringLiteral("w_main"));
        auto *g = new host::u_qbv_dw;
        if (!g->setDataObject(QStringLiteral("d_jzyjbrdjcx")))
            qFatal("bench: no d_jzyjbrdjcx");
        g->setTransObject(&host::sqlca);
        g->setRedraw(false);
        g->retrieve({rt::Value(year.begin()), rt::Value(year.begin().addDays(40)), rt::Value(0)});
        while (g->rowCount() > kDistinctValues)
            g->deleteRow(g->rowCount());
        g->setRedraw(true);
        if (g->rowCount() != kDistinctValues)
            qFatal("bench: the year's first 40 days hold %ld registrations", g->rowCount());
        return g;
    }();
    return *grid;
}

// Opens the dialog on the grid, runs the script once it shows and closes it.
void inFilter(const std::function<void(zivuz::w_filter &)> &script)
{
    rt::testing::whenOpened(QStringLiteral("w_filter"), [&](rt::Window &w) {
        auto &f = static_cast<zivuz::w_filter &>(w);
        script(f);
        f.closeWithReturn(QString());
    });
    rt::openWindow(QStringLiteral("w_filter"), rt::OpenParm(static_cast<rt::PowerObject *>(&triageGrid())));
}

void BM_OpenFilterOnTheTriageGrid(benchmark::State &state)
{
    triageGrid();
    bench::measure(state, [] {
        long columns = 0;
        inFilter([&](zivuz::w_filter &f) { columns = f.dw_filter.getChild(QStringLiteral("column_number"))->rowCount(); });
        return bench::Rows(columns);
    });
}
BENCHMARK(BM_OpenFilterOnTheTriageGrid)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(9));

// From the move into the value cell of a line just set to the record number
// until the cell takes input, its 9,999 choices built.
void BM_ValueChoicesOfNineThousandNineHundredNinetyNineNumbers(benchmark::State &state)
{
    const rt::Value jlxh(qint32(triageGrid().columnNumber(QStringLiteral("jlxh"))));
    inFilter([&](zivuz::w_filter &f) {
        bench::measure(state, [&] {
            f.dw_filter.setColumn(QStringLiteral("column_number"));
            f.dw_filter.setItem(f.dw_filter.getRow(), QStringLiteral("column_number"), jlxh);
            f.ib_change = true;
            f.dw_filter.setColumn(QStringLiteral("value"));
            return bench::Rows(f.dw_filter.getChild(QStringLiteral("value"))->rowCount());
        });
    });
}
BENCHMARK(BM_ValueChoicesOfNineThousandNineHundredNinetyNineNumbers)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::rounds(9));

// Keeps the window class in this program, which opens it by name only.
const std::function<std::unique_ptr<rt::Window>()> filterClass = [] { return std::make_unique<zivuz::w_filter>(); };

} // namespace
