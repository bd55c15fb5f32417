/*
 * Manages a department's log-in accounts as PostgreSQL roles, through catalog queries and role
 * statements sent over a PgConnection. The public methods that change an account first settle
 * whether actor may do so, then turn the user name into a role name, check that role in the
 * catalog, and run one CREATE or ALTER ROLE. A failing step ends the chain with false and leaves
 * its error to the caller. No state is kept here: group membership, ownership and the log-in flag
 * are read afresh from the server on each call.
 */
#include "platform/oracle/pgaccounts.h"

#include "platform/oracle/pgconnection.h"
#include "platform/oracle/pgroles.h"
#include "platform/oracle/translator.h"

namespace oracle {

namespace {

using backend::Datum;

// 1 when the query answers a row whose first value is true, 0 when it answers
// none or false, -1 when it fails.
int answer(PgConnection &conn, const QString &sql, const std::vector<Datum> &params, Error &error)
{
    const PgResult r = conn.exec(sql, params, QString(), error);
    if (!r)
        return -1;
    // Results come in text format, so a boolean reads "t" or "f". The row count is tested first
    // because there is no value to read without a row; a NULL reads as an empty string and gives
    // 0.
    return PQntuples(r.get()) > 0 && PQgetvalue(r.get(), 0, 0)[0] == 't' ? 1 : 0;
}

// Whether role is one of the department's accounts: a member of its group, or
// the database's owner. Roles of other departments, and the cluster's own,
// are never touched from here.
int isDepartmentRole(PgConnection &conn, const QString &role, Error &error)
{
    // The owner is matched through datdba and so counts without being in the group. Membership is
    // looked up one level deep: a role that reaches the group only through another role is not
    // found.
    return answer(conn,
                  QStringLiteral("SELECT true FROM pg_catalog.pg_roles r WHERE r.rolname = $1 AND (r.oid = "
                                 "(SELECT d.datdba FROM pg_catalog.pg_database d "
                                 "WHERE d.datname = pg_catalog.current_database()) "
                                 "OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m "
                                 "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid "
                                 "WHERE m.member = r.oid AND g.rolname = $2))"),
                  {Datum(role), Datum(PgRoles::groupName(conn.database()))}, error);
}

// ORA-01031 unless actor is an enabled administrator.
bool requireAdministrator(PgConnection &conn, const QString &actor, Error &error)
{
    bool administrator = false;
    if (!PgAccounts::isAdministrator(conn, actor, administrator, error))
        return false;
    if (!administrator)
        error = oraError(1031);
    return administrator;
}

// The role of one of the department's existing accounts; ORA-01918 otherwise.
bool existingRole(PgConnection &conn, const QString &user, QString &role, Error &error)
{
    if (!PgRoles::roleName(conn.database(), user, role, error))
        return false;
    const int found = isDepartmentRole(conn, role, error);
    // Only 0 means there is no such account. On -1 the error already holds the failed query's
    // reason and must not be overwritten.
    if (found == 0)
        error = oraError(1918, user.toUpper());
    return found == 1;
}

// The clause that gives role the password, as a SCRAM verifier.
bool passwordClause(PgConnection &conn, const QString &role, const QString &password, QString &clause,
                    Error &error)
{
    // setPassword relies on this check, having none of its own for an empty password.
    if (password.isEmpty()) {
        error = oraError(1017);
        return false;
    }
    QByteArray verifier;
    if (!conn.scramVerifier(password, role, verifier, error))
        return false;
    // The leading space lets callers append the clause straight to a role statement. Such
    // statements take no bind parameters, hence the quoted literal.
    clause = QStringLiteral(" PASSWORD ") + sqlLiteral(QString::fromLatin1(verifier));
    return true;
}

} // namespace

bool PgAccounts::initialise(PgConnection &conn, const QString &schema, const QString &systemSchema, Error &error)
{
    const QString database = conn.database();
    const QString group = sqlIdentifier(PgRoles::groupName(database));
    const QString db = sqlIdentifier(database);
    const QString tables = QStringLiteral("SELECT, INSERT, UPDATE, DELETE");
    // Roles belong to the cluster, not to one database, so the group can already exist when this
    // database is new. The bind takes the plain name, while the statements below take the quoted
    // one.
    const int exists = answer(conn, QStringLiteral("SELECT true FROM pg_catalog.pg_roles WHERE rolname = $1"),
                              {Datum(PgRoles::groupName(database))}, error);
    if (exists < 0 || (exists == 0 && !conn.command(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(group), QString(), error)))
        return false;
    // GRANT ON ALL covers only the tables and sequences present now; the default privileges cover
    // those the current role creates later in schema. In systemSchema the group gets USAGE but no
    // rights on tables.
    const QStringList steps = {
        // Other departments' accounts on the cluster stay out, and an
        // account makes no objects of its own, temporary ones included.
        QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(db),
        QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db, group),
        QStringLiteral("REVOKE ALL ON SCHEMA %1, %2 FROM PUBLIC").arg(schema, systemSchema),
        QStringLiteral("GRANT USAGE ON SCHEMA %1, %2 TO %3").arg(schema, systemSchema, group),
        QStringLiteral("GRANT %1 ON ALL TABLES IN SCHEMA %2 TO %3").arg(tables, schema, group),
        QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, group),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT %2 ON TABLES TO %3").arg(schema, tables, group),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT USAGE, SELECT ON SEQUENCES TO %2")
            .arg(schema, group),
    };
    // Stops at the first failure without undoing earlier steps; that is left to the caller's
    // transaction.
    for (const QString &sql : steps) {
        if (!conn.command(sql, QString(), error))
            return false;
    }
    return true;
}

