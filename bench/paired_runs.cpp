#include "bench/paired_runs.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

namespace {

bool g_failed = false;

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Elapsed times of runs, in milliseconds.
std::vector<double> wallMs(const std::vector<Timing> &runs)
{
    std::vector<double> ms;
    for (const Timing &t : runs)
        ms.push_back(t.wall * 1e3);
    return ms;
}

void reportTimes(benchmark::State &state, const char *prefix, const std::vector<Timing> &runs)
{
    const std::vector<double> ms = wallMs(runs);
    state.counters[std::string(prefix) + "min_ms"] = minimumOf(ms);
    state.counters[std::string(prefix) + "median_ms"] = median(ms);
}

bool sameRows(benchmark::State &state, const Rows &subject, const Rows &baseline)
{
    if (subject == baseline)
        return true;
    fail(state, QStringLiteral("the subject made %1, its baseline %2").arg(subject.text(), baseline.text()));
    return false;
}

Run timed(const Side &side)
{
    const Stopwatch watch;
    const Rows rows = side();
    return Run{rows, watch.elapsed()};
}

} // namespace

QString Rows::text() const
{
    return checksum ? QStringLiteral("%1 rows (checksum %2)").arg(count).arg(checksum)
                    : QStringLiteral("%1 rows").arg(count);
}

Stopwatch::Stopwatch() : m_wall(std::chrono::steady_clock::now()), m_cpu(processSeconds()) {}

Timing Stopwatch::elapsed() const
{
    return Timing{std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count(),
                  processSeconds() - m_cpu};
}

void comparePair(benchmark::State &state, const Side &subject, const Side &baseline)
{
    compareTimedPair(state, [&] { return timed(subject); }, [&] { return timed(baseline); });
}

void compareTimedPair(benchmark::State &state, const TimedSide &subject, const TimedSide &baseline)
{
    const Rows rows = subject().rows;
    if (!sameRows(state, rows, baseline().rows))
        return;
    std::vector<Timing> subjectRuns, baselineRuns;
    std::vector<double> cpuRatios, wallRatios;
    bool subjectFirst = true;
    for (auto _ : state) {
        Run s, b;
        if (subjectFirst) {
            s = subject();
            b = baseline();
        } else {
            b = baseline();
            s = subject();
        }
        subjectFirst = !subjectFirst;
        state.SetIterationTime(s.time.wall);
        if (!sameRows(state, s.rows, b.rows))
            break;
        subjectRuns.push_back(s.time);
        baselineRuns.push_back(b.time);
        cpuRatios.push_back(s.time.cpu / b.time.cpu);
        wallRatios.push_back(s.time.wall / b.time.wall);
    }
    if (state.error_occurred())
        return;
    state.counters["rows"] = double(rows.count);
    reportTimes(state, "", subjectRuns);
    reportTimes(state, "base_", baselineRuns);
    state.counters["ratio"] = median(cpuRatios);
    state.counters["wall_ratio"] = median(wallRatios);
}

void measure(benchmark::State &state, const Side &side)
{
    const Rows rows = side();
    std::vector<Timing> runs;
    for (auto _ : state) {
        const Run r = timed(side);
        state.SetIterationTime(r.time.wall);
        if (!sameRows(state, r.rows, rows))
            break;
        runs.push_back(r.time);
    }
    if (state.error_occurred())
        return;
    state.counters["rows"] = double(rows.count);
    reportTimes(state, "", runs);
}

double minimumOf(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int rounds(int fallback)
{
    const int n = qEnvironmentVariableIntValue("EDIS_BENCH_ROUNDS");
    return n > 0 ? n : fallback;
}

void fail(benchmark::State &state, const QString &why)
{
    g_failed = true;
    std::fprintf(stderr, "bench: %s\n", qPrintable(why));
    state.SkipWithError(qPrintable(why));
}

bool failed()
{
    return g_failed;
}

} // namespace bench
