#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/accountsession.h"
#include "platform/oracle/authorizer.h"
#include "platform/oracle/catalog.h"
#include "platform/oracle/clock.h"
#include "platform/oracle/serverfile.h"
#include "platform/oracle/translator.h"

#include <array>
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
//
// A statement that fails undoes its own changes alone, as in Oracle. Where
// SQLite lost the whole transaction instead (a full disk), the statement
// fails with ORA-02091, and so does every later one until COMMIT or ROLLBACK
// ends the transaction. A commit fails when the server file is no longer the
// one the session opened (deleted or replaced meanwhile).
//
// The account's statements pass an authorizer (see Authorizer): only an
// administrator alters the system clock and manages other accounts.
class SqliteSession : public Session, public AccountSession {
public:
    // Opens path for user, who must then log on.
    static std::unique_ptr<SqliteSession> open(const QString &path, const QString &user, Error &error);
    ~SqliteSession() override;

    // Checks the user's password (see Accounts::verify).
    bool logOn(const QString &password, Error &error);

    std::unique_ptr<Statement> prepare(const QString &oracleSql, Error &error) override;
    std::unique_ptr<Statement> prepareReadOnly(const QString &oracleSql, Error &error) override;
    std::unique_ptr<Statement> prepareReadingTables(const QString &oracleSql, const QStringList &tables,
                                                    Error &error) override;
    bool execute(const QString &oracleSql, Error &error) override;
    bool commit(Error &error) override;
    bool rollback(Error &error) override;

    // Accounts, as this session's user (see Accounts for who may do what).
    bool createAccount(const QString &user, const QString &password, Error &error) override;
    bool setAccountPassword(const QString &user, const QString &password, Error &error) override;
    bool setAccountEnabled(const QString &user, bool enabled, Error &error) override;

    // Whether this session's user is an enabled administrator.
    bool isAdministrator(bool &administrator, Error &error) override;
    // The stand-in's own tools (the export) run their SQL on handle() inside
    // an Internal scope of it, for an administrator only.
    Authorizer &authorizer() { return *m_authorizer; }

    const Clock &clock() const { return m_clock; }
    const Catalog &catalog() const { return *m_catalog; }
    // Its translator, whose speed rules a test may switch.
    Translator &translator() { return *m_translator; }
    sqlite3 *handle() const { return m_db; }
    bool inTransaction() const { return m_inTransaction; }

    // Used by the statements of this session.
    using Mode = Authorizer::Mode;
    // False, with the reason, while the session's transaction is lost.
    bool usable(Error &error) const;
    // Opens the transaction if need be: a query FOR UPDATE, and every change.
    bool beginWrite(Error &error);
    // Opens the transaction if need be and marks where a data change starts.
    bool beginChange(Error &error);
    // Keeps (false when that fails) or undoes the change begun; the error of
    // a failed one becomes ORA-02091 when SQLite lost the transaction with it.
    bool endChange(bool succeeded, Error &error);
    // After a statement failed: ORA-02091 when SQLite lost the transaction.
    void noteFailure(Error &error);
    bool runCommand(const Translation &translation, Error &error);
    // The tables a ReadTables statement may read (lower case); null for the
    // other modes.
    using Readable = std::shared_ptr<const QSet<QByteArray>>;
    // The statement translated for binds of that shape (Translator::translate).
    sqlite3_stmt *prepareShaped(const QString &oracleSql, const Translator::BindShape &shape, Mode mode,
                                const Readable &readable, Error &error);
    // Steps stmt under the authorizer's mode (SQLite may compile it again),
    // the error set when it fails.
    int step(sqlite3_stmt *stmt, Mode mode, const Readable &readable, Error &error);
    // The Oracle error for the connection's last failure.
    Error lastError() const;

private:
    SqliteSession(sqlite3 *db, const QString &path, const QString &user);
    std::unique_ptr<Statement> prepare(const QString &oracleSql, Mode mode, const Readable &readable, Error &error);
    bool end(bool commit, Error &error);
    Error endTransaction(bool commit);
    bool exec(const char *sql, Error &error);
    enum class StatementSavepoint { Begin, Keep, Undo };
    bool run(StatementSavepoint which, Error &error);
    bool savepoint(const QString &name, Error &error);
    bool rollbackTo(const QString &name, Error &error);
    bool setClock(const QString &setting, Error &error);
    // Whether sql (translated) compiles as a statement of the account's.
    bool mayRun(const QString &sql, Error &error);
    bool runDefinition(const Translation &translation, Error &error);
    sqlite3_stmt *prepareScript(const Translation &translation, Mode mode, const Readable &readable, Error &error);

    sqlite3 *m_db;
    QString m_path;
    QString m_user;
    Clock m_clock;
    std::unique_ptr<Authorizer> m_authorizer;
    std::unique_ptr<Catalog> m_catalog;
    std::unique_ptr<Translator> m_translator;
    FileIdentity m_file;        // the server file as opened
    std::array<sqlite3_stmt *, 3> m_statementSavepoints{};   // by StatementSavepoint
    bool m_inTransaction = false;
    Error m_lost;               // why SQLite lost the open transaction, while it is not ended
    // Savepoints of the open transaction, oldest first, and those set while
    // no transaction was open, which stand for its start.
    QStringList m_savepoints;
    QStringList m_startSavepoints;
};

} // namespace oracle
