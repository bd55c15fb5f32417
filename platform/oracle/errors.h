#pragma once

#include "platform/base/error.h"

#include <QString>

struct sqlite3;

// Oracle's error codes and texts. Every failure of this layer reaches its callers
// as an Oracle error (SQLDBCode is the number, SQLErrText the text), whatever
// SQLite or the translator reported underneath.
namespace oracle {

using backend::Error;

// Oracle's own text for code. For codes whose message has a slot (904 the
// identifier, 1 the constraint, 1400 the column, 12899 the column and sizes,
// 2289/8002 the sequence) detail fills it; for the others a non-empty detail
// follows the text in parentheses, naming what the stand-in could not handle.
Error oraError(int code, const QString &detail = {});

// The Oracle error for a SQLite failure. A message that already carries an
// Oracle error ("ORA-01722: invalid number", raised by a function or trigger
// inside SQLite) keeps its code and text.
Error fromSqlite(int sqliteCode, const QString &message);

// Runs sql (one statement or several) on db; false with the Oracle error of
// the one that failed.
bool runSql(sqlite3 *db, const char *sql, Error &error);

// "ORA-nnnnn: …" anywhere in text, or an Error with code 0 when there is none.
Error parseOraText(const QString &text);

} // namespace oracle
