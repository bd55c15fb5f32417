// Retrieving a year of triage registrations (150,000 rows of 40 columns) into a
// data window, against stepping the same select through the backend and
// against plain SQLite, neither storing anything; then filtering and sorting
// those rows.
//
//     build/relwithdebinfo/bench/bench_datawindow
//
// The counters report the rows, the data window's memory for them and the raw
// text size of the data (every value written as text), whose ratio must stay
// under 3.

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/oracle/backend.h"
#include "platform/oracle/server.h"
#include "platform/runtime/transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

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
        oracle::Error error;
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
            if (insert->step() == oracle::Statement::Step::Failed)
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

// --- The retrieve against its baselines --------------------------------------
//
// Each side reads every value of the year's rows. The retrieve stores them in
// the data window; the fair baseline steps the same select through the
// backend reading each value as the retrieve reads it (texts as the
// database's UTF-8 bytes, dates as seconds, other values as they come) and
// keeps none; plain SQLite runs the select by hand straight on the file. A
// first, untimed run of each side sums its rows (every value in one canonical
// form), and the sums must agree. Then the sides run in pairs, in turns which
// goes first, so both see the same load. Counters: rows, each side's fastest
// and median elapsed time (min_ms, median_ms; base_min_ms, base_median_ms),
// "ratio" the median over the pairs of retrieve / baseline processor time,
// "wall_ratio" the same of elapsed time. The ratio to hold is ≤ 1.5 against
// the fair baseline.

enum class Kind { Text, Date, Other };

std::vector<Kind> columnKinds()
{
    std::vector<Kind> kinds;
    for (const dw::Column &c : definition().columns)
        kinds.push_back(c.type.isText() ? Kind::Text : c.type.isDateLike() ? Kind::Date : Kind::Other);
    return kinds;
}

// The rows' values in one form for every side: nulls, texts as UTF-16,
// numbers as doubles, dates as seconds.
class RowSum
{
public:
    void null() { add('0', nullptr, 0); }
    void text(const QString &t) { add('T', t.utf16(), size_t(t.size()) * sizeof(char16_t)); }
    void number(double d) { add('N', &d, sizeof d); }
    void seconds(qint64 s) { add('D', &s, sizeof s); }
    void datum(const oracle::Datum &v)
    {
        if (const auto *i = std::get_if<qint64>(&v))
            number(double(*i));
        else if (const auto *d = std::get_if<double>(&v))
            number(*d);
        else if (const auto *t = std::get_if<QString>(&v))
            text(*t);
        else if (const auto *dt = std::get_if<QDateTime>(&v))
            seconds(dt->toSecsSinceEpoch());
        else
            null();
    }
    void endRow() { ++rows_; }
    QString text() const
    {
        return QStringLiteral("%1 rows, sum %2").arg(rows_).arg(QString::fromLatin1(hash_.result().toHex().left(16)));
    }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha1};
    qint64 rows_ = 0;

    void add(char tag, const void *data, size_t size)
    {
        hash_.addData(QByteArrayView(&tag, 1));
        hash_.addData(QByteArrayView(static_cast<const char *>(data), qsizetype(size)));
    }
};

// A side runs once: with a sum when one is given.
using Side = std::function<void(RowSum *)>;

void retrieveSide(dw::DataWindow &dw, RowSum *sum)
{
    dw.retrieve({rt::Value(kFrom)});
    if (!sum)
        return;
    const dw::DataSet &data = dw.data();
    for (long r = 1; r <= data.rowCount(); ++r) {
        for (int c = 1; c <= data.columnCount(); ++c)
            sum->datum(data.item(dw::Buffer::Primary, r, c));
        sum->endRow();
    }
}

void fairStepSide(oracle::Session &session, const std::vector<Kind> &kinds, RowSum *sum)
{
    oracle::Error error;
    auto st = session.prepare(selectText(), error);
    if (!st || !st->bind(QStringLiteral("RQ1"), kFrom))
        qFatal("bench: %s", qPrintable(st ? st->error().text : error.text));
    while (st->step() == oracle::Statement::Step::Row) {
        for (int c = 0; c < st->columnCount(); ++c) {
            QByteArrayView bytes;
            qint64 seconds = 0;
            if (kinds[size_t(c)] == Kind::Text && st->utf8Text(c, bytes)) {
                benchmark::DoNotOptimize(bytes);
                if (sum)
                    sum->text(QString::fromUtf8(bytes));
            } else if (kinds[size_t(c)] == Kind::Date && st->dateSeconds(c, seconds)) {
                benchmark::DoNotOptimize(seconds);
                if (sum)
                    sum->seconds(seconds);
            } else {
                const oracle::Datum v = st->value(c);
                benchmark::DoNotOptimize(v);
                if (sum)
                    sum->datum(v);
            }
        }
        if (sum)
            sum->endRow();
    }
}

