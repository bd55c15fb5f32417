#pragma once

#include "platform/oracle/errors.h"

#include <QString>

namespace oracle {

class PgConnection;

// The log-in accounts of a department's PostgreSQL database, as the stand-in's
// Accounts are of a server file. Each account is a login role of the cluster
// (named as PgRoles says) whose password the server checks by SCRAM. The
// accounts of a department are members of its group role, which holds what
// the system's statements need and nothing more; the database's owner, the
// role that made it ready, is the department's administrator, and may manage
// roles.
//
// Passwords reach the server only as SCRAM verifiers made by libpq on this
// side, never in clear in a statement the server could log.
class PgAccounts {
public:
    // Run by the owner inside the initialising transaction: makes the group
    // (once) and keeps the database to its accounts alone. schema and
    // systemSchema come quoted.
    static bool initialise(PgConnection &conn, const QString &schema, const QString &systemSchema, Error &error);

    // What actor may do, as on the stand-in: only an enabled administrator
    // creates accounts, enables or disables them and sets another account's
    // password; any account sets its own. ORA-01031 otherwise.
    static bool create(PgConnection &conn, const QString &actor, const QString &user, const QString &password,
                       Error &error);
    static bool setPassword(PgConnection &conn, const QString &actor, const QString &user, const QString &password,
                            Error &error);
    static bool setEnabled(PgConnection &conn, const QString &actor, const QString &user, bool enabled,
                           Error &error);
    // Whether user is an enabled administrator: the owner of the database.
    static bool isAdministrator(PgConnection &conn, const QString &user, bool &administrator, Error &error);
};

} // namespace oracle
