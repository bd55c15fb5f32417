#pragma once

#include "platform/base/backend.h"

#include <QString>

namespace demo {

// The department's schema on a PostgreSQL database, made ready for a new
// demo department: initialised (as orasql --init does) and empty of tables.
// A database that already holds the department's tables is refused, unless
// replace is set, which drops them with everything in the schema first.
bool preparePostgresDepartment(const QString &conninfo, const QString &user, const QString &password,
                               bool replace, backend::Error &error);

// Drops what a failed build left in the department's schema (the schema and
// seed are committed before the department's rows are written), so that the
// database is again as initialised. The build's own error is what the caller
// reports; this one's only when it fails too.
bool discardPostgresDepartment(const QString &conninfo, const QString &user, const QString &password,
                               backend::Error &error);

} // namespace demo
