#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/accountsession.h"
#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgrowstream.h"
#include "platform/oracle/pgschema.h"
#include "platform/oracle/translator.h"

#include <memory>

namespace oracle {

// An Oracle session on a department's PostgreSQL database. Statements are
// translated for PostgreSQL from the same parse as on the stand-in, every
// table taken from the department's schema. As in Oracle, the first change
// opens the transaction, a statement that fails undoes only itself (each runs
// inside a savepoint of its own), DDL commits first, and a write that waits
// on another session's lock longer than the lock timeout fails with
// ORA-00054. A read-only statement runs in a read-only (sub)transaction, so
// that nothing slipped into its text could change data either.
//
// The account is a role of the database (see PgAccounts); managing accounts
// commits first, as Oracle's CREATE USER and ALTER USER do.
class PgSession : public backend::Session, public AccountSession {
public:
    // The schema the department's tables live in.
    static QString schemaName() { return QStringLiteral("EDIS"); }
    // The schema of the server's own functions and settings (the clock),
    // which no statement of an account can name.
    static QString systemSchemaName() { return QStringLiteral("EDIS$SYS"); }

    // A session for the account; ORA-01017 for a wrong account or password.
    static std::unique_ptr<PgSession> open(const QString &conninfo, const QString &user, const QString &password,
                                           Error &error);

    std::unique_ptr<backend::Statement> prepare(const QString &oracleSql, Error &error) override;
    std::unique_ptr<backend::Statement> prepareReadOnly(const QString &oracleSql, Error &error) override;
    bool execute(const QString &oracleSql, Error &error) override;
    bool commit(Error &error) override;
    bool rollback(Error &error) override;

    bool createAccount(const QString &user, const QString &password, Error &error) override;
    bool setAccountPassword(const QString &user, const QString &password, Error &error) override;
    bool setAccountEnabled(const QString &user, bool enabled, Error &error) override;
    bool isAdministrator(bool &administrator, Error &error) override;

    // Used by this session's statements.
    PgConnection &connection() { return *m_conn; }
    const QString &user() const { return m_user; }
    // Runs the translation's commands (DDL, COMMIT, SAVEPOINT …).
    bool runCommand(const Translation &tr, Error &error);
    // Runs one statement of the translation as Oracle would: inside the
    // open transaction (opened first when it writes), undone alone when it fails.
    PgResult run(const Translation &tr, const std::vector<backend::Datum> &binds, bool readOnly, Error &error);
    // The same for a query that changes nothing, its rows read as the server
    // sends them; its transaction or savepoint ends once the server is done.
    std::unique_ptr<PgRowStream> stream(const Translation &tr, const std::vector<backend::Datum> &binds,
                                        bool readOnly, Error &error);

private:
    PgSession(std::unique_ptr<PgConnection> conn, QString user);
    std::unique_ptr<backend::Statement> prepare(const QString &oracleSql, bool readOnly, Error &error);
    bool begin(Error &error);
    // Opens what one statement runs inside (a read-only transaction for a
    // read-only one outside a transaction, else a savepoint of its own) and
    // answers the commands that end it after success and after failure;
    // ORA-03001 for a translation of several statements.
    bool enterStatement(const Translation &tr, bool readOnly, QString &onSuccess, QString &onFailure, Error &error);
    void leaveStatement(const QString &command);
    bool setClock(const QString &setting, Error &error);
    // What a definition runs: the translation's script, or the dictionary's
    // steps for COMMENT and ANALYZE.
    QStringList definitionSteps(const Translation &tr) const;
    bool runDefinition(const QStringList &steps, Error &error);

    std::unique_ptr<PgConnection> m_conn;
    QString m_user;
    PgSchema m_schema;
    std::unique_ptr<Translator> m_translator;
};

} // namespace oracle
