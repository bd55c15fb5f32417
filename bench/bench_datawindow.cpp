// Retrieving the demo year's triage registrations (bench/demo_year.h: about
// 146,000 rows of the triage grid's 38 stored columns) into a data window,
// against stepping the same select through the backend and against plain
// SQLite, neither storing anything; then filtering and sorting those rows.
//
//     build/relwithdebinfo/bench/bench_datawindow
//
// The counters report the rows, the data window's memory for them and the raw
// text size of the data (every value written as text), whose ratio must stay
// under 3.

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/registrations.h"
#include "platform/base/backend.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/runtime/sql/transaction.h"

#include <QCryptographicHash>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

QString selectText() { return bench::registrationsSelect(); }

// The demo year, and the size of its registrations written as text (every
// value as text, dates as "yyyy-mm-dd hh:mm:ss"), measured once.
struct Year
{
    QString path = bench::DemoYear::get().path();
    QString user = bench::DemoYear::get().user();
    QString password = bench::DemoYear::get().password();
    qint64 rawTextBytes = 0;

    Year()
    {
        auto s = bench::DemoYear::get().connect();
        backend::Error error;
        auto st = s->prepare(selectText(), error);
        if (!st)
            qFatal("bench: %s", qPrintable(error.text));
        st->bind(QStringLiteral("RQ1"), bench::DemoYear::get().begin());
        while (st->step() == backend::Statement::Step::Row) {
            for (int c = 0; c < st->columnCount(); ++c)
                rawTextBytes += backend::datumText(st->value(c)).toUtf8().size();
        }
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
    for (const bench::RegistrationColumn &c : bench::registrationColumns())
        yaml += QStringLiteral("  - {name: %1, dbname: %2, type: %3}\n").arg(c.name, c.dbName, c.type);
    QString error;
    auto d = dw::parseDefinition(yaml.toUtf8(), QStringLiteral("d_reg"), error);
    if (!d)
        qFatal("bench: %s", qPrintable(error));
    return *d;
}

const QDateTime kFrom(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);   // before the whole year

struct Retrieved
{
    rt::Transaction sqlca;
    dw::DataWindow dw;
    Retrieved()
    {
        bench::DemoYear::get().connect(sqlca);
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
// Each side reads every value of the year's registrations. The retrieve
// stores them in the data window; the fair baseline steps the same select
// through the backend reading each value as the retrieve reads it (texts as
// the database's UTF-8 bytes, dates as seconds, other values as they come) and
// keeps none; plain SQLite runs the same select straight on the file. Their
// first runs sum every value in one form (bench::comparePair compares them);
// the ratio to hold is ≤ 1.5 against the fair baseline.

enum class Kind { Text, Date, Other };

std::vector<Kind> columnKinds()
{
    std::vector<Kind> kinds;
    for (const dw::Column &c : definition().columns)
        kinds.push_back(c.type.isText() ? Kind::Text : c.type.isDateLike() ? Kind::Date : Kind::Other);
    return kinds;
}

// Every value of the rows in one form whichever side read it: nulls, texts as
// UTF-16, numbers as doubles, dates as seconds.
class RowSum
{
public:
    void null() { add('0', nullptr, 0); }
    void text(const QString &t) { add('T', t.utf16(), size_t(t.size()) * sizeof(char16_t)); }
    void number(double d) { add('N', &d, sizeof d); }
    void seconds(qint64 s) { add('D', &s, sizeof s); }
    void datum(const backend::Datum &v)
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
    quint64 checksum() const { return bench::Rows::checksumOf(hash_.result()); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha1};

    void add(char tag, const void *data, size_t size)
    {
        hash_.addData(QByteArrayView(&tag, 1));
        hash_.addData(QByteArrayView(static_cast<const char *>(data), qsizetype(size)));
    }
};

bench::Rows retrieveSide(dw::DataWindow &dw, bool checksum)
{
    const long rows = dw.retrieve({rt::Value(kFrom)});
    if (!checksum)
        return bench::Rows(rows);
    RowSum sum;
    const dw::DataSet &data = dw.data();
    for (long r = 1; r <= data.rowCount(); ++r) {
        for (int c = 1; c <= data.columnCount(); ++c)
            sum.datum(data.item(dw::Buffer::Primary, r, c));
    }
    return bench::Rows(rows, sum.checksum());
}

bench::Rows fairStepSide(backend::Session &session, const std::vector<Kind> &kinds, bool checksum)
{
    backend::Error error;
    auto st = session.prepare(selectText(), error);
    if (!st || !st->bind(QStringLiteral("RQ1"), kFrom))
        qFatal("bench: %s", qPrintable(st ? st->error().text : error.text));
    RowSum sum;
    qint64 rows = 0;
    while (st->step() == backend::Statement::Step::Row) {
        ++rows;
        for (int c = 0; c < st->columnCount(); ++c) {
            QByteArrayView bytes;
            qint64 seconds = 0;
            if (kinds[size_t(c)] == Kind::Text && st->utf8Text(c, bytes)) {
                benchmark::DoNotOptimize(bytes);
                if (checksum)
                    sum.text(QString::fromUtf8(bytes));
            } else if (kinds[size_t(c)] == Kind::Date && st->dateSeconds(c, seconds)) {
                benchmark::DoNotOptimize(seconds);
                if (checksum)
                    sum.seconds(seconds);
            } else {
                const backend::Datum v = st->value(c);
                benchmark::DoNotOptimize(v);
                if (checksum)
                    sum.datum(v);
            }
        }
    }
    return bench::Rows(rows, checksum ? sum.checksum() : 0);
}

// The select runs on SQLite as written (SQLite takes :RQ1 too), with dates as
// the texts they are there and an empty text what the database reads as null.
bench::Rows plainSqliteSide(sqlite3 *db, const std::vector<Kind> &kinds, bool checksum)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = selectText().toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    const QByteArray from = kFrom.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_bind_text(st, 1, from.constData(), int(from.size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(st);
    RowSum sum;
    qint64 rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_TEXT: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                const int size = sqlite3_column_bytes(st, c);
                benchmark::DoNotOptimize(text);
                if (!checksum)
                    break;
                if (size == 0) {
                    sum.null();
                } else if (kinds[size_t(c)] == Kind::Date) {
                    QDateTime at = QDateTime::fromString(QString::fromUtf8(text, size), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    at.setTimeSpec(Qt::UTC);
                    sum.seconds(at.toSecsSinceEpoch());
                } else {
                    sum.text(QString::fromUtf8(text, size));
                }
                break;
            }
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(st, c);
                benchmark::DoNotOptimize(d);
                if (checksum)
                    sum.number(d);
                break;
            }
            default:
                if (checksum)
                    sum.null();
            }
        }
    }
    sqlite3_finalize(st);
    return bench::Rows(rows, checksum ? sum.checksum() : 0);
}