bool PgAccounts::create(PgConnection &conn, const QString &actor, const QString &user, const QString &password,
                        Error &error)
{
    if (!requireAdministrator(conn, actor, error))
        return false;
    // Tested after the administrator check, so an actor without the right gets ORA-01031 whatever
    // the input.
    if (user.trimmed().isEmpty() || password.isEmpty()) {
        error = oraError(1017);
        return false;
    }
    QString role, clause;
    if (!PgRoles::roleName(conn.database(), user, role, error))
        return false;
    const int taken = answer(conn, QStringLiteral("SELECT true FROM pg_catalog.pg_roles WHERE rolname = $1"),
                             {Datum(role)}, error);
    // Any role of the cluster with this name counts as taken, not just the department's. On -1 the
    // query's own error stands.
    if (taken != 0) {
        if (taken == 1)
            error = oraError(1920, user.toUpper());
        return false;
    }
    // INHERIT gives the account the group's rights without SET ROLE, and IN ROLE makes the
    // membership by which existingRole later finds it. The clause is added after arg() has run, so
    // its text is never scanned for place markers.
    return passwordClause(conn, role, password, clause, error)
           && conn.command(QStringLiteral("CREATE ROLE %1 LOGIN INHERIT NOCREATEROLE NOCREATEDB IN ROLE %2")
                                   .arg(sqlIdentifier(role), sqlIdentifier(PgRoles::groupName(conn.database())))
                               + clause,
                           QString(), error);
}

bool PgAccounts::setPassword(PgConnection &conn, const QString &actor, const QString &user, const QString &password,
                             Error &error)
{
    // Case is ignored, so actor "anna" changing "ANNA" counts as her own account and skips the
    // administrator check.
    if (user.compare(actor, Qt::CaseInsensitive) != 0 && !requireAdministrator(conn, actor, error))
        return false;
    QString role, clause;
    // The order matters: existingRole fills role, which passwordClause and the statement then use.
    return existingRole(conn, user, role, error) && passwordClause(conn, role, password, clause, error)
           && conn.command(QStringLiteral("ALTER ROLE ") + sqlIdentifier(role) + clause, QString(), error);
}

bool PgAccounts::setEnabled(PgConnection &conn, const QString &actor, const QString &user, bool enabled,
                            Error &error)
{
    QString role;
    // NOLOGIN leaves password and membership in place, so enabling again needs no new password. It
    // stops new log-ins only; sessions already open go on.
    return requireAdministrator(conn, actor, error) && existingRole(conn, user, role, error)
           && conn.command(QStringLiteral("ALTER ROLE %1 %2")
                               .arg(sqlIdentifier(role), enabled ? QStringLiteral("LOGIN") : QStringLiteral("NOLOGIN")),
                           QString(), error);
}

bool PgAccounts::isAdministrator(PgConnection &conn, const QString &user, bool &administrator, Error &error)
{
    QString role;
    administrator = false;
    // Takes the naming error, so that the caller's error stays untouched when the answer is simply
    // no.
    Error notAnAccount;
    if (!PgRoles::roleName(conn.database(), user, role, notAnAccount))
        return true;   // no name an account may have: no administrator
    const int owner = answer(conn,
                             QStringLiteral("SELECT r.rolcanlogin FROM pg_catalog.pg_database d "
                                            "JOIN pg_catalog.pg_roles r ON r.oid = d.datdba "
                                            "WHERE d.datname = pg_catalog.current_database() AND r.rolname = $1"),
                             {Datum(role)}, error);
    // The row holds rolcanlogin, so an owner set to NOLOGIN gives 0, as does a role that is not
    // the owner. The return value tells only whether the query worked; callers must read
    // administrator as well.
    administrator = owner == 1;
    return owner >= 0;
}

} // namespace oracle
