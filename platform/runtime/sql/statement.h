#pragma once

#include "platform/base/backend.h"
#include "platform/runtime/sql/values.h"

#include <QList>
#include <QString>

#include <memory>

namespace rt {

class Transaction;

// One statement on a transaction, from PREPARE to CLOSE, that reports each step's
// outcome in the transaction's SQLCode, SQLDBCode, SQLErrText and SQLNRows. The
// embedded statements, cursors and dynamic SQL are all made of it. The
// transaction knows its statements and closes them when it disconnects, so a
// cursor left open never outlives its session.
//
// A query that is still being read holds its session's view of the data as it
// was when the query started. Oracle lets the same session write and see newer
// commits meanwhile; the server stand-in cannot, so before any other statement
// of the transaction runs, the rows still to come are read ahead into memory and
// the query lets go of its view. A cursor thus delivers what was there when it
// opened, as an Oracle cursor does.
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
    // The same for a query that may only read, as a data window's retrieve:
    // the server refuses it, or holds it to reading, whatever its text says.
    bool prepareReadOnly(Transaction &trans, const QString &sql);
    // The same, and it may read only the tables named: for a statement whose
    // text the program did not write itself (a saved condition's).
    bool prepareReadingTables(Transaction &trans, const QString &sql, const QStringList &tables);
    // Binds values to the placeholders in their order; too few or too many
    // values fail as Oracle fails them (ORA-01008, ORA-01036).
    bool bind(const SqlValues &values);
    bool bind(const QList<backend::Datum> &values);
    // Runs a statement that returns no rows; SQLNRows is the rows it touched.
    int execute();
    // Starts a query, as OPEN does: its rows are those there now. False, with the
    // failure on the transaction, when it cannot run.
    bool start();
    // The next row into host variables: 0, 100 at the end, -1 on failure.
    int fetchInto(const HostVariables &into);
    // Writes a fetched row into host variables (fewer variables than columns take
    // the first columns); false, with the error on the transaction, when one of
    // them cannot hold its column or there are more variables than columns.
    bool assign(const QList<backend::Datum> &row, const HostVariables &into);
    // The next row as it came: 0, 100 at the end, -1 on failure.
    int fetchRow(QList<backend::Datum> &row);
    // The next row without copying it: 0, 100 at the end, -1 on failure. The
    // row is read through rowValue() and rowUtf8() until the next fetch.
    int fetchNext();
    // Here, not out of line: a retrieve reads every value of every row through them.
    backend::Datum rowValue(int i) const
    {
        if (m_servingTaken)
            return i < m_taken.size() ? m_taken[i] : backend::Datum{};
        return m_statement->value(i);
    }
    bool rowUtf8(int i, QByteArrayView &bytes) const { return !m_servingTaken && m_statement->utf8Text(i, bytes); }
    bool rowDateSeconds(int i, qint64 &seconds) const
    {
        return !m_servingTaken && m_statement->dateSeconds(i, seconds);
    }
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
    backend::ColumnKind columnKind(int i) const;
    Transaction *transaction() const { return m_trans; }

    // Called by the transaction: reads the rest of a query that is being read
    // into memory, before another statement of the transaction runs.
    void readAhead();
    // Called by the transaction when it disconnects or goes away.
    void detach();

private:
    enum class Limit { None, ReadOnly, Tables };
    bool prepare(Transaction &trans, const QString &sql, Limit limit, const QStringList &tables = {});
    backend::Statement::Step step();
    QList<backend::Datum> currentRow() const;
    bool reportBindFailure(int code);
    void clearRows();

    Transaction *m_trans = nullptr;
    std::unique_ptr<backend::Statement> m_statement;
    bool m_reading = false;        // stepped to a row, more may follow
    bool m_finished = false;       // the server has given its last row
    QList<QList<backend::Datum>> m_ahead;   // rows read ahead, not fetched yet
    QList<backend::Datum> m_taken;          // the read-ahead row fetchNext() serves
    bool m_servingTaken = false;
    backend::Error m_aheadError;    // a failure met while reading ahead, for its fetch
};

} // namespace rt
