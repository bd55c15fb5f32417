/*
 * Runs a subject and its baseline in alternating pairs inside Google Benchmark's loop and turns
 * their times into counters. The public comparisons differ only in how they make the untimed first
 * runs and who holds the stopwatch; all of them end in runPairs(), which compares the rows of each
 * pair before keeping its times. A mismatch goes through fail(), which skips the benchmark and
 * sets a process-wide flag that failed() hands to main for the exit code.
 */
#include "bench/paired_runs.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

namespace {

// Set by fail() and not cleared again, so one failing benchmark decides the exit code however many
// succeed after it.
bool g_failed = false;

// Processor time spent in other processes, such as a database server or a child, is not counted
// here. 2 s and 500000000 ns give 2.5.
double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Takes its own copy, so sorting leaves the caller's run order alone. {4, 1, 3} gives 3, {4, 1, 3,
// 2} gives 2.5, and no values give 0.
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

// Both count and checksum must match, so a side that gives a checksum never equals one that leaves
// it at 0, unless the sum itself is 0.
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

// After the sides' first runs made the rows given, the timed pairs.
void runPairs(benchmark::State &state, const Rows &subjectFirst, const Rows &baselineFirst, const TimedSide &subject,
              const TimedSide &baseline)
{
    // Without agreement on the first runs the timed loop is not entered at all.
    if (!sameRows(state, subjectFirst, baselineFirst))
        return;
    std::vector<Timing> subjectRuns, baselineRuns;
    std::vector<double> cpuRatios, wallRatios;
    bool subjectFirstInPair = true;
    for (auto _ : state) {
        Run s, b;
        if (subjectFirstInPair) {
            s = subject();
            b = baseline();
        } else {
            b = baseline();
            s = subject();
        }
        subjectFirstInPair = !subjectFirstInPair;
        // Only the subject's time is reported as the iteration's; the baseline shows up in the
        // counters alone.
        state.SetIterationTime(s.time.wall);
        // SkipWithError() does not leave a range-for loop by itself, hence the break.
        if (!sameRows(state, s.rows, b.rows))
            break;
        subjectRuns.push_back(s.time);
        baselineRuns.push_back(b.time);
        // Divided pair by pair, so that a slow spell hitting both runs of a pair largely cancels
        // out. Pairs of 30/20, 20/20 and 80/20 ms give 1.5, 1 and 4, and the median 1.5 ignores
        // the outlier.
        cpuRatios.push_back(s.time.cpu / b.time.cpu);
        wallRatios.push_back(s.time.wall / b.time.wall);
    }
    // A benchmark that failed midway reports no counters from its partial runs.
    if (state.error_occurred())
        return;
    state.counters["rows"] = double(subjectFirst.count);
    reportTimes(state, "", subjectRuns);
    reportTimes(state, "base_", baselineRuns);
    state.counters["ratio"] = median(cpuRatios);
    state.counters["wall_ratio"] = median(wallRatios);
}

} // namespace

quint64 Rows::checksumOf(QByteArrayView bytes)
{
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    quint64 sum = 0;
    // The first 8 of SHA-1's 20 bytes, highest first: 01 02 … begins as 0x0102…. The cast to
    // quint8 matters where char is signed, as a negative byte would otherwise set all the higher
    // bits.
    for (int i = 0; i < 8; ++i)
        sum = sum << 8 | quint8(hash[i]);
    return sum;
}

QString Rows::text() const
{
    // A checksum of 0 is taken as none given and left out of the message.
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

void comparePair(benchmark::State &state, const CheckedSide &subject, const CheckedSide &baseline)
{
    // These checksummed rows are compared only with each other. The timed runs pass false and are
    // compared among themselves, so the two kinds of rows never meet.
    const Rows subjectFirst = subject(true);
    const Rows baselineFirst = baseline(true);
    runPairs(state, subjectFirst, baselineFirst, [&] { return timed([&] { return subject(false); }); },
             [&] { return timed([&] { return baseline(false); }); });
}

void compareTimedPair(benchmark::State &state, const TimedSide &subject, const TimedSide &baseline)
{
    // The times of these first runs are dropped; only the rows are kept.
    const Rows subjectFirst = subject().rows;
    const Rows baselineFirst = baseline().rows;
    runPairs(state, subjectFirst, baselineFirst, subject, baseline);
}

void measure(benchmark::State &state, const Side &side)
{
    // The first run sets the rows that later ones must repeat. In a failure message the later run
    // appears as the subject and this one as the baseline.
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
    // The end iterator of an empty list must not be dereferenced.
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int rounds(int fallback)
{
    // Unset or unreadable text comes back as 0 and so, like a negative number, gives the fallback.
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
