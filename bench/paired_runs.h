#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace bench {

// What one side of a pair produced, compared with what the other side did:
// how many rows, and where both sides can tell it cheaply, a checksum of them.
struct Rows
{
    qint64 count = 0;
    quint64 checksum = 0;

    Rows() = default;
    Rows(qint64 n, quint64 sum = 0) : count(n), checksum(sum) {}
    bool operator==(const Rows &) const = default;
    QString text() const;

    // A checksum of bytes that stand for every value made, for the sides'
    // first runs to compare.
    static quint64 checksumOf(QByteArrayView bytes);
};

// How long one run took: elapsed time, and the processor time of this
// process (every thread of it), in seconds.
struct Timing
{
    double wall = 0;
    double cpu = 0;
};

struct Run
{
    Rows rows;
    Timing time;
};

class Stopwatch
{
public:
    Stopwatch();
    Timing elapsed() const;

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu = 0;
};

using Side = std::function<Rows()>;
using TimedSide = std::function<Run()>;
// A side that, asked to, adds a checksum of every value it made to its rows:
// too slow for the timed runs, it checks the two sides once, value for value.
using CheckedSide = std::function<Rows(bool checksum)>;

// The subject against its baseline: the fastest fair way to the same rows.
//
// Both sides run once untimed first (the first pass reads the year from the
// file system into the caches, for either side). Each iteration then runs the
// two back to back, first the one and then the other in turns, so that both see
// the same load on the machine and neither always finds the other's pages warm;
// rows that differ between the two fail the benchmark. Counters: rows, the
// subject's min_ms and median_ms, the baseline's base_min_ms and base_median_ms,
// "ratio" the median over the iterations of subject / baseline processor time,
// "wall_ratio" the same of elapsed time (what a user waits for; a loaded
// machine disturbs it more). The iteration time is the subject's elapsed time,
// for benchmarks registered with UseManualTime.
void comparePair(benchmark::State &state, const Side &subject, const Side &baseline);
// The same with sides whose untimed first runs, asked for their checksums, are
// compared value for value.
void comparePair(benchmark::State &state, const CheckedSide &subject, const CheckedSide &baseline);
// The same with sides that time themselves (in a process of their own).
void compareTimedPair(benchmark::State &state, const TimedSide &subject, const TimedSide &baseline);

// One side alone, where nothing but itself makes the same rows: rows, min_ms
// and median_ms over the iterations, after one untimed run.
void measure(benchmark::State &state, const Side &side);

// The least of a benchmark's repetitions, for ComputeStatistics("min", …)
// where Google Benchmark chooses the iterations itself.
double minimumOf(const std::vector<double> &values);

// The iterations of a benchmark: EDIS_BENCH_ROUNDS, else the fallback.
int rounds(int fallback);

// Skips the benchmark with the reason and makes the program end with 1.
void fail(benchmark::State &state, const QString &why);
bool failed();

} // namespace bench
