/*
 * Finds the target behind a server name and opens or creates the SQLite file it names. A name goes
 * through resolve first, which leaves either a file path or a whole "postgresql:" target in path;
 * postgresConninfo then tells the two apart. open and create both go through openFile, which gives
 * a connection its settings before anything else runs on it. A failed open leaves db null, with
 * nothing to close.
 */
#include "platform/oracle/server.h"

#include "platform/oracle/accounts.h"
#include "platform/oracle/catalog.h"
#include "platform/oracle/pgconnection.h"
#include "platform/oracle/serverfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sqlite3.h>

namespace oracle {

namespace {

// The default stands when the settings table or the row is missing; stmt is then null or finished,
// and sqlite3_finalize takes either.
int busyTimeout(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int ms = Server::kDefaultBusyTimeoutMs;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS INTEGER) FROM ora_settings WHERE name = 'busy_timeout_ms'", -1,
                           &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        ms = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return ms;
}

bool openFile(const QString &path, int flags, sqlite3 *&db, Error &error)
{
    db = nullptr;
    // A session belongs to one thread: SQLite's own locking of every call would
    // only cost time.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = oraError(12154, QStringLiteral("%1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
        // SQLite can hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, Server::kDefaultBusyTimeoutMs);
    // "x" is always an identifier: a misspelt column fails instead of reading as text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!runSql(db, "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;", error)) {
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    return true;
}

} // namespace

QString Server::directoryPath()
{
    const QString fromEnv = qEnvironmentVariable("EDIS_SERVER_DIRECTORY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/edis/servers.ini");
}

namespace {

constexpr QLatin1StringView kPostgresPrefix("postgresql:");

} // namespace

// Callers test isNull, not isEmpty. "PostgreSQL: service=edis" gives "service=edis", while
// "/var/lib/edis.db" gives a null string.
QString Server::postgresConninfo(const QString &target)
{
    if (!target.startsWith(kPostgresPrefix, Qt::CaseInsensitive))
        return {};
    return target.mid(kPostgresPrefix.size()).trimmed();
}

bool Server::resolve(const QString &server, QString &path, Error &error)
{
    const QString name = server.trimmed();
    if (name.isEmpty()) {
        error = oraError(12154);
        return false;
    }
    // Tested before the '/' rule, since a connection string may hold a socket folder such as
    // host=/run/postgresql. The prefix stays in path.
    if (!postgresConninfo(name).isNull()) {
        path = name;
        return true;
    }
    if (name.contains(QLatin1Char('/')) || QFileInfo(name).isFile()) {
        if (!QFileInfo(name).isFile()) {
            error = oraError(12154);
            return false;
        }
        path = name;
        return true;
    }
    QSettings directory(directoryPath(), QSettings::IniFormat);
    directory.beginGroup(QStringLiteral("servers"));
    for (const QString &key : directory.childKeys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            path = directory.value(key).toString();
            if (!postgresConninfo(path).isNull())
                return true;
            // A relative entry counts from the directory file's folder, not the working folder:
            // "data/a.db" in /etc/edis/servers.ini becomes /etc/edis/data/a.db.
            if (QFileInfo(path).isRelative())
                path = QFileInfo(directoryPath()).dir().filePath(path);
            if (QFileInfo(path).isFile())
                return true;
            break;
        }
    }
    error = oraError(12154);
    return false;
}

bool Server::addToDirectory(const QString &name, const QString &path, Error &error)
{
    QSettings directory(directoryPath(), QSettings::IniFormat);
    directory.beginGroup(QStringLiteral("servers"));
    if (const QString conninfo = postgresConninfo(path); !conninfo.isNull() && !PgConnection::checkConninfo(conninfo, error))
        return false;
    directory.setValue(name, postgresConninfo(path).isNull() ? QFileInfo(path).absoluteFilePath() : path);
    directory.endGroup();
    // setValue only changes memory; status reports a failed write once sync has tried it.
    directory.sync();
    if (directory.status() != QSettings::NoError) {
        error = oraError(600, QStringLiteral("cannot write the server directory %1").arg(directoryPath()));
        return false;
    }
    return true;
}

bool Server::open(const QString &path, sqlite3 *&db, Error &error)
{
    if (!openFile(path, SQLITE_OPEN_READWRITE, db, error))
        return false;
    sqlite3_busy_timeout(db, busyTimeout(db));
    if (!Accounts::markAdministrator(db, error)) {
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    return true;
}

bool Server::create(const QString &path, const QString &user, const QString &password, Error &error)
{
    // Returns before the cleanup below when the file exists already, so QFile::remove can only
    // take away a file made here.
    if (!createOwnerOnlyFile(path, true, error))
        return false;
    sqlite3 *db = nullptr;
    bool ok = openFile(path, SQLITE_OPEN_READWRITE, db, error);
    ok = ok && runSql(db, "BEGIN", error) && Catalog::createDictionary(db, error)
         && Accounts::createAdministrator(db, user, password, error) && runSql(db, "COMMIT", error);
    // Closing rolls back a transaction that did not reach COMMIT, and the file is removed only
    // once the handle is gone.
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace oracle
