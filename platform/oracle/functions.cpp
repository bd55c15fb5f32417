/*
 * Equips an open SQLite connection with the GBK collation and the Oracle function groups.
 * registerFunctions defines the collation first, then runs the groups in turn, and reports a
 * failure as error 600 with SQLite's own message. The clock goes only to the arithmetic and
 * conversion groups.
 */
#include "platform/oracle/functions.h"

#include "platform/base/gbk.h"
#include "platform/oracle/clock.h"
#include "platform/oracle/errors.h"
#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <QString>

namespace oracle {

namespace {

// Lengths are in bytes and the texts need not end in a zero byte.
int compareGbk(void *, int aLen, const void *a, int bLen, const void *b)
{
    return gbk::compareUtf8(static_cast<const char *>(a), aLen, static_cast<const char *>(b),
                            bLen);
}

} // namespace

namespace fn {

DateTime clockNow(const Clock *clock)
{
    // One reading serves both date and time: two readings across midnight could pair the old day
    // with 00:00:00.
    const QDateTime now = clock->now();
    const QDate date = now.date();
    const QTime time = now.time();
    DateTime d;
    d.year = date.year();
    d.month = date.month();
    d.day = date.day();
    d.hour = time.hour();
    d.minute = time.minute();
    d.second = time.second();
    return d;
}

} // namespace fn

bool registerFunctions(sqlite3 *db, const Clock &clock, Error &error)
{
    if (sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, compareGbk, nullptr)
        != SQLITE_OK) {
        error = oraError(600, QStringLiteral("cannot register the GBK collation: %1")
                                   .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        return false;
    }
    // The chain stops at the first failure, so sqlite3_errmsg below still describes that one.
    const bool ok = fn::registerArithmetic(db, &clock) && fn::registerConversions(db, &clock)
        && fn::registerDateFunctions(db) && fn::registerNumberFunctions(db)
        && fn::registerTextFunctions(db) && fn::registerNullFunctions(db)
        && fn::registerClinicalFunctions(db);
    if (!ok) {
        error = oraError(600, QStringLiteral("cannot register the SQL functions: %1")
                                   .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        return false;
    }
    return true;
}

} // namespace oracle
