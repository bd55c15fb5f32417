#pragma once

#include "platform/oracle/errors.h"
#include "platform/oracle/export.h"
#include "platform/oracle/pgconnection.h"

#include <QString>

namespace oracle {

// The export tool's work on a department's PostgreSQL database: its schema
// and the server's own (clock, functions) in PostgreSQL's archive format,
// which pg_restore --clean --if-exists puts back into a database made ready
// with orasql --init.
//
// The rows are counted for the log and written by pg_dump from one snapshot,
// so the counts are those of the dump whatever other sessions write meanwhile;
// the sequences are in it at their values of that moment, and restoring never
// hands out a number the dump's rows hold. Only the schema's owner, the
// department's administrator, exports (the dump holds every password digest):
// another account gets ORA-01031.
//
// The password reaches pg_dump in its environment only, never on a command
// line or in a file, and no password file of the user's is read.
// conn is the account's connection to the database conninfo names.
bool exportPostgres(PgConnection &conn, const QString &conninfo, const QString &user, const QString &password,
                    const QString &dumpPath, ExportReport &report, Error &error);

// Where pg_dump is: the newest of Debian's server versions, else PATH; empty
// when PostgreSQL's client programs are not installed.
QString postgresProgram(const QString &name);

} // namespace oracle
