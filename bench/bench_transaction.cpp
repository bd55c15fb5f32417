// What the embedded SQL layer costs over the Oracle backend it runs on: the same
// statements through rt::Transaction and straight through a backend::Session,
// on the demo year (bench/demo_year.h). The session is the baseline: below it
// is the translator, which both sides share.
//
//     build/relwithdebinfo/bench/bench_transaction

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "platform/base/backend.h"
#include "platform/runtime/sql/sql.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLookups = 1000;
constexpr int kMonthDays = 31;

const QString kSelectOne = QStringLiteral("SELECT brxm FROM jz_jzyjbrdjb WHERE jlxh = :x");
const QString kSelectMonth = QStringLiteral(
    "SELECT jlxh, brxm FROM jz_jzyjbrdjb WHERE rysj BETWEEN :b AND :e ORDER BY rysj");

QDateTime monthEnd()
{
    return bench::DemoYear::get().begin().addDays(kMonthDays).addSecs(-1);
}

// Record numbers spread over the year, to look up one by one.
const QStringList &keys()
{
    static const QStringList list = [] {
        auto session = bench::DemoYear::get().connect();
        backend::Error error;
        auto st = session->prepare(QStringLiteral("SELECT jlxh FROM jz_jzyjbrdjb ORDER BY jlxh"), error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        QStringList all;
        while (st->step() == backend::Statement::Step::Row)
            all << std::get<QString>(st->value(0));
        QStringList some;
        for (int i = 0; i < kLookups && !all.isEmpty(); ++i)
            some << all[int(qint64(i) * all.size() / kLookups)];
        return some;
    }();
    return list;
}

// Rows found, and the length of the names read as their checksum.
struct Found
{
    qint64 rows = 0;
    quint64 length = 0;

    void add(const QString &name)
    {
        ++rows;
        length += quint64(name.size());
    }
    bench::Rows result() const { return bench::Rows(rows, length); }
};

struct Sides
{
    rt::Transaction sqlca;
    std::unique_ptr<backend::Session> session = bench::DemoYear::get().connect();

    Sides() { bench::DemoYear::get().connect(sqlca); }

    bench::Rows lookUpByTransaction()
    {
        Found found;
        QString brxm;
        for (const QString &key : keys()) {
            if (sqlca.selectInto(kSelectOne, {&brxm}, {key}) == 0)
                found.add(brxm);
        }
        return found.result();
    }

    bench::Rows lookUpBySession()
    {
        Found found;
        backend::Error error;
        for (const QString &key : keys()) {
            auto st = session->prepare(kSelectOne, error);
            st->bind(1, key);
            if (st->step() == backend::Statement::Step::Row)
                found.add(backend::datumText(st->value(0)));
            st->step();
        }
        return found.result();
    }

    bench::Rows fetchByCursor()
    {
        Found found;
        QString jlxh, brxm;
        rt::Cursor cur = sqlca.declareCursor(kSelectMonth);
        cur.open({bench::DemoYear::get().begin(), monthEnd()});
        while (cur.fetchInto({&jlxh, &brxm}) == 0)
            found.add(brxm);
        cur.close();
        return found.result();
    }

    bench::Rows stepBySession()
    {
        Found found;
        backend::Error error;
        auto st = session->prepare(kSelectMonth, error);
        st->bind(1, bench::DemoYear::get().begin());
        st->bind(2, monthEnd());
        while (st->step() == backend::Statement::Step::Row) {
            benchmark::DoNotOptimize(st->value(0));
            found.add(backend::datumText(st->value(1)));
        }
        return found.result();
    }
};

// kLookups singleton selects by record number, each side.
void SingletonSelect(benchmark::State &state)
{
    Sides s;
    bench::comparePair(state, [&] { return s.lookUpByTransaction(); }, [&] { return s.lookUpBySession(); });
}
BENCHMARK(SingletonSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(20));

// The first month's registrations, fetched through a cursor or stepped.
void CursorFetchMonth(benchmark::State &state)
{
    Sides s;
    bench::comparePair(state, [&] { return s.fetchByCursor(); }, [&] { return s.stepBySession(); });
}
BENCHMARK(CursorFetchMonth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(20));

} // namespace
