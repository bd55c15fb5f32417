// How long scripts/demo-db takes: making up the department, and building the
// whole demo server file (schema, seed, accounts and department) through the
// Oracle stand-in.

#include "db/demo/demo_database.h"
#include "db/demo/demo_department.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

demo::DemoDepartment::Settings settings(const benchmark::State &state)
{
    demo::DemoDepartment::Settings s;
    s.firstDay = QDate(2025, 11, 22);
    s.days = int(state.range(0));
    s.perDay = int(state.range(1));
    return s;
}

void generateDepartment(benchmark::State &state)
{
    qint64 visits = 0;
    for (auto _ : state) {
        demo::DemoDepartment department(settings(state));
        while (!department.atEnd()) {
            auto day = department.nextDay();
            visits += qint64(day.size());
            benchmark::DoNotOptimize(day.data());
        }
    }
    state.counters["visits/s"] = benchmark::Counter(double(visits), benchmark::Counter::kIsRate);
}
BENCHMARK(generateDepartment)->Args({400, 300})->Unit(benchmark::kMillisecond);

void buildDemoDatabase(benchmark::State &state)
{
    qint64 visits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        backend::Error error;
        if (!oracle::Server::create(file, QStringLiteral("edis"), QStringLiteral("bench"), error)) {
            state.SkipWithError(error.text.toStdString().c_str());
            return;
        }
        auto session = oracle::connect(file, QStringLiteral("edis"), QStringLiteral("bench"), error);
        state.ResumeTiming();

        demo::DemoBuild build;
        build.dbDir = QStringLiteral(EDIS_DB_DIR);
        build.department = settings(state);
        build.userPassword = build.lockPassword = QStringLiteral("bench");
        demo::DemoWriter::Counts counts;
        if (!session || !demo::buildDemoDatabase(*session, build, counts, error)) {
            state.SkipWithError(error.text.toStdString().c_str());
            return;
        }
        visits += counts.visits;
    }
    state.counters["visits/s"] = benchmark::Counter(double(visits), benchmark::Counter::kIsRate);
}
BENCHMARK(buildDemoDatabase)->Args({400, 300})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
