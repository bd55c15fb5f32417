/*
 * Resolves the server to a path, whose form alone decides between a PostgreSQL and an SQLite
 * session.
 */
#include "platform/oracle/connect.h"

#include "platform/oracle/pgsession.h"
#include "platform/oracle/server.h"
#include "platform/oracle/session.h"

namespace oracle {

std::unique_ptr<Session> connect(const QString &server, const QString &user, const QString &password, Error &error)
{
    QString path;
    if (!Server::resolve(server, path, error))
        return nullptr;
    if (const QString conninfo = Server::postgresConninfo(path); !conninfo.isNull())
        return PgSession::open(conninfo, user, password, error);
    std::unique_ptr<SqliteSession> session = SqliteSession::open(path, user, error);
    // Here the password is checked as a separate step; when it fails, the opened session is
    // destroyed on return.
    if (!session || !session->logOn(password, error))
        return nullptr;
    return session;
}

} // namespace oracle
