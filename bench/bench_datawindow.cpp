// Retrieving a year of triage registrations (150,000 rows of 40 columns) into a
// data window, against stepping the same select through the backend without
// storing anything; then filtering and sorting those rows.
//
//     build/relwithdebinfo/bench/bench_datawindow
//
// The counters report the rows, the data window's memory for them and the raw
// text size of the data (every value written as text), whose ratio must stay
// under 3.

#include "platform/base/backend.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"
#include "platform/runtime/sql/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// BENCH_ROWS makes a smaller year, for profiling.
const int kRows = qEnvironmentVariableIsSet("BENCH_ROWS") ? qEnvironmentVariableIntValue("BENCH_ROWS") : 150000;
constexpr int kTextColumns = 24;
constexpr int kNumberColumns = 10;
constexpr int kDateColumns = 6;
constexpr char kUser[] = "bench";
constexpr char kPassword[] = "bench-Pw1";

const char *const kDepartments[] = {"内科", "外科", "儿科", "妇产科", "骨科", "神经内科", "眼科", "急诊"};

QString columnList()
{
    QStringList cols;
    for (int i = 0; i < kTextColumns; ++i)
        cols << QStringLiteral("t%1").arg(i);
    for (int i = 0; i < kNumberColumns; ++i)
        cols << QStringLiteral("n%1").arg(i);
    for (int i = 0; i < kDateColumns; ++i)
        cols << QStringLiteral("d%1").arg(i);
    return cols.join(QStringLiteral(", "));
}

QString selectText() { return QStringLiteral("SELECT %1 FROM reg WHERE d0 >= :RQ1").arg(columnList()); }

struct Year
{
    QTemporaryDir dir;
    QString path;
    qint64 rawTextBytes = 0;

    Year()
    {
        path = dir.filePath(QStringLiteral("bench.db"));
        backend::Error error;
        if (!oracle::Server::create(path, kUser, kPassword, error))
            qFatal("bench: %s", qPrintable(error.text));
        auto s = oracle::connect(path, kUser, kPassword, error);
        QStringList defs;
        for (int i = 0; i < kTextColumns; ++i)
            defs << QStringLiteral("t%1 VARCHAR2(100)").arg(i);
        for (int i = 0; i < kNumberColumns; ++i)
            defs << QStringLiteral("n%1 NUMBER(10,2)").arg(i);
        for (int i = 0; i < kDateColumns; ++i)
            defs << QStringLiteral("d%1 DATE").arg(i);
        if (!s->execute(QStringLiteral("CREATE TABLE reg (%1)").arg(defs.join(QStringLiteral(", "))), error))
            qFatal("bench: %s", qPrintable(error.text));
        QStringList marks;
        for (int i = 1; i <= kTextColumns + kNumberColumns + kDateColumns; ++i)
            marks << QStringLiteral(":%1").arg(i);
        auto insert = s->prepare(
            QStringLiteral("INSERT INTO reg (%1) VALUES (%2)").arg(columnList(), marks.join(QStringLiteral(", "))),
            error);
        if (!insert)
            qFatal("bench: %s", qPrintable(error.text));
        std::mt19937 rng(7);
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        for (int r = 0; r < kRows; ++r) {
            int p = 1;
            for (int i = 0; i < kTextColumns; ++i) {
                const QString v = i % 3 == 0 ? QString::fromUtf8(kDepartments[rng() % 8])
                                             : QStringLiteral("R%1-%2").arg(r).arg(rng() % 1000);
                rawTextBytes += v.toUtf8().size();
                insert->bind(p++, v);
            }
            for (int i = 0; i < kNumberColumns; ++i) {
                const double v = double(rng() % 20000) / 100.0;
                rawTextBytes += QString::number(v).size();
                insert->bind(p++, v);
            }
            for (int i = 0; i < kDateColumns; ++i) {
                insert->bind(p++, start.addSecs(qint64(r) * 210 + i * 60));
                rawTextBytes += 19;
            }
            if (insert->step() == backend::Statement::Step::Failed)
                qFatal("bench: %s", qPrintable(insert->error().text));
            insert->reset();
        }
        if (!s->commit(error))
            qFatal("bench: %s", qPrintable(error.text));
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
    for (int i = 0; i < kTextColumns; ++i)
        yaml += QStringLiteral("  - {name: t%1, dbname: reg.t%1, type: char(100)}\n").arg(i);
    for (int i = 0; i < kNumberColumns; ++i)
        yaml += QStringLiteral("  - {name: n%1, dbname: reg.n%1, type: decimal(2)}\n").arg(i);
    for (int i = 0; i < kDateColumns; ++i)
        yaml += QStringLiteral("  - {name: d%1, dbname: reg.d%1, type: datetime}\n").arg(i);
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

const QDateTime kFrom(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);

void BM_StepSelectOnly(benchmark::State &state)
{
    backend::Error error;
    auto s = oracle::connect(year().path, kUser, kPassword, error);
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
        sqlca.setDbms(QStringLiteral("O84 Oracle8/8i"));
        sqlca.setServerName(year().path);
        sqlca.setLogId(kUser);
        sqlca.setLogPass(kPassword);
        if (sqlca.connect() != 0)
            qFatal("bench: %s", qPrintable(sqlca.sqlErrText()));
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
    auto s = oracle::connect(year().path, kUser, kPassword, error);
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
        r.dw.setFilter(QString::fromUtf8("t0 = '内科' and n1 > 50"));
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
        r.dw.setSort(QStringLiteral("d0 D"));
        r.dw.sort();
        state.ResumeTiming();
        r.dw.setSort(QStringLiteral("t0 A, n1 D"));
        r.dw.sort();
    }
}
BENCHMARK(BM_SortByTextThenNumber)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    year();   // the data is made once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