void BM_RetrieveAgainstFairStep(benchmark::State &state)
{
    Retrieved r;
    auto session = bench::DemoYear::get().connect();
    const std::vector<Kind> kinds = columnKinds();
    bench::comparePair(state, bench::CheckedSide([&](bool checksum) { return retrieveSide(r.dw, checksum); }),
                       bench::CheckedSide([&](bool checksum) { return fairStepSide(*session, kinds, checksum); }));
}
BENCHMARK(BM_RetrieveAgainstFairStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(9));

void BM_RetrieveAgainstPlainSqlite(benchmark::State &state)
{
    Retrieved r;
    sqlite3 *db = nullptr;
    // Without the per-call mutex, as the stand-in opens its files.
    const QByteArray path = year().path.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
    const std::vector<Kind> kinds = columnKinds();
    bench::comparePair(state, bench::CheckedSide([&](bool checksum) { return retrieveSide(r.dw, checksum); }),
                       bench::CheckedSide([&](bool checksum) { return plainSqliteSide(db, kinds, checksum); }));
    sqlite3_close(db);
}
BENCHMARK(BM_RetrieveAgainstPlainSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(9));

void BM_Filter(benchmark::State &state)
{
    Retrieved r;
    r.dw.retrieve({rt::Value(kFrom)});
    for (auto _ : state) {
        r.dw.setFilter(QString::fromUtf8("ksmc = '急诊内科' and mb > 90"));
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
        r.dw.setSort(QStringLiteral("rysj D"));
        r.dw.sort();
        state.ResumeTiming();
        r.dw.setSort(QStringLiteral("ksmc A, mb D"));
        r.dw.sort();
    }
}
BENCHMARK(BM_SortByTextThenNumber)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
