#pragma once

#include "platform/oracle/errors.h"

#include <QString>

struct sqlite3;

namespace oracle {

// The log-in accounts of a server file. Names are matched without regard to
// case, as Oracle's unquoted user names; passwords are kept only as Argon2id
// digests.
class Accounts {
public:
    static bool create(sqlite3 *db, const QString &user, const QString &password, Error &error);
    static bool setPassword(sqlite3 *db, const QString &user, const QString &password, Error &error);
    static bool setEnabled(sqlite3 *db, const QString &user, bool enabled, Error &error);
    // ORA-01017 for an unknown name or a wrong password alike, ORA-28000 for a
    // disabled account whose password is right.
    static bool verify(sqlite3 *db, const QString &user, const QString &password, Error &error);
};

} // namespace oracle
