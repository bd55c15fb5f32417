#pragma once

#include "platform/oracle/errors.h"

#include <QString>

namespace oracle {

// Makes a department's PostgreSQL database ready for the system: its schema
// (PgSession::schemaName()) and what the translated statements take from it
// beside the department's own tables (DUAL). Run once by the database's
// owner, the department's administrator, a role that may manage roles; running
// it again changes nothing.
class PgServer {
public:
    static bool initialise(const QString &conninfo, const QString &user, const QString &password, Error &error);
};

} // namespace oracle
