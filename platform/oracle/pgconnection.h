#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/errors.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <vector>

namespace oracle {


struct PgResultFree {
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// One libpq connection to a department's PostgreSQL database, set up so that
// the translator's SQL means what it says there: standard strings (a quote
// doubled is the only escape sqlLiteral writes), ISO dates, hex bytea, UTF-8,
// and a lock wait bounded like the stand-in's busy timeout.
//
// The account and password reach libpq as keywords in memory, never on a
// command line nor in a file; a conninfo that carries a password of its own
// is refused, so none is ever kept in a server directory.
//
// An account signs in as its role of the database (see PgRoles): the
// database is read from the conninfo (or its service) first.
class PgConnection {
public:
    static std::unique_ptr<PgConnection> open(const QString &conninfo, const QString &user, const QString &password,
                                              Error &error);
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Whether conninfo is a libpq connection string (or service) without a
    // password; false with ORA-12154 naming what is wrong.
    static bool checkConninfo(const QString &conninfo, Error &error);

    // sql with $1 … bound to params; null with the Oracle error (owner names
    // the schema in its texts) when it failed.
    PgResult exec(const QString &sql, const std::vector<backend::Datum> &params, const QString &owner, Error &error);
    // Sends sql with $1 … bound to params, its rows to come as a result
    // each (libpq's single-row mode) from nextResult(); false with
    // ORA-03113 when it cannot be sent. For PgRowStream.
    bool send(const QString &sql, const std::vector<backend::Datum> &params, Error &error);
    // The next result of what was sent; null once all of them are read.
    PgResult nextResult();
    // Who still reads the results of what was sent: asked to read them all
    // before anything else is asked of the connection. Empty when no one.
    void setReader(std::function<void()> readAll) { m_reader = std::move(readAll); }
    // Whether r succeeded; else false with the Oracle error for it.
    bool succeeded(const PGresult *r, const QString &owner, Error &error) const;
    // A command without parameters or rows.
    bool command(const QString &sql, const QString &owner, Error &error);
    bool inTransaction();
    // The database connected to, whose name the department's roles carry.
    const QString &database() const { return m_database; }
    // The role signed in as, the account's of that database (PgRoles).
    const QString &role() const { return m_role; }
    // The SCRAM-SHA-256 verifier of password for role, made here so that the
    // password itself never reaches the server.
    bool scramVerifier(const QString &password, const QString &role, QByteArray &verifier, Error &error) const;

    static constexpr int kLockTimeoutMs = 5000;

private:
    PgConnection(PGconn *c, QString database, QString role)
        : m_conn(c), m_database(std::move(database)), m_role(std::move(role))
    {
    }
    // A reader of results still coming makes way for what is asked next.
    void settle();
    PGconn *m_conn;
    std::function<void()> m_reader;
    QString m_database;
    QString m_role;
};

} // namespace oracle
