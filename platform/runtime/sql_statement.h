#pragma once

#include "platform/oracle/backend.h"
#include "platform/runtime/sql_values.h"

#include <QString>

#include <memory>

namespace rt {

class Transaction;

// One statement on a transaction, from PREPARE to CLOSE, that reports each step's
// outcome in the transaction's SQLCode, SQLDBCode, SQLErrText and SQLNRows. The
// embedded statements, cursors and dynamic SQL are all made of it. The
// transaction knows its open statements and closes them when it disconnects, so a
// cursor left open never outlives its session.
class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Belongs to trans from now on, without a statement yet.
    void attach(Transaction &trans);
    // Prepares sql on trans; false (and the failure on trans) when trans is not
    // connected or the server refuses the statement.
    bool prepare(Transaction &trans, const QString &sql);
    // Binds values to the placeholders in their order; too few or too many
    // values fail as Oracle fails them (ORA-01008, ORA-01036).
    bool bind(const SqlValues &values);
    bool bind(const QList<oracle::Datum> &values);
    // Runs a statement that returns no rows; SQLNRows is the rows it touched.
    int execute();
    // The next row into host variables: 0, 100 at the end, -1 on failure.
    int fetchInto(const HostVariables &into);
    // Writes a fetched row into host variables (fewer variables than columns take
    // the first columns); false, with the error on the transaction, when one of
    // them cannot hold its column or there are more variables than columns.
    bool assign(const QList<oracle::Datum> &row, const HostVariables &into);
    // The next row as it came: 0, 100 at the end, -1 on failure.
    int fetchRow(QList<oracle::Datum> &row);
    // Makes a prepared statement ready to run again; its binds are replaced by
    // the next bind().
    void rewind();
    // Ends the statement; a statement not open is left alone.
    void close();

    bool isOpen() const { return m_statement != nullptr; }
    int parameterCount() const;
    // The placeholders' names in the order bind() takes them (upper case).
    QStringList parameterNames() const;
    int columnCount() const;
    oracle::ColumnKind columnKind(int i) const;
    Transaction *transaction() const { return m_trans; }
    // Rows fetched since prepare.
    long rowsFetched() const { return m_fetched; }

    // Called by the transaction when it disconnects or goes away.
    void detach();

private:
    oracle::Statement::Step step();
    bool reportBindFailure(int count);

    Transaction *m_trans = nullptr;
    std::unique_ptr<oracle::Statement> m_statement;
    long m_fetched = 0;
    bool m_exhausted = false;
};

} // namespace rt