// The select as one would write it for SQLite: dates are texts there, and an
// empty text is what the database reads as null.
void plainSqliteSide(sqlite3 *db, const std::vector<Kind> &kinds, RowSum *sum)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT %1 FROM reg WHERE d0 >= ?1").arg(columnList()).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    sqlite3_bind_text(st, 1, "2024-01-01 00:00:00", -1, SQLITE_STATIC);
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_TEXT: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                const int size = sqlite3_column_bytes(st, c);
                benchmark::DoNotOptimize(text);
                if (!sum)
                    break;
                if (size == 0)
                    sum->null();
                else if (kinds[size_t(c)] == Kind::Date)
                    sum->seconds(QDateTime::fromString(QString::fromUtf8(text, size), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toSecsSinceEpoch());
                else
                    sum->text(QString::fromUtf8(text, size));
                break;
            }
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(st, c);
                benchmark::DoNotOptimize(d);
                if (sum)
                    sum->number(d);
                break;
            }
            default:
                if (sum)
                    sum->null();
            }
        }
        if (sum)
            sum->endRow();
    }
    sqlite3_finalize(st);
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void comparePair(benchmark::State &state, const Side &retrieve, const Side &baseline)
{
    RowSum retrieved, based;
    retrieve(&retrieved);
    baseline(&based);
    if (retrieved.text() != based.text()) {
        state.SkipWithError(qPrintable(QStringLiteral("the retrieve made %1, its baseline %2")
                                           .arg(retrieved.text(), based.text())));
        return;
    }
    std::vector<double> wall[2], cpu[2], cpuRatios, wallRatios;
    bool retrieveFirst = true;
    for (auto _ : state) {
        double w[2], c[2];
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (turn == 0) == retrieveFirst ? 0 : 1;
            QElapsedTimer t;
            const double c0 = threadSeconds();
            t.start();
            (side == 0 ? retrieve : baseline)(nullptr);
            w[side] = double(t.nsecsElapsed()) * 1e-9;
            c[side] = threadSeconds() - c0;
        }
        retrieveFirst = !retrieveFirst;
        state.SetIterationTime(w[0]);
        for (int side = 0; side < 2; ++side) {
            wall[side].push_back(w[side] * 1e3);
            cpu[side].push_back(c[side]);
        }
        cpuRatios.push_back(c[0] / c[1]);
        wallRatios.push_back(w[0] / w[1]);
    }
    state.counters["min_ms"] = *std::min_element(wall[0].begin(), wall[0].end());
    state.counters["median_ms"] = medianOf(wall[0]);
    state.counters["base_min_ms"] = *std::min_element(wall[1].begin(), wall[1].end());
    state.counters["base_median_ms"] = medianOf(wall[1]);
    state.counters["ratio"] = medianOf(cpuRatios);
    state.counters["wall_ratio"] = medianOf(wallRatios);
}

void BM_RetrieveAgainstFairStep(benchmark::State &state)
{
    Retrieved r;
    oracle::Error error;
    auto session = oracle::connect(year().path, kUser, kPassword, error);
    const std::vector<Kind> kinds = columnKinds();
    comparePair(state, [&](RowSum *sum) { retrieveSide(r.dw, sum); },
                [&](RowSum *sum) { fairStepSide(*session, kinds, sum); });
    state.counters["rows"] = double(r.dw.rowCount());
}
BENCHMARK(BM_RetrieveAgainstFairStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_RetrieveAgainstPlainSqlite(benchmark::State &state)
{
    Retrieved r;
    sqlite3 *db = nullptr;
    // Without the per-call mutex, as the stand-in opens its files.
    if (sqlite3_open_v2(qPrintable(year().path), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    const std::vector<Kind> kinds = columnKinds();
    comparePair(state, [&](RowSum *sum) { retrieveSide(r.dw, sum); },
                [&](RowSum *sum) { plainSqliteSide(db, kinds, sum); });
    state.counters["rows"] = double(r.dw.rowCount());
    sqlite3_close(db);
}
BENCHMARK(BM_RetrieveAgainstPlainSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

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
