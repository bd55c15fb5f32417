/*
 * Writes a department's PostgreSQL database to a dump file and reports the row count of each table
 * in it. The connection first proves that the account owns the schema, then opens a read-only
 * transaction and exports its snapshot. The counts are taken in that transaction and pg_dump, a
 * separate process with its own connection, reads the same snapshot, so the transaction must stay
 * open until pg_dump ends. The dump grows under a temporary name and takes its final one only
 * after success.
 */
#include "platform/oracle/pgexport.h"

#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgsession.h"
#include "platform/oracle/translator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace oracle {

namespace {

// Thirty minutes in milliseconds; QProcess would otherwise wait only 30 seconds.
constexpr int kDumpTimeoutMs = 30 * 60 * 1000;

// libpq returns an empty string for NULL, so the two look alike here.
QString textAt(const PgResult &r, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(r.get(), row, column));
}

bool ownsSchema(PgConnection &conn, const QString &user, Error &error)
{
    const PgResult r = conn.exec(QStringLiteral("SELECT pg_get_userbyid(nspowner) = current_user "
                                                "FROM pg_namespace WHERE nspname = $1"),
                                 {backend::Datum(PgSession::schemaName())}, user, error);
    if (!r)
        return false;
    // A missing schema gives no row and is refused like one owned by another role. PostgreSQL
    // writes a true boolean as "t".
    if (PQntuples(r.get()) != 1 || textAt(r, 0, 0) != QLatin1String("t")) {
        error = oraError(1031);
        return false;
    }
    return true;
}

// Tables and counts are appended in the same order, so entry i of one list belongs to entry i of
// the other. A failure midway leaves the report partly filled, and the caller clears it.
bool countRows(PgConnection &conn, const QString &user, ExportReport &report, Error &error)
{
    const PgResult tables = conn.exec(
        QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = $1 ORDER BY tablename"),
        {backend::Datum(PgSession::schemaName())}, user, error);
    if (!tables)
        return false;
    for (int i = 0; i < PQntuples(tables.get()); ++i)
        report.tables << textAt(tables, i, 0);
    for (const QString &table : std::as_const(report.tables)) {
        // A table name cannot be a bound parameter, so it is quoted into the text.
        const PgResult n = conn.exec(QStringLiteral("SELECT count(*) FROM %1.%2")
                                         .arg(sqlIdentifier(PgSession::schemaName()), sqlIdentifier(table)),
                                     {}, user, error);
        if (!n)
            return false;
        report.rows << textAt(n, 0, 0).toLongLong();
    }
    return true;
}

// snapshot must belong to a transaction still open on another connection. With --no-password
// pg_dump fails when the password is not accepted, instead of waiting at a prompt.
bool runDump(const QString &conninfo, const QString &role, const QString &password, const QString &snapshot,
             const QString &target, Error &error)
{
    const QString program = postgresProgram(QStringLiteral("pg_dump"));
    if (program.isEmpty()) {
        error = Error{1, QStringLiteral("pg_dump is not installed")};
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), password);
    env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
    env.remove(QStringLiteral("PGSERVICEFILE"));
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.setProgram(program);
    // Schema names are patterns to pg_dump: quoted, they stand for themselves.
    // The grants name the department's own roles: the dump leaves them out,
    // and orasql --init gives them again where it is restored.
    dump.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                       QStringLiteral("--no-privileges"),
                       QStringLiteral("--snapshot=") + snapshot,
                       QStringLiteral("--schema=") + sqlIdentifier(PgSession::schemaName()),
                       QStringLiteral("--schema=") + sqlIdentifier(PgSession::systemSchemaName()),
                       QStringLiteral("--username=") + role, QStringLiteral("--file=") + target,
                       QStringLiteral("--dbname=") + conninfo});
    dump.start();
    const bool finished = dump.waitForFinished(kDumpTimeoutMs);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (finished && dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0)
        return true;
    if (!finished)
        dump.kill();
    // A program that never started has written nothing to stderr; QProcess's own text then gives
    // the reason.
    const QString why = QString::fromUtf8(dump.readAllStandardError()).trimmed();
    error = Error{1, QStringLiteral("pg_dump failed: %1").arg(why.isEmpty() ? dump.errorString() : why)};
    return false;
}

} // namespace

// The reversed name order puts 16 before 15, and findExecutable takes the first directory that
// holds the program, so a version without it is passed over.
QString postgresProgram(const QString &name)
{
    QStringList places;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        places << versions.filePath(v + QStringLiteral("/bin"));
    const QString found = QStandardPaths::findExecutable(name, places);
    return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
}

bool exportPostgres(PgConnection &conn, const QString &conninfo, const QString &user, const QString &password,
                    const QString &dumpPath, ExportReport &report, Error &error)
{
    report = ExportReport();
    // Checked before BEGIN, so a refused account leaves no transaction open.
    if (!ownsSchema(conn, user, error))
        return false;
    // The snapshot lives while this transaction is open: pg_dump reads it.
    if (!conn.command(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), user, error))
        return false;
    const PgResult snapshot = conn.exec(QStringLiteral("SELECT pg_export_snapshot()"), {}, user, error);
    const QString part = dumpPath + QStringLiteral(".part");
    // Clears what an interrupted run may have left.
    QFile::remove(part);
    // Evaluation stops at the first failure, so error keeps that step's reason and pg_dump runs
    // only once every table is counted.
    bool ok = snapshot && countRows(conn, user, report, error)
              && runDump(conninfo, conn.role(), password, textAt(snapshot, 0, 0), part, error);
    // COMMIT follows success and failure alike, to free the connection from the transaction. Its
    // own error goes to a separate variable so that it cannot overwrite the one being reported.
    Error ignored;
    conn.command(QStringLiteral("COMMIT"), user, ignored);
    // The earlier dump is replaced only by a whole new one.
    if (ok) {
        // QFile::rename does not overwrite an existing file, so the old dump has to go first.
        QFile::remove(dumpPath);
        ok = QFile::rename(part, dumpPath);
        if (!ok)
            error = Error{1, QStringLiteral("cannot write the dump file %1").arg(dumpPath)};
    }
    if (!ok) {
        QFile::remove(part);
        // Counts already taken are dropped, so a failed export returns an empty report.
        report = ExportReport();
    }
    return ok;
}

} // namespace oracle
