// Retrieving the demo year's triage registrations (bench/demo_year.h: about
// 146,000 rows of the triage grid's 38 stored columns) into a data window, against stepping the same select through the backend without
// storing anything; then filtering and sorting those rows.
//
//     build/relwithdebinfo/bench/bench_datawindow
//
// The counters report the rows, the data window's memory for them and the raw
// text size of the data (every value written as text), whose ratio must stay
// under 3.

#include "bench/demo_year.h"
#include "bench/registrations.h"
#include "platform/base/backend.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/oracle/connect.h"
#include "platform/runtime/sql/transaction.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QString selectText() { return bench::registrationsSelect(); }

// The demo year, and the size of its registrations written as text (every
// value as text, dates as "yyyy-mm-dd hh:mm:ss"), measured once.
struct Year
{
    QString path = bench::DemoYear::get().path();
    QString user = bench::DemoYear::get().user();
    QString password = bench::DemoYear::get().password();
    qint64 rawTextBytes = 0;

    Year()
    {
        auto s = bench::DemoYear::get().connect();
        backend::Error error;
        auto st = s->prepare(selectText(), error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        st->bind(QStringLiteral("RQ1"), bench::DemoYear::get().begin());
        while (st->step() == backend::Statement::Step::Row) {
            for (int c = 0; c < st->columnCount(); ++c)
                rawTextBytes += backend::datumText(st->value(c)).toUtf8().size();
        }
    }
};

Year &year()
{
    static Year y;
    return y;
}

dw::Definition definition()
{
    QString yaml = QStringLiteral("name: d_reg\narguments:\n  - {name: RQ1, type: datetime}\nselect: \"%1\"\ncolumns:\n")
                       .arg(selectText());
    for (const bench::RegistrationColumn &c : bench::registrationColumns())
        yaml += QStringLiteral("  - {name: %1, dbname: %2, type: %3}\n").arg(c.name, c.dbName, c.type);
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

const QDateTime kFrom(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);   // before the whole year

void BM_StepSelectOnly(benchmark::State &state)
{
    backend::Error error;
    auto s = oracle::connect(year().path, year().user, year().password, error);
    for (auto _ : state) {
        auto st = s->prepare(selectText(), error);
        st->bind(QStringLiteral("RQ1"), kFrom);
        long rows = 0;
        while (st->step() == backend::Statement::Step::Row) {
            for (int c = 0; c < st->columnCount(); ++c)
                benchmark::DoNotOptimize(st->value(c));
            ++rows;
        }
        state.counters["rows"] = double(rows);
    }
}
BENCHMARK(BM_StepSelectOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Retrieved
{
    rt::Transaction sqlca;
    dw::DataWindow dw;
    Retrieved()
    {
        bench::DemoYear::get().connect(sqlca);
        dw.setDefinition(definition());
        dw.setTransObject(&sqlca);
    }
};

void BM_RetrieveIntoDataWindow(benchmark::State &state)
{
    Retrieved r;
    for (auto _ : state) {
        const long rows = r.dw.retrieve({rt::Value(kFrom)});
        state.counters["rows"] = double(rows);
    }
    state.counters["memory_MB"] = double(r.dw.data().memoryBytes()) / 1e6;
    state.counters["raw_text_MB"] = double(year().rawTextBytes) / 1e6;
    state.counters["memory_ratio"] = double(r.dw.data().memoryBytes()) / double(year().rawTextBytes);
}
BENCHMARK(BM_RetrieveIntoDataWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both measured in turn, five times each, and the medians compared: a busy
// machine slows both alike, so the ratio is the figure to hold (≤ 1.5).
void BM_RetrieveAgainstStepRatio(benchmark::State &state)
{
    Retrieved r;
    backend::Error error;
    auto s = oracle::connect(year().path, year().user, year().password, error);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (auto _ : state) {
        std::vector<double> step, retrieve;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            auto st = s->prepare(selectText(), error);
            st->bind(QStringLiteral("RQ1"), kFrom);
            while (st->step() == backend::Statement::Step::Row) {
                for (int c = 0; c < st->columnCount(); ++c)
                    benchmark::DoNotOptimize(st->value(c));
            }
            step.push_back(double(t.nsecsElapsed()));
            t.restart();
            r.dw.retrieve({rt::Value(kFrom)});
            retrieve.push_back(double(t.nsecsElapsed()));
        }
        state.counters["step_ms"] = median(step) / 1e6;
        state.counters["retrieve_ms"] = median(retrieve) / 1e6;
        state.counters["ratio"] = median(retrieve) / median(step);
    }
}
BENCHMARK(BM_RetrieveAgainstStepRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Filter(benchmark::State &state)
{
    Retrieved r;
    r.dw.retrieve({rt::Value(kFrom)});
    for (auto _ : state) {
        r.dw.setFilter(QString::fromUtf8("ksmc = '急诊内科' and mb > 90"));
        r.dw.filter();
        state.counters["kept"] = double(r.dw.rowCount());
        state.PauseTiming();
        r.dw.setFilter(QString());
        r.dw.filter();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortByTextThenNumber(benchmark::State &state)
{
    Retrieved r;
    r.dw.retrieve({rt::Value(kFrom)});
    for (auto _ : state) {
        state.PauseTiming();
        r.dw.setSort(QStringLiteral("rysj D"));
        r.dw.sort();
        state.ResumeTiming();
        r.dw.setSort(QStringLiteral("ksmc A, mb D"));
        r.dw.sort();
    }
}
BENCHMARK(BM_SortByTextThenNumber)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
