#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/catalog.h"
#include "platform/oracle/clock.h"
#include "platform/oracle/translator.h"

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace oracle {

// The stand-in's sessions are the backend's.
using backend::Datum;
using backend::datumText;
using backend::Session;
using backend::Statement;

// An Oracle session on a server file. It sees what other sessions have
// committed: reads run on their own, and the first write opens the session's
// transaction (BEGIN IMMEDIATE), which holds the file's one write lock until
// commit or rollback. A write that cannot have the lock within the busy
// timeout fails with ORA-00054. DDL commits first, as Oracle's does.
// SAVEPOINT and ROLLBACK TO SAVEPOINT work as in Oracle; a savepoint set while
// nothing is pending marks the start of the transaction and takes no lock.
class SqliteSession : public Session {
public:
    // Opens path for user (already authenticated).
    static std::unique_ptr<SqliteSession> open(const QString &path, const QString &user, Error &error);
    ~SqliteSession() override;

    std::unique_ptr<Statement> prepare(const QString &oracleSql, Error &error) override;
    bool execute(const QString &oracleSql, Error &error) override;
    bool commit(Error &error) override;
    bool rollback(Error &error) override;

    const Clock &clock() const { return m_clock; }
    // Its translator, whose speed rules a test may switch.
    Translator &translator() { return *m_translator; }
    sqlite3 *handle() const { return m_db; }
    bool inTransaction() const { return m_inTransaction; }

    // Used by the statements of this session.
    bool beginWrite(Error &error);
    bool runCommand(const Translation &translation, Error &error);
    // The statement translated for binds of that shape (Translator::translate).
    sqlite3_stmt *prepareShaped(const QString &oracleSql, const Translator::BindShape &shape, Error &error);

private:
    SqliteSession(sqlite3 *db, const QString &path, const QString &user);
    bool end(const char *sql, Error &error);
    bool savepoint(const QString &name, Error &error);
    bool rollbackTo(const QString &name, Error &error);
    bool setClock(const QString &setting, Error &error);
    sqlite3_stmt *prepareScript(const Translation &translation, Error &error);

    sqlite3 *m_db;
    QString m_user;
    Clock m_clock;
    std::unique_ptr<Catalog> m_catalog;
    std::unique_ptr<Translator> m_translator;
    bool m_inTransaction = false;
    // Savepoints of the open transaction, oldest first, and those set while
    // no transaction was open, which stand for its start.
    QStringList m_savepoints;
    QStringList m_startSavepoints;
};

} // namespace oracle
