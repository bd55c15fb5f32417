#pragma once

#include <sqlite3.h>

namespace oracle {
class Clock;
}

// The function families registerFunctions puts on a connection, one per file.
namespace oracle::fn {

bool registerArithmetic(sqlite3 *db, const Clock *clock);
bool registerConversions(sqlite3 *db, const Clock *clock);
bool registerDateFunctions(sqlite3 *db);
bool registerNumberFunctions(sqlite3 *db);
bool registerTextFunctions(sqlite3 *db);
bool registerNullFunctions(sqlite3 *db);
bool registerClinicalFunctions(sqlite3 *db);

struct DateTime;
// The clock's now as a DATE value.
DateTime clockNow(const Clock *clock);
// TRUNC and ROUND of a DATE to the unit named by `unit` ('DD' when nullptr).
void resultRoundedDate(sqlite3_context *ctx, const DateTime &d, sqlite3_value *unit, bool round);
// d + days (sign 1) or d − days (sign −1), days a NUMBER argument: NULL
// through, ORA-00975 for a DATE, ORA-01722 for a text that is no number.
void resultDatePlus(sqlite3_context *ctx, const DateTime &d, sqlite3_value *days, int sign);
// Oracle's SUBSTR of a UTF-8 text (nullptr or empty: NULL) by characters.
void resultSubstr(sqlite3_context *ctx, const char *text, int size, sqlite3_value *start, sqlite3_value *count);

} // namespace oracle::fn
