// What the embedded SQL layer costs over the Oracle backend it runs on: the same
// statements through rt::Transaction and straight through an backend::Session,
// on one server file of 10,000 rows. Compare each pair in one run.

#include "platform/base/backend.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"
#include "platform/runtime/sql/sql.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench-pw");

// One server file for the whole run, filled once.
class BenchServer {
public:
    static BenchServer &instance()
    {
        static BenchServer server;
        return server;
    }

    QString path;

    void connect(rt::Transaction &trans) const
    {
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(path);
        trans.setLogId(kUser);
        trans.setLogPass(kPassword);
        if (trans.connect() != 0)
            qFatal("cannot connect: %s", qPrintable(trans.sqlErrText()));
    }

private:
    BenchServer()
    {
        path = m_dir.filePath(QStringLiteral("bench.db"));
        backend::Error error;
        if (!oracle::Server::create(path, kUser, kPassword, error))
            qFatal("cannot create the server: %s", qPrintable(error.text));
        rt::Transaction trans;
        connect(trans);
        trans.execute(QStringLiteral("CREATE TABLE xtcsb (xtxh NUMBER(4), csmc VARCHAR2(40), csz1 VARCHAR2(200))"));
        rt::DynamicStagingArea sqlsa;
        sqlsa.prepare(QStringLiteral("INSERT INTO xtcsb VALUES (1, ?, ?)"), trans);
        for (int i = 0; i < kRows; ++i)
            sqlsa.execute({QStringLiteral("参数%1").arg(i), QStringLiteral("值%1").arg(i)});
        if (trans.commit() != 0)
            qFatal("cannot fill the server: %s", qPrintable(trans.sqlErrText()));
    }

    QTemporaryDir m_dir;
};

const QString kSelectOne = QStringLiteral("SELECT csz1 FROM xtcsb WHERE xtxh = :x AND csmc = :n");
const QString kSelectAll = QStringLiteral("SELECT csmc, csz1 FROM xtcsb ORDER BY csmc");

void SingletonSelect_Transaction(benchmark::State &state)
{
    rt::Transaction sqlca;
    BenchServer::instance().connect(sqlca);
    QString csz1;
    int i = 0;
    for (auto _ : state) {
        sqlca.selectInto(kSelectOne, {&csz1}, {1, QStringLiteral("参数%1").arg(i++ % kRows)});
        benchmark::DoNotOptimize(csz1);
    }
}
BENCHMARK(SingletonSelect_Transaction);

void SingletonSelect_Session(benchmark::State &state)
{
    backend::Error error;
    auto session = oracle::connect(BenchServer::instance().path, kUser, kPassword, error);
    int i = 0;
    for (auto _ : state) {
        auto st = session->prepare(kSelectOne, error);
        st->bind(1, qint64(1));
        st->bind(2, QStringLiteral("参数%1").arg(i++ % kRows));
        st->step();
        backend::Datum v = st->value(0);
        benchmark::DoNotOptimize(v);
        st->step();
    }
}
BENCHMARK(SingletonSelect_Session);

void CursorFetchAll_Transaction(benchmark::State &state)
{
    rt::Transaction sqlca;
    BenchServer::instance().connect(sqlca);
    QString csmc, csz1;
    for (auto _ : state) {
        rt::Cursor cur = sqlca.declareCursor(kSelectAll);
        cur.open();
        while (cur.fetchInto({&csmc, &csz1}) == 0)
            benchmark::DoNotOptimize(csz1);
        cur.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(CursorFetchAll_Transaction)->Unit(benchmark::kMillisecond);

void CursorFetchAll_Session(benchmark::State &state)
{
    backend::Error error;
    auto session = oracle::connect(BenchServer::instance().path, kUser, kPassword, error);
    for (auto _ : state) {
        auto st = session->prepare(kSelectAll, error);
        while (st->step() == backend::Statement::Step::Row) {
            backend::Datum a = st->value(0);
            backend::Datum b = st->value(1);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(CursorFetchAll_Session)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
