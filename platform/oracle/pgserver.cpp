#include "platform/oracle/pgserver.h"

#include "platform/oracle/pgaccounts.h"
#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgdictionary.h"
#include "platform/oracle/pgfunctions.h"
#include "platform/oracle/pgsession.h"
#include "platform/oracle/translator.h"

namespace oracle {

bool PgServer::initialise(const QString &conninfo, const QString &user, const QString &password, Error &error)
{
    std::unique_ptr<PgConnection> conn = PgConnection::open(conninfo, user, password, error);
    if (!conn)
        return false;
    const QString schema = sqlIdentifier(PgSession::schemaName());
    const QString sys = sqlIdentifier(PgSession::systemSchemaName());
    QStringList steps = {
        QStringLiteral("BEGIN"),
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema),
        QStringLiteral("CREATE OR REPLACE VIEW %1.\"DUAL\" AS SELECT CAST('X' AS text) AS \"DUMMY\"").arg(schema),
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(sys),
        // The server clock behind SYSDATE (see Clock): one setting, which
        // only its owner changes; sessions read it through ora_sysdate.
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.\"ORA$CLOCK\" (setting text NOT NULL)").arg(sys),
        QStringLiteral("INSERT INTO %1.\"ORA$CLOCK\" SELECT 'REAL' WHERE NOT EXISTS "
                       "(SELECT 1 FROM %1.\"ORA$CLOCK\")").arg(sys),
        QStringLiteral("CREATE OR REPLACE FUNCTION %1.ora_sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE "
                       "SECURITY DEFINER SET search_path = pg_catalog AS $$ "
                       "SELECT CAST(CASE WHEN setting LIKE 'FIXED %' THEN CAST(substr(setting, 7) AS timestamp) "
                       "WHEN setting LIKE 'OFFSET %' THEN localtimestamp "
                       "+ CAST(substr(setting, 8) AS numeric) * interval '1 second' "
                       "ELSE localtimestamp END AS timestamp(0)) FROM %1.\"ORA$CLOCK\" $$").arg(sys),
        // TO_CHAR of a number and a number joined to a text: no trailing
        // zeros of the column's scale, no zero before the point. It runs
        // once a row, so it is a body of the standard form, bound when
        // created, that the planner may inline (as PgFunctions' hot ones).
        QStringLiteral("CREATE OR REPLACE FUNCTION %1.ora_number_text(n numeric) RETURNS text LANGUAGE sql "
                       "IMMUTABLE RETURN regexp_replace(CAST(trim_scale(n) AS text), '^(-?)0\\.', '\\1.')").arg(sys),
        // A text column's width in GBK bytes (or characters), failing with
        // Oracle's own ORA-12899 naming the column and both sizes.
        QStringLiteral("CREATE OR REPLACE FUNCTION %1.ora_check_width(v text, maximum integer, col text, chars boolean) "
                       "RETURNS boolean LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$ "
                       "DECLARE n integer := CASE WHEN chars THEN char_length(v) "
                       "ELSE octet_length(%1.ora_gbk(v)) END; "
                       "BEGIN IF n > maximum THEN RAISE EXCEPTION USING MESSAGE = "
                       "format('ORA-12899: value too large for column %s (actual: %s, maximum: %s)', col, n, maximum); "
                       "END IF; RETURN true; END $$").arg(sys),
    };
    steps << PgFunctions::installation(PgSession::systemSchemaName())
          << PgDictionary::installSteps(PgSession::schemaName(), PgSession::systemSchemaName());
    for (const QString &sql : steps) {
        if (!conn->command(sql, user, error))
            return false;
    }
    return PgAccounts::initialise(*conn, schema, sys, error) && conn->command(QStringLiteral("COMMIT"), user, error);
}

} // namespace oracle
