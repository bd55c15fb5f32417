#pragma once

#include "platform/base/backend.h"

#include <libpq-fe.h>

namespace oracle {

// The kind the runtime takes a PostgreSQL value of this type number for.
backend::ColumnKind pgColumnKind(Oid type);

// A value of a result, sent in PostgreSQL's text form, as the runtime holds
// it: a number whole when it is whole, a date to the second, '' as NULL.
// Whatever reads a query's rows takes them out through this one function, so
// that a select costs the client the same however it was written.
backend::Datum pgValue(const PGresult *r, int row, int column);

} // namespace oracle
