#include "platform/oracle/pgserver.h"

#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgsession.h"
#include "platform/oracle/translator.h"

namespace oracle {

bool PgServer::initialise(const QString &conninfo, const QString &user, const QString &password, Error &error)
{
    std::unique_ptr<PgConnection> conn = PgConnection::open(conninfo, user, password, error);
    if (!conn)
        return false;
    const QString schema = sqlIdentifier(PgSession::schemaName());
    const QStringList steps = {
        QStringLiteral("BEGIN"),
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema),
        QStringLiteral("CREATE OR REPLACE VIEW %1.\"DUAL\" AS SELECT CAST('X' AS text) AS \"DUMMY\"").arg(schema),
        QStringLiteral("COMMIT"),
    };
    for (const QString &sql : steps) {
        if (!conn->command(sql, user, error))
            return false;
    }
    return true;
}

} // namespace oracle
