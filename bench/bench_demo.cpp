// How long building the demo year takes (bench/demo_year.h; scripts/demo-db
// does the same for its own days): making up the department, and building the
// whole demo server file (schema, seed, accounts and department) through the
// Oracle stand-in, against storing the same rows by hand through SQLite.
//
//     build/relwithdebinfo/bench/bench_demo

#include "bench/demo_year.h"
#include "bench/paired_runs.h"
#include "bench/plain_year.h"
#include "db/demo/demo_database.h"
#include "db/demo/demo_department.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

demo::DemoDepartment::Settings settings()
{
    const bench::DemoYear::Parameters year = bench::DemoYear::chosen();
    demo::DemoDepartment::Settings s;
    s.firstDay = year.firstDay;
    s.days = year.days;
    s.perDay = year.perDay;
    s.seed = year.seed;
    return s;
}

void generateDepartment(benchmark::State &state)
{
    bench::measure(state, [] {
        qint64 visits = 0;
        demo::DemoDepartment department(settings());
        while (!department.atEnd()) {
            auto day = department.nextDay();
            visits += qint64(day.size());
            benchmark::DoNotOptimize(day.data());
        }
        return bench::Rows(visits);
    });
}
BENCHMARK(generateDepartment)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(3));

void must(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("bench: %s", sqlite3_errmsg(db));
}

void exec(sqlite3 *db, const QByteArray &sql)
{
    must(db, sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr));
}

// The rows of every table of a server file.
qint64 rowsIn(const QString &file)
{
    sqlite3 *db = nullptr;
    must(db, sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr));
    bench::addGbkCollation(db);
    sqlite3_stmt *tables = nullptr;
    must(db, sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1, &tables, nullptr));
    QStringList names;
    while (sqlite3_step(tables) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(tables, 0)));
    sqlite3_finalize(tables);
    qint64 rows = 0;
    for (const QString &name : names) {
        sqlite3_stmt *count = nullptr;
        must(db, sqlite3_prepare_v2(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name).toUtf8().constData(), -1,
                                    &count, nullptr));
        must(db, sqlite3_step(count));
        rows += sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return rows;
}

struct Build
{
    QTemporaryDir dir;
    QString built = dir.filePath(QStringLiteral("demo.db"));
    QString byHand = dir.filePath(QStringLiteral("hand.db"));

    // The demo database as the demo generator builds it.
    bench::Run buildDemo()
    {
        removeServer(built);
        const bench::Stopwatch watch;
        backend::Error error;
        if (!oracle::Server::create(built, QStringLiteral("edis"), QStringLiteral("bench"), error))
            qFatal("bench: %s", qPrintable(error.text));
        auto session = oracle::connect(built, QStringLiteral("edis"), QStringLiteral("bench"), error);
        demo::DemoBuild build;
        build.dbDir = QStringLiteral(EDIS_DB_DIR);
        build.department = settings();
        build.userPassword = build.lockPassword = QStringLiteral("bench");
        demo::DemoWriter::Counts counts;
        if (!session || !demo::buildDemoDatabase(*session, build, counts, error))
            qFatal("bench: %s", qPrintable(error.text));
        session.reset();
        const bench::Timing time = watch.elapsed();
        return {bench::Rows(rowsIn(built)), time};
    }

    // The same tables and indexes made anew in a plain SQLite file, and every
    // row of the built file inserted into them one at a time, its values
    // bound, in one transaction. Reading each row from the built file is in
    // this side's time, so it is slower than the bare inserts by that read.
    bench::Run storeByHand()
    {
        removeServer(byHand);
        const bench::Stopwatch watch;
        sqlite3 *db = nullptr;
        must(db, sqlite3_open(byHand.toUtf8().constData(), &db));
        bench::addGbkCollation(db);
        passWidthChecks(db);
        exec(db, "PRAGMA journal_mode = WAL");
        exec(db, "ATTACH DATABASE '" + built.toUtf8().replace('\'', "''") + "' AS src");
        exec(db, "BEGIN");
        QStringList tables;
        sqlite3_stmt *schema = nullptr;
        must(db, sqlite3_prepare_v2(db,
                                    "SELECT type, name, sql FROM src.sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' "
                                    "ORDER BY type = 'index', rowid",
                                    -1, &schema, nullptr));
        while (sqlite3_step(schema) == SQLITE_ROW) {
            exec(db, reinterpret_cast<const char *>(sqlite3_column_text(schema, 2)));
            if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(schema, 0)), "table") == 0)
                tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schema, 1)));
        }
        sqlite3_finalize(schema);
        for (const QString &table : tables)
            copyRows(db, table);
        exec(db, "COMMIT");
        exec(db, "DETACH DATABASE src");
        sqlite3_close(db);
        const bench::Timing time = watch.elapsed();
        return {bench::Rows(rowsIn(byHand)), time};
    }

private:
    // The tables check their columns' widths as Oracle counts them, through a
    // function of the stand-in; here every value passes, at the cost of a call.
    static void passWidthChecks(sqlite3 *db)
    {
        const auto pass = [](sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_int(context, 1); };
        must(db, sqlite3_create_function_v2(db, "ora_check_width", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, pass,
                                            nullptr, nullptr, nullptr));
    }

    static void removeServer(const QString &file)
    {
        for (const char *suffix : {"", "-wal", "-shm", "-seq", "-seq-wal", "-seq-shm"})
            QFile::remove(file + QLatin1String(suffix));
    }

    static void copyRows(sqlite3 *db, const QString &table)
    {
        sqlite3_stmt *from = nullptr, *into = nullptr;
        const QByteArray name = table.toUtf8();
        must(db, sqlite3_prepare_v2(db, "SELECT * FROM src.\"" + name + '"', -1, &from, nullptr));
        QByteArray marks;
        for (int c = 0; c < sqlite3_column_count(from); ++c)
            marks += c ? ", ?" : "?";
        must(db, sqlite3_prepare_v2(db, "INSERT INTO main.\"" + name + "\" VALUES (" + marks + ')', -1, &into, nullptr));
        while (sqlite3_step(from) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(from); ++c)
                sqlite3_bind_value(into, c + 1, sqlite3_column_value(from, c));
            must(db, sqlite3_step(into));
            sqlite3_reset(into);
        }
        sqlite3_finalize(from);
        sqlite3_finalize(into);
    }
};

void buildDemoDatabase(benchmark::State &state)
{
    Build build;
    bench::compareTimedPair(state, [&] { return build.buildDemo(); }, [&] { return build.storeByHand(); });
}
BENCHMARK(buildDemoDatabase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::rounds(3));

} // namespace
