/*
 * Brings the department's schema on a PostgreSQL database to its just-initialised state, through
 * two entry points that share one drop step. Dropping removes the whole schema, so both run
 * PgServer::initialise after it to create it again. The preparing path also counts the tables
 * first, and from that number either returns at once, refuses, or drops and starts over.
 */
#include "db/demo/demo_postgres.h"

#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgserver.h"
#include "platform/oracle/pgsession.h"
#include "platform/oracle/translator.h"

namespace demo {

namespace {

using oracle::PgConnection;
using oracle::PgSession;

// SQL takes no bound parameter for a schema name, so it goes into the text through sqlIdentifier.
// IF EXISTS makes a schema that is already gone a success.
bool dropSchema(PgConnection &conn, const QString &user, backend::Error &error)
{
    return conn.command(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                            .arg(oracle::sqlIdentifier(PgSession::schemaName())),
                        user, error);
}

bool tableCount(PgConnection &conn, const QString &user, qint64 &count, backend::Error &error)
{
    // An aggregate without GROUP BY gives exactly one row, so row 0, column 0 exists whenever the
    // query succeeds; a schema without tables counts as 0.
    const oracle::PgResult r = conn.exec(
        QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = $1"),
        {backend::Datum(PgSession::schemaName())}, user, error);
    if (!r)
        return false;
    count = QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
    return true;
}

} // namespace

bool preparePostgresDepartment(const QString &conninfo, const QString &user, const QString &password,
                               bool replace, backend::Error &error)
{
    if (!oracle::PgServer::initialise(conninfo, user, password, error))
        return false;
    std::unique_ptr<PgConnection> conn = PgConnection::open(conninfo, user, password, error);
    if (!conn)
        return false;
    qint64 tables = 0;
    if (!tableCount(*conn, user, tables, error))
        return false;
    if (tables == 0)
        return true;
    if (!replace) {
        error = backend::Error{-1, QStringLiteral("the database holds a department already (%1 tables); "
                                                  "give --replace to build it anew").arg(tables)};
        return false;
    }
    // The && keeps initialise from running after a failed drop, so error still holds the drop's
    // own failure.
    return dropSchema(*conn, user, error) && oracle::PgServer::initialise(conninfo, user, password, error);
}

bool discardPostgresDepartment(const QString &conninfo, const QString &user, const QString &password,
                               backend::Error &error)
{
    std::unique_ptr<PgConnection> conn = PgConnection::open(conninfo, user, password, error);
    return conn && dropSchema(*conn, user, error) && oracle::PgServer::initialise(conninfo, user, password, error);
}

} // namespace demo
