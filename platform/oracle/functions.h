#pragma once

#include "platform/oracle/errors.h"

struct sqlite3;

namespace oracle {

class Clock;

// Makes one SQLite connection speak Oracle's functions: the "GBK" collation (text
// in GBK byte order, as the database sorts), the arithmetic and concatenation the
// translator emits (ora_add, ora_sub, ora_mul, ora_div, ora_neg, ora_concat,
// ora_sysdate), Oracle's built-in functions under their own names (TO_CHAR,
// TO_DATE, TRUNC, SUBSTR, NVL, …) and the database's own uf_get_yjfj, uf_get_ews
// and uf_get_age. Dates are texts 'YYYY-MM-DD HH:MM:SS', numbers INTEGER or REAL.
// A function that fails raises Oracle's error text ("ORA-01722: invalid number").
// SQLite's own substr, instr, length, upper, lower, trim, ltrim, rtrim, replace,
// round, abs, ceil, floor, mod, sign, power and sqrt are replaced on the connection
// by Oracle's; coalesce, nullif, count, sum, min, max and avg stay SQLite's. ISNULL
// is an SQLite keyword: SQL Server's ISNULL(a,b) is reached as "isnull"(a,b) or nvl.
//
// SYSDATE and TO_DATE's defaults read `clock`, which must outlive the connection;
// the session keeps it and may change it (ALTER SYSTEM SET CLOCK) while open.
bool registerFunctions(sqlite3 *db, const Clock &clock, Error &error);

} // namespace oracle
