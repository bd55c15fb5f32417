/*
 * Pulls a query's results off the connection one at a time. start(), next(), buffer() and the
 * destructor all read through receive(), which runs end() when the connection has no more results;
 * a deque keeps rows read ahead, and next() empties it first so that the order holds.
 */
#include "platform/oracle/pgrowstream.h"

namespace oracle {

PgRowStream::PgRowStream(PgConnection &conn, QString owner, Finish finish)
    : m_conn(conn), m_owner(std::move(owner)), m_finish(std::move(finish))
{
}

std::unique_ptr<PgRowStream> PgRowStream::start(PgConnection &conn, const QString &sql,
                                                const std::vector<backend::Datum> &params, const QString &owner,
                                                Finish finish, Error &error)
{
    if (!conn.send(sql, params, error)) {
        if (finish)
            finish(false);
        return nullptr;
    }
    std::unique_ptr<PgRowStream> rows(new PgRowStream(conn, owner, std::move(finish)));
    // The reader holds a bare pointer; end() takes it off again, at the latest from the
    // destructor, which reads to the end.
    conn.setReader([stream = rows.get()] { stream->buffer(); });
    PgResult first;
    if (rows->receive(first))
        rows->m_buffered.push_back(std::move(first));
    if (rows->m_failed) {
        error = rows->m_error;
        return nullptr;
    }
    return rows;
}

PgRowStream::~PgRowStream()
{
    // The connection takes nothing else until the server has sent all.
    PgResult dropped;
    while (receive(dropped)) {
    }
}

PgRowStream::Next PgRowStream::next()
{
    if (!m_buffered.empty()) {
        m_row = std::move(m_buffered.front());
        m_buffered.pop_front();
        return Next::Row;
    }
    if (receive(m_row))
        return Next::Row;
    m_row.reset();
    return m_failed ? Next::Failed : Next::Done;
}

void PgRowStream::buffer()
{
    PgResult row;
    while (receive(row))
        m_buffered.push_back(std::move(row));
}

bool PgRowStream::receive(PgResult &row)
{
    while (m_receiving) {
        PgResult r = m_conn.nextResult();
        if (!r) {
            end(!m_failed);
            break;
        }
        switch (PQresultStatus(r.get())) {
        case PGRES_SINGLE_TUPLE:
            // Only the column descriptions are copied, since the row itself moves on to the
            // caller.
            if (!m_shape)
                m_shape.reset(PQcopyResult(r.get(), PG_COPYRES_ATTRS));
            row = std::move(r);
            return true;
        case PGRES_TUPLES_OK:
            // the end of the rows, or a query without any: its columns
            if (!m_shape)
                m_shape = std::move(r);
            break;
        default:
            // The loop goes on to the null result, so finish runs only once the query has ended on
            // the connection.
            m_failed = true;
            m_conn.succeeded(r.get(), m_owner, m_error);
            break;
        }
    }
    return false;
}

void PgRowStream::end(bool succeeded)
{
    // Cleared before finish runs: its command uses the same connection, and a receive() called
    // meanwhile must return at once.
    m_receiving = false;
    m_conn.setReader(nullptr);
    if (Finish finish = std::exchange(m_finish, nullptr))
        finish(succeeded);
}

} // namespace oracle
