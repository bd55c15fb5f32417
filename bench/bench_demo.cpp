// How long the demo department takes to make up: the part of scripts/demo-db
// that does not depend on the database.

#include "db/demo/demo_department.h"

#include <benchmark/benchmark.h>

namespace {

void generateDepartment(benchmark::State &state)
{
    demo::DemoDepartment::Settings s;
    s.firstDay = QDate(2025, 11, 22);
    s.days = int(state.range(0));
    s.perDay = int(state.range(1));
    qint64 visits = 0;
    for (auto _ : state) {
        demo::DemoDepartment department(s);
        while (!department.atEnd()) {
            auto day = department.nextDay();
            visits += qint64(day.size());
            benchmark::DoNotOptimize(day.data());
        }
    }
    state.counters["visits/s"] = benchmark::Counter(double(visits), benchmark::Counter::kIsRate);
}
BENCHMARK(generateDepartment)->Args({400, 300})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
