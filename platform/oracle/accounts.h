#pragma once

#include "platform/oracle/errors.h"

#include <QString>

struct sqlite3;

namespace oracle {

// The log-in accounts of a server file. Names are matched without regard to
// case, as Oracle's unquoted user names; passwords are kept only as Argon2id
// digests. An account is an administrator or not: the first one, made with the
// server file, is.
class Accounts {
public:
    static bool createAdministrator(sqlite3 *db, const QString &user, const QString &password, Error &error);

    // What `actor` may do: only an enabled administrator creates accounts,
    // enables or disables them and sets another account's password; any
    // account sets its own. ORA-01031 otherwise.
    static bool create(sqlite3 *db, const QString &actor, const QString &user, const QString &password,
                       Error &error);
    static bool setPassword(sqlite3 *db, const QString &actor, const QString &user, const QString &password,
                            Error &error);
    static bool setEnabled(sqlite3 *db, const QString &actor, const QString &user, bool enabled, Error &error);

    // Whether user is an enabled administrator.
    static bool isAdministrator(sqlite3 *db, const QString &user, bool &administrator, Error &error);
    // Gives a server file made before accounts were administrators or not its
    // administrator: the account made first.
    static bool markAdministrator(sqlite3 *db, Error &error);

    // ORA-01017 for an unknown name or a wrong password alike, ORA-28000 for a
    // disabled account whose password is right.
    static bool verify(sqlite3 *db, const QString &user, const QString &password, Error &error);
};

} // namespace oracle
