// Pivoting a year of triage registrations (150,000 source rows) into a
// crosstab of 366 days by 30 departments, emergency and consultation visits
// under each department, with the day's totals per row.
//
//     build/relwithdebinfo/bench/bench_crosstab
//
// The pivot must stay under 300 ms; the counters report the crosstab's rows,
// columns and the time per pivot.

#include "platform/datawindow/crosstab.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <random>

namespace {

const int kRows = qEnvironmentVariableIsSet("BENCH_ROWS") ? qEnvironmentVariableIntValue("BENCH_ROWS") : 150000;
constexpr int kDays = 366;
constexpr int kDepartments = 30;

const char *kVisits = R"yaml(name: d_jzrcfktj
processing: crosstab
columns:
  - {name: rysj, type: char(20), x: 10, width: 300}
  - {name: jzrc, type: number, x: 320, width: 100}
  - {name: hzrc, type: number, x: 430, width: 100}
objects:
  - {type: text, name: ksmc_t, band: header, x: 320, crosstab: {repeat: yes},
     text: "科    室\tif(rowcount() > 0, '@ksmc', '科    室')"}
  - {type: compute, name: val1, band: detail, x: 540, expression: "crosstabsum(1)"}
  - {type: compute, name: compute_1, band: summary, x: 320, crosstab: {repeat: yes},
     expression: "sum(jzrc for all)"}
crosstab:
  columns: xh, ksmc
  rows: rysj
  source: [xh number, ksmc char(20), rysj char(10), jzrc number, hzrc number]
  values: ["sum(jzrc for crosstab)", "sum(hzrc for crosstab)"]
)yaml";

dw::Definition definition()
{
    QString error;
    auto d = dw::parseDefinition(kVisits, QStringLiteral("d_jzrcfktj.dw.yaml"), error);
    if (!d)
        qFatal("%s", qPrintable(error));
    return *d;
}

// One source row per registration: its department and day, counted once as
// an emergency visit and now and then as a consultation.
const dw::DataSet &year()
{
    static const dw::DataSet source = [] {
        std::vector<dw::ColumnType> types;
        for (const char *t : {"number", "char(20)", "char(10)", "number", "number"})
            types.push_back(*dw::ColumnType::parse(QString::fromLatin1(t)));
        dw::DataSet s(types);
        s.reserve(size_t(kRows));
        std::mt19937 random(20261226);
        const QDate first(2025, 1, 1);
        QStringList days;
        for (int d = 0; d < kDays; ++d)
            days << first.addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
        for (int i = 0; i < kRows; ++i) {
            // Every department and day shows up once before the rest come at random.
            const int slot = i < kDays * kDepartments ? i : int(random() % (kDays * kDepartments));
            const int department = slot % kDepartments;
            s.appendRetrieved({dw::Cell{double(department + 1)},
                               dw::Cell{QStringLiteral("科室%1").arg(department + 1)},
                               dw::Cell{days[slot / kDepartments]}, dw::Cell{1.0},
                               dw::Cell{double(random() % 4 == 0)}});
        }
        return s;
    }();
    return source;
}

void BM_PivotYear(benchmark::State &state)
{
    dw::DataWindow window;
    window.setDefinition(definition());
    long rows = 0;
    for (auto _ : state) {
        rows = window.pivot(year());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["source_rows"] = double(year().rowCount());
    state.counters["rows"] = double(rows);
    state.counters["columns"] = double(window.definition().columns.size());
    state.counters["groups"] = double(window.crosstab()->groupCount());
}
BENCHMARK(BM_PivotYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    year();   // the rows are made once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
