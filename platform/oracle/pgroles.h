#pragma once

#include "platform/oracle/errors.h"

#include <QString>

namespace oracle {

// The names of a department's roles on a PostgreSQL cluster. Several
// departments may share one cluster, whose role names are one name space: an
// account's role is named "<database>/<account>" (the account in lower case,
// as Oracle's unquoted names ignore case). An account name holds no '/', so
// no two departments' roles can meet. The department's group role
// "<database>/*" holds what its accounts may do.
class PgRoles {
public:
    // The role of account on database; ORA-00911 for a name no account may
    // have, ORA-00972 when the role's name would be longer than the server
    // keeps.
    static bool roleName(const QString &database, const QString &account, QString &role, Error &error);
    static QString groupName(const QString &database);
};

} // namespace oracle
