/*
 * Writes a SQLite database and its "-seq" side file to a dump path and reports the tables and row
 * counts it found. exportServer holds a read transaction on the session's connection while
 * countRows fills the report and copyDatabase runs SQLite's online backup, then copies the side
 * file once that transaction has ended. Both copies go to ".part" files first and take the place
 * of the earlier dump only when the steps before have succeeded. The first step to fail fills the
 * Error reference, and the copies after it are skipped.
 */
#include "platform/oracle/export.h"

#include "platform/oracle/server.h"
#include "platform/oracle/session.h"

#include <QFile>

#include <sqlite3.h>

namespace oracle {

namespace {

Error sqliteError(sqlite3 *db)
{
    return fromSqlite(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// Copies one SQLite database into a new file, within the read transaction
// the source connection holds.
bool copyDatabase(sqlite3 *source, const QString &target, Error &error)
{
    QFile::remove(target);
    sqlite3 *dest = nullptr;
    if (sqlite3_open_v2(target.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // A failed open normally still hands back a handle: it carries the message and has to be
        // closed.
        error = sqliteError(dest);
        sqlite3_close(dest);
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(dest, "main", source, "main");
    bool ok = backup != nullptr;
    if (ok) {
        // With -1 a single step copies all the pages, and only SQLITE_DONE means that the copy is
        // complete.
        ok = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    // The message belongs to the connection, so it is read before dest is closed.
    if (!ok || sqlite3_errcode(dest) != SQLITE_OK)
        error = sqliteError(dest);
    ok = ok && error.ok();
    sqlite3_close(dest);
    if (!ok)
        QFile::remove(target);
    return ok;
}

// Doubles embedded quotes, as SQL asks: a"b becomes "a""b".
QString quotedIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool countRows(SqliteSession &session, ExportReport &report, Error &error)
{
    std::unique_ptr<Statement> tables =
        session.prepare(QStringLiteral("SELECT table_name FROM user_tables ORDER BY table_name"), error);
    if (!tables)
        return false;
    while (tables->step() == Statement::Step::Row)
        report.tables << datumText(tables->value(0));
    // The loop ends on a failure just as on the last row; only error() tells the two apart.
    if (!tables->error().ok()) {
        error = tables->error();
        return false;
    }
    for (const QString &table : std::as_const(report.tables)) {
        sqlite3_stmt *count = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT COUNT(*) FROM ") + quotedIdentifier(table)).toUtf8();
        if (sqlite3_prepare_v2(session.handle(), sql.constData(), -1, &count, nullptr) != SQLITE_OK
            || sqlite3_step(count) != SQLITE_ROW) {
            error = sqliteError(session.handle());
            // When the prepare failed, count is still null, which sqlite3_finalize accepts.
            sqlite3_finalize(count);
            return false;
        }
        report.rows << sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    return true;
}

// Copies the sequences file, or removes an old copy when the server has none.
bool copySequences(const QString &source, const QString &target, Error &error)
{
    if (!QFile::exists(source)) {
        QFile::remove(target);
        return true;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(source.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = sqliteError(db);
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, Server::kDefaultBusyTimeoutMs);
    const bool ok = copyDatabase(db, target, error);
    sqlite3_close(db);
    return ok;
}

} // namespace

bool exportServer(SqliteSession &session, const QString &dumpPath, ExportReport &report, Error &error)
{
    report = ExportReport();
    sqlite3 *db = session.handle();
    const QString source = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    const QString part = dumpPath + QStringLiteral(".part");
    const QString seqPart = dumpPath + QStringLiteral("-seq.part");

    // One read transaction: the counts in the log are those of the copy.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // BEGIN also fails inside an open transaction, so the session must not have one.
        error = sqliteError(db);
        return false;
    }
    // A plain BEGIN takes its snapshot at the first read, so the counting fixes the state that the
    // backup then copies.
    bool ok = countRows(session, report, error) && copyDatabase(db, part, error);
    // Runs after a failure too, or the session would stay inside the transaction.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The sequences after the tables: they only move forward, so the copy's
    // next numbers lie beyond every number its tables hold.
    ok = ok && copySequences(source + QStringLiteral("-seq"), seqPart, error);

    // The earlier dump is replaced only by a whole new one.
    if (ok) {
        // QFile::rename does not overwrite, so the old files go first. The old "-seq" goes even
        // when no new one follows, or it would be paired with the wrong tables.
        QFile::remove(dumpPath);
        QFile::remove(dumpPath + QStringLiteral("-seq"));
        ok = QFile::rename(part, dumpPath)
             && (!QFile::exists(seqPart) || QFile::rename(seqPart, dumpPath + QStringLiteral("-seq")));
        if (!ok)
            error = Error{1, QStringLiteral("cannot write the dump file %1").arg(dumpPath)};
    }
    if (!ok) {
        QFile::remove(part);
        QFile::remove(seqPart);
        report = ExportReport();
    }
    return ok;
}

} // namespace oracle
