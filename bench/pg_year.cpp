/*
 * Loads the demo year into a PostgreSQL department and compares two ways of running each report
 * select on it. stepTranslated() gives the Oracle text to the session, which has to translate it;
 * stepByHand() sends PostgreSQL text over that same session's connection, and comparePair() holds
 * the two to the same row count. The cluster, the account and the loaded year belong to the one
 * PgYear object, which get() makes on first use. pgFrame() opens the application's main window on
 * the same department.
 */
#include "bench/pg_year.h"

#include "bench/reportframe.h"
#include "platform/host/globals.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgrowstream.h"
#include "platform/oracle/pgsession.h"
#include "platform/oracle/pgvalues.h"
#include "platform/oracle/server.h"
#include "zivuz/signin/str_login.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace bench {

using backend::Datum;

// The constructor loads the year unconditionally, so every process that gets here pays for one
// load, on the first call; later calls return the same object.
const PgYear &PgYear::get()
{
    static const PgYear year;
    return year;
}

QDateTime PgYear::begin() const
{
    return QDateTime(m_parameters.firstDay, QTime(0, 0), Qt::UTC);
}

// The last day counts as part of the year, hence the minus one: 365 days from 2025-01-01 end on
// 2025-12-31 at 23:59:59. In UTC no clock change can shift either bound.
QDateTime PgYear::end() const
{
    return QDateTime(m_parameters.firstDay.addDays(m_parameters.days - 1), QTime(23, 59, 59), Qt::UTC);
}

std::unique_ptr<backend::Session> PgYear::connect() const
{
    backend::Error error;
    auto session = oracle::connect(m_target, m_user, m_password, error);
    if (!session)
        qFatal("bench: %s", qPrintable(error.text));
    return session;
}

// A connection with no Session around it, opened from the conninfo derived from the same target
// that connect() uses. The caller owns it.
std::unique_ptr<oracle::PgConnection> PgYear::plain() const
{
    backend::Error error;
    auto conn = oracle::PgConnection::open(oracle::Server::postgresConninfo(m_target), m_user, m_password, error);
    if (!conn)
        qFatal("bench: %s", qPrintable(error.text));
    return conn;
}

// The connection remains the session's own, so the reference must not be used after the session is
// gone. A session on any other kind of server ends the program.
oracle::PgConnection &PgYear::plainOf(backend::Session &session)
{
    auto *pg = dynamic_cast<oracle::PgSession *>(&session);
    if (!pg)
        qFatal("bench: not a PostgreSQL session");
    return pg->connection();
}

// The order matters: the department can be created only on a started cluster, and build() connects
// with the target, user and password set here.
PgYear::PgYear() : m_parameters(DemoYear::chosen())
{
    if (!m_cluster.started())
        qFatal("bench: no PostgreSQL cluster: %s", qPrintable(m_cluster.why()));
    m_user = QStringLiteral("edis");
    // Used for the owner's account and, through demoBuild(), for the demo accounts as well. The
    // process id makes it differ from one running process to another.
    m_password = QStringLiteral("bench-Pw-%1").arg(QCoreApplication::applicationPid());
    QString why;
    m_target = m_cluster.createDepartment(QStringLiteral("year"), m_user, m_password, why);
    if (m_target.isEmpty())
        qFatal("bench: %s", qPrintable(why));
    build();
}

void PgYear::build() const
{
    std::fprintf(stderr, "bench: loading %d days from %s, %d visits a day, into PostgreSQL\n", m_parameters.days,
                 qPrintable(m_parameters.firstDay.toString(Qt::ISODate)), m_parameters.perDay);
    QElapsedTimer timer;
    timer.start();
    // The same recipe and parameters as the DemoYear file, so figures from either server are of
    // the same generated department.
    const demo::DemoBuild build = DemoYear::demoBuild(m_parameters, m_password);
    demo::DemoWriter::Counts counts;
    backend::Error error;
    {
        // Lives only in this block, so the loading session is closed before the statistics are
        // gathered on another connection.
        auto session = connect();
        if (!demo::buildDemoDatabase(*session, build, counts, error))
            qFatal("bench: the year into PostgreSQL: %s", qPrintable(error.text));
    }
    // Both sides plan on the same statistics.
    if (!plain()->command(QStringLiteral("ANALYZE"), m_user, error))
        qFatal("bench: %s", qPrintable(error.text));
    std::fprintf(stderr, "bench: %lld triage visits, %lld room entries, %lld departures in PostgreSQL in %.1f s\n",
                 qint64(counts.visits), qint64(counts.entries), qint64(counts.departures),
                 double(timer.elapsed()) / 1000.0);
}

// The caller gives the bind names as its select spells them; the values are the year's first and
// last second, so a condition on them should include both ends.
Binds period(const PgYear &y, const char *from, const char *to)
{
    return {{QString::fromLatin1(from), Datum(y.begin())}, {QString::fromLatin1(to), Datum(y.end())}};
}

// Quoted names are case-sensitive in PostgreSQL, so the name is put in capitals first: visits
// becomes "EDIS"."VISITS".
QString pgTable(const char *name)
{
    return QStringLiteral("\"EDIS\".\"%1\"").arg(QString::fromLatin1(name).toUpper());
}

