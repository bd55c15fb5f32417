/*
 * Opens the demo year's file through SQLite itself and equips the connection in one of two ways:
 * with the GBK collation alone, or with what registerFunctions() installs. A failure in either
 * ends the program, so a constructed object holds a connection that is ready for use.
 */
#include "bench/plain_year.h"

#include "bench/demo_year.h"
#include "platform/base/gbk.h"
#include "platform/oracle/errors.h"
#include "platform/oracle/functions.h"

#include <sqlite3.h>

namespace bench {

void addGbkCollation(sqlite3 *db)
{
    const auto compare = [](void *, int an, const void *a, int bn, const void *b) {
        return gbk::compareUtf8(static_cast<const char *>(a), an, static_cast<const char *>(b), bn);
    };
    // SQLite passes byte lengths and texts that need not end in a zero, so the comparison goes by
    // length.
    if (sqlite3_create_collation(db, "GBK", SQLITE_UTF8, nullptr, compare) != SQLITE_OK)
        qFatal("bench: %s", sqlite3_errmsg(db));
}

PlainYear::PlainYear(Functions functions)
{
    const QByteArray path = DemoYear::get().path().toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("bench: %s: %s", path.constData(), sqlite3_errmsg(m_db));
    if (functions == Functions::SqliteOnly) {
        addGbkCollation(m_db);
        return;
    }
    backend::Error error;
    if (!oracle::registerFunctions(m_db, m_clock, error))
        qFatal("bench: %s: %s", path.constData(), qPrintable(error.text));
}

PlainYear::~PlainYear()
{
    // Closed in the destructor's body, while m_clock, which the functions were registered with,
    // still exists.
    sqlite3_close(m_db);
}

} // namespace bench
