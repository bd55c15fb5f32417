#pragma once

#include "platform/base/error.h"
#include "platform/runtime/sql/values.h"

#include <QList>
#include <QString>

#include <memory>

namespace backend {
class Session;
}

namespace rt {

class Cursor;
class Procedure;
class SqlStatement;

// A database connection as the system's scripts see it: the connection settings,
// CONNECT and DISCONNECT, COMMIT and ROLLBACK, the embedded statements (sql.h
// shows them at work) and, after each of them, its outcome:
//   SQLCode    0 success, 100 no (more) rows, -1 failure
//   SQLDBCode  the database's own error number (the ORA number), -1 for a
//              failure of the client itself (not connected, unknown DBMS), else 0
//   SQLErrText the database's error text ("ORA-00942: table or view does not
//              exist"), else empty
//   SQLNRows   the rows the statement touched or delivered
// Nothing here throws: every failure is in those four values, and the functions
// that run a statement also answer its SQLCode.
class Transaction {
public:
    Transaction();
    virtual ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Connection settings, read by connect(). DBMS is a vendor code followed by a
    // description ("O84 Oracle8/8i"); the Oracle codes O73, O84, O90 and O10 log
    // on to ServerName with LogID and LogPass. Database, UserID, DBPass and Lock
    // are kept for the connection dialog and the stored settings; Oracle needs
    // none of them. DBParm is a list of name='value' pairs, of which
    // CommitOnDisconnect ('Yes' unless said otherwise) is read here.
    QString dbms() const { return m_dbms; }
    void setDbms(const QString &v) { m_dbms = v; }
    QString database() const { return m_database; }
    void setDatabase(const QString &v) { m_database = v; }
    QString logId() const { return m_logId; }
    void setLogId(const QString &v) { m_logId = v; }
    QString logPass() const { return m_logPass; }
    void setLogPass(const QString &v) { m_logPass = v; }
    QString serverName() const { return m_serverName; }
    void setServerName(const QString &v) { m_serverName = v; }
    QString userId() const { return m_userId; }
    void setUserId(const QString &v) { m_userId = v; }
    QString dbPass() const { return m_dbPass; }
    void setDbPass(const QString &v) { m_dbPass = v; }
    QString lock() const { return m_lock; }
    void setLock(const QString &v) { m_lock = v; }
    QString dbParm() const { return m_dbParm; }
    void setDbParm(const QString &v) { m_dbParm = v; }
    // Each statement commits by itself; COMMIT and ROLLBACK have nothing to do.
    bool autoCommit() const { return m_autoCommit; }
    void setAutoCommit(bool v) { m_autoCommit = v; }

    // The outcome of the last statement.
    long sqlCode() const { return m_sqlCode; }
    long sqlDbCode() const { return m_sqlDbCode; }
    QString sqlErrText() const { return m_sqlErrText; }
    long sqlNRows() const { return m_sqlNRows; }

    bool isConnected() const { return m_session != nullptr; }
    int connect();
    // Commits or rolls back the pending work as CommitOnDisconnect says, closes
    // every open cursor and ends the session.
    int disconnect();
    int commit();
    int rollback();

    // Embedded SQL. The values are bound to the statement's placeholders (":name"
    // or "?") in the order the placeholders first appear; a name used twice takes
    // one value. INTO lists name the host variables that receive the columns.
    int execute(const QString &sql, const SqlValues &values = {});
    int executeImmediate(const QString &sql);
    int selectInto(const QString &sql, const HostVariables &into, const SqlValues &values = {});
    int selectBlob(const QString &sql, const HostVariable &into, const SqlValues &values = {});
    int updateBlob(const QString &sql, const SqlValues &values = {});
    Cursor declareCursor(const QString &sql);
    Procedure declareProcedure(const QString &call);

    // The value of one name='value' pair of a DBParm text (names without regard
    // to case), or a null text when the pair is not there.
    static QString dbParmValue(const QString &dbParm, const QString &name);

private:
    friend class Cursor;
    friend class DynamicStagingArea;
    friend class Procedure;
    friend class SqlStatement;

    void reportSuccess(long rows);
    void reportNotFound();
    void reportError(const backend::Error &error);
    void reportError(long dbCode, const QString &text);
    bool requireConnection();
    // Under AutoCommit a statement's work ends with the statement.
    void endOfStatement(bool succeeded);
    bool commitOnDisconnect() const;
    int endWork(bool commit);
    void closeStatements();
    // Queries still being read let go of their view of the data (see
    // SqlStatement) before another statement, a commit or a rollback runs.
    void readAheadOthers(const SqlStatement *except);

    backend::Session *session() const { return m_session.get(); }
    void track(SqlStatement *statement) { m_statements.append(statement); }
    void untrack(SqlStatement *statement) { m_statements.removeAll(statement); }

    QString m_dbms;
    QString m_database;
    QString m_logId;
    QString m_logPass;
    QString m_serverName;
    QString m_userId;
    QString m_dbPass;
    QString m_lock;
    QString m_dbParm;
    bool m_autoCommit = false;

    long m_sqlCode = 0;
    long m_sqlDbCode = 0;
    QString m_sqlErrText;
    long m_sqlNRows = 0;

    std::unique_ptr<backend::Session> m_session;
    QList<SqlStatement *> m_statements;   // open statements, closed before the session ends
};

} // namespace rt