// Preparing is part of each run, so the timed cost includes translating the statement as well as
// executing it and reading its rows.
Rows stepTranslated(backend::Session &session, const ReportSelect &select, const PgYear &year)
{
    backend::Error error;
    auto st = session.prepare(select.oracle(), error);
    if (!st)
        qFatal("bench: %s: %s", select.name, qPrintable(error.text));
    for (const auto &[name, value] : select.oracleBinds(year)) {
        if (!st->bind(name, value))
            qFatal("bench: %s: %s", select.name, qPrintable(st->error().text));
    }
    qint64 rows = 0;
    while (st->step() == backend::Statement::Step::Row) {
        // Every column is fetched, since taking the values out is part of the cost compared;
        // DoNotOptimize() keeps the compiler from dropping values nobody uses.
        for (int c = 0; c < st->columnCount(); ++c)
            benchmark::DoNotOptimize(st->value(c));
        ++rows;
    }
    // The loop stops at anything that is not a row, so an error has to be told apart from a normal
    // end here. Otherwise a query broken off halfway would pass as a short result.
    if (!st->error().ok())
        qFatal("bench: %s: %s", select.name, qPrintable(st->error().text));
    return Rows(rows);
}

Rows stepByHand(oracle::PgConnection &conn, const ReportSelect &select, const QString &sql, const PgYear &year)
{
    // Cut to the number of parameters the select declares: 2 keeps the first and last second, 3
    // adds the 0.0. A select with its own postgresBinds replaces the whole list, and the declared
    // number no longer counts.
    std::vector<Datum> params = {Datum(year.begin()), Datum(year.end()), Datum(0.0)};
    params.resize(size_t(select.postgresParameters));
    if (select.postgresBinds)
        params = select.postgresBinds(year);
    // Read as the session reads a query, so that the two sides differ only
    // in their SQL: each row as the server sends it, each value taken out
    // as the data window takes it.
    backend::Error error;
    const auto rows = oracle::PgRowStream::start(conn, sql, params, year.user(), nullptr, error);
    if (!rows)
        qFatal("bench: %s: %s", select.name, qPrintable(error.text));
    qint64 count = 0;
    oracle::PgRowStream::Next next;
    while ((next = rows->next()) == oracle::PgRowStream::Next::Row) {
        const PGresult *row = rows->row();
        // next() moves to a new result for each row, so the row index within it stays 0.
        for (int c = 0; c < PQnfields(row); ++c)
            benchmark::DoNotOptimize(oracle::pgValue(row, 0, c));
        ++count;
    }
    // As in stepTranslated(), a stream that broke off must not be counted as one that ended.
    if (next == oracle::PgRowStream::Next::Failed)
        qFatal("bench: %s: %s", select.name, qPrintable(rows->error().text));
    return Rows(count);
}

// Empty when the session can prepare the text, else the reason it cannot. The statement is thrown
// away unexecuted.
QString untranslated(backend::Session &session, const QString &sql)
{
    backend::Error error;
    return session.prepare(sql, error) ? QString() : error.text;
}

namespace {

void BM_PgReportSelect(benchmark::State &state, const ReportSelect &select)
{
    const PgYear &year = PgYear::get();
    const auto session = year.connect();
    // Tried before the comparison because stepTranslated() ends the whole program on a statement
    // it cannot prepare. Here only this benchmark is skipped, and as SkipWithError() is called
    // directly and not through fail(), the exit code does not change.
    if (const QString why = untranslated(*session, select.oracle()); !why.isEmpty()) {
        std::fprintf(stderr, "bench: not translated: %s: %s\n", select.name, qPrintable(why));
        state.SkipWithError(qPrintable(QStringLiteral("not translated: ") + why));
        return;
    }
    // Both sides share one server connection, so neither gains from different session settings or
    // a warmer server process. The session is declared above and outlives both lambdas.
    oracle::PgConnection &conn = PgYear::plainOf(*session);
    const QString byHand = select.postgres();
    comparePair(
        state, [&] { return stepTranslated(*session, select, year); },
        [&] { return stepByHand(conn, select, byHand, year); });
}

} // namespace

// Registers one benchmark per select, named after it. The result is constant, which lets the
// initialiser of a static variable make the call before main runs the benchmarks.
bool registerReportSelects(const std::vector<ReportSelect> &selects)
{
    for (const ReportSelect &select : selects) {
        // Manual time is needed for the subject's own time, set in runPairs(), to be the one
        // reported; otherwise the baseline's run would be in it too. The number of iterations is
        // read from the environment at this point, with 5 as the fallback.
        benchmark::RegisterBenchmark((std::string("BM_PgReportSelect/") + select.name).c_str(), BM_PgReportSelect,
                                     select)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(rounds(5));
    }
    return true;
}

// The first call connects and opens the window; later calls return the same one.
host::w_main &pgFrame()
{
    static host::w_main *const opened = [] {
        const PgYear &year = PgYear::get();
        // The global transaction and the sign-in values are set before openFrame(), so that
        // whatever the window reads from them while opening is already in place.
        DemoYear::connect(host::sqlca, year.target(), year.user(), year.password());
        host::gi_yjfjms = 0;
        zivuz::login.userid = QStringLiteral("0002");
        return &openFrame();
    }();
    return *opened;
}

} // namespace bench
