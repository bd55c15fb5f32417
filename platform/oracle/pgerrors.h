#pragma once

#include "platform/oracle/errors.h"

#include <libpq-fe.h>

namespace oracle {

// The Oracle error for a failed PostgreSQL statement, from its SQLSTATE and
// the fields the server reports beside it (table, column, constraint). A
// failure Oracle has no code of its own for is ORA-00600 naming the SQLSTATE
// and PostgreSQL's message. owner names the schema in Oracle's texts.
Error fromPostgres(const PGresult *result, const QString &owner);

// The same from the SQLSTATE and fields alone, as the server reported them.
struct PgFailure {
    QString sqlState;
    QString message;
    QString table;
    QString column;
    QString constraint;
};
Error fromPostgres(const PgFailure &failure, const QString &owner);

} // namespace oracle
