#pragma once

#include "platform/oracle/errors.h"

#include <QString>

struct sqlite3;

namespace oracle {

// A server is a SQLite file. The server directory, a settings file, maps
// server names to files:
//
//     [servers]
//     edis=/var/lib/edis/edis.db
//
// It is $EDIS_SERVER_DIRECTORY, or servers.ini in the user's edis
// configuration folder. A name that is a path (it holds a '/' or names an
// existing file) is used as it is.
//
// An entry may instead name a department's PostgreSQL database by a libpq
// connection string or service after "postgresql:" (the account and password
// are the session's, never the entry's):
//
//     edis=postgresql:host=db.ward.local dbname=edis
//     edis=postgresql:service=edis
//
// and such a target may also be given in place of a name.
class Server {
public:
    static QString directoryPath();
    // The libpq connection string of a resolved target naming a PostgreSQL
    // database, or a null string when it is a server file.
    static QString postgresConninfo(const QString &target);
    // ORA-12154 for a name that is neither in the directory nor a file.
    static bool resolve(const QString &server, QString &path, Error &error);
    static bool addToDirectory(const QString &name, const QString &path, Error &error);

    // Opens an existing server file: WAL, busy timeout, foreign keys, Oracle's
    // case-sensitive LIKE, double quotes only for identifiers. A file made
    // before accounts were administrators or not gets that mark first.
    static bool open(const QString &path, sqlite3 *&db, Error &error);
    // A new server file with its dictionary and first account, its
    // administrator; it must not exist.
    static bool create(const QString &path, const QString &user, const QString &password, Error &error);

    // How long a write waits for another session's lock before ORA-00054,
    // from the file's settings (busy_timeout_ms), 5 seconds by default.
    static constexpr int kDefaultBusyTimeoutMs = 5000;
};

} // namespace oracle
