// The main of every benchmark program: an offscreen application (the grid and
// window benchmarks draw), Google Benchmark's options, and an exit code of 1
// when a benchmark failed, its two sides disagreeing on the rows among them.

#include "bench/fresh_process.h"
#include "bench/paired_runs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (const std::optional<int> code = bench::FreshProcess::serve(argc, argv))
        return *code;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::failed() ? 1 : 0;
}
