#pragma once

#include "platform/oracle/errors.h"
#include "platform/oracle/pgconnection.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace oracle {

// A query's rows read as the server sends them (libpq's single-row mode):
// the client converts the first rows while the server still works out and
// sends the rest, where reading the whole result first would make the two
// wait for each other. A year's triage list is a hundred and fifty thousand
// rows.
//
// The connection stays busy until the last row has come. Whatever else is
// asked of the connection meanwhile first reads the remaining rows into
// memory (buffer()), so that the stream still yields them afterwards; a
// stream let go before its end reads and drops the rest. Either way the
// finishing step given at the start (the end of the statement's read-only
// transaction or savepoint) runs as soon as the server is done, with whether
// the query succeeded.
class PgRowStream {
public:
    using Finish = std::function<void(bool succeeded)>;
    enum class Next { Row, Done, Failed };

    ~PgRowStream();
    PgRowStream(const PgRowStream &) = delete;
    PgRowStream &operator=(const PgRowStream &) = delete;

    // The next row (row()), the end, or the failure (error()): a query may
    // fail after it has sent rows, as Oracle's fetch may.
    Next next();
    // The current row, the only one of its result.
    const PGresult *row() const { return m_row.get(); }
    // The result that tells the columns: the first one the server sent,
    // null until then (the query failed at once).
    const PGresult *shape() const { return m_shape.get(); }
    const Error &error() const { return m_error; }

    // sql with $1 … bound to params on conn, its first row (or its end)
    // read, so that its columns are known; owner names the schema in
    // Oracle's texts. Null with the error, finish run, when the query fails
    // before its first row.
    static std::unique_ptr<PgRowStream> start(PgConnection &conn, const QString &sql,
                                              const std::vector<backend::Datum> &params, const QString &owner,
                                              Finish finish, Error &error);

    // Reads every row the server still sends into memory, so that the
    // connection is free for another statement.
    void buffer();

private:
    PgRowStream(PgConnection &conn, QString owner, Finish finish);

    // Reads one result from the server; false once the query has ended.
    bool receive(PgResult &row);
    void end(bool succeeded);

    PgConnection &m_conn;
    QString m_owner;
    Finish m_finish;
    std::deque<PgResult> m_buffered;
    PgResult m_row;
    PgResult m_shape;
    bool m_receiving = true;   // the server has not sent its last result yet
    bool m_failed = false;
    Error m_error;
};

} // namespace oracle
