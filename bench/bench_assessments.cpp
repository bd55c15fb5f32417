// Retrieving the demo year's admission and trauma assessments (bench/demo_year.h)
// into their query windows and showing the first screen, against running the
// same translated select alone. Target: the year's retrieve under 1 s.
//
//     build/relwithdebinfo/bench/bench_assessments

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "kelvra_report/assessments/w_jzcspgdjcx.h"
#include "kelvra_report/assessments/w_jzrypgdjcx.h"
#include "platform/base/backend.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/userinput.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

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

// The query window as a user has it, the period the whole year; closed
// again at the end of each run of the benchmark.
struct QueryWindow
{
    assessments::w_assessmentquery *window = nullptr;
    std::unique_ptr<backend::Session> session = bench::DemoYear::get().connect();

    explicit QueryWindow(const QString &className)
    {
        frame().openSheet(className);
        window = dynamic_cast<assessments::w_assessmentquery *>(frame().sheet(className));
        if (!window)
            qFatal("bench: the assessment query window did not open");
        QCoreApplication::processEvents();
        const bench::DemoYear &year = bench::DemoYear::get();
        window->uo_1.em_1.setText(year.parameters().firstDay.toString(Qt::ISODate));
        window->uo_1.em_2.setText(year.end().date().toString(Qt::ISODate));
    }

    ~QueryWindow() { window->close(); }
    QueryWindow(const QueryWindow &) = delete;
    QueryWindow &operator=(const QueryWindow &) = delete;

    bench::Rows retrieveAndShow() const
    {
        rt::userinput::click(window->cb_js);
        benchmark::DoNotOptimize(window->widget()->grab());
        return bench::Rows(window->dw_1.rowCount());
    }

    bench::Rows selectAlone() const
    {
        backend::Error error;
        auto st = session->prepare(window->is_oldselect, error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        st->bind(QStringLiteral("RQ1"), bench::DemoYear::get().begin());
        st->bind(QStringLiteral("RQ2"), bench::DemoYear::get().end());
        qint64 rows = 0;
        while (st->step() == backend::Statement::Step::Row) {
            for (int c = 0; c < st->columnCount(); ++c)
                benchmark::DoNotOptimize(st->value(c));
            ++rows;
        }
        return bench::Rows(rows);
    }
};

void BM_YearIntoAdmissionQuery(benchmark::State &state)
{
    const QueryWindow q(QStringLiteral("w_jzrypgdjcx"));
    bench::comparePair(state, [&] { return q.retrieveAndShow(); }, [&] { return q.selectAlone(); });
}
BENCHMARK(BM_YearIntoAdmissionQuery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

void BM_YearIntoTraumaQuery(benchmark::State &state)
{
    const QueryWindow q(QStringLiteral("w_jzcspgdjcx"));
    bench::comparePair(state, [&] { return q.retrieveAndShow(); }, [&] { return q.selectAlone(); });
}
BENCHMARK(BM_YearIntoTraumaQuery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(5));

// Keeps the window classes in this program, which opens them by name only.
const std::function<std::unique_ptr<rt::Window>()> queryClasses[] = {
    [] { return std::make_unique<assessments::w_jzrypgdjcx>(); },
    [] { return std::make_unique<assessments::w_jzcspgdjcx>(); },
};

} // namespace
