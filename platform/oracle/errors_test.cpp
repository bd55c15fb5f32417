/*
 * Pins the exact code and text of Oracle errors, first as made directly from a code and a detail,
 * then as mapped from SQLite result codes and messages. The last test covers a failure that no
 * rule recognises. Since whole texts are compared, a changed word in the message table or in the
 * padding shows up here.
 */
#include "platform/oracle/errors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace oracle;

TEST(OracleErrors, TextsAreOraclesOwn)
{
    struct Case { int code; const char *detail; const char *text; };
    // The rows cover each way a detail is used: put into a slot (904, 1, 1400, 12899), added in
    // parentheses (900), or empty and leaving no trace (942). Codes 1 and 54 also show the zero
    // padding, which 12154 does not need.
    const Case cases[] = {
        {942, "", "ORA-00942: table or view does not exist"},
        {904, "\"KSDM\"", "ORA-00904: \"KSDM\": invalid identifier"},
        {1, "EDIS.PK_T", "ORA-00001: unique constraint (EDIS.PK_T) violated"},
        {1400, "\"EDIS\".\"T\".\"A\"", "ORA-01400: cannot insert NULL into (\"EDIS\".\"T\".\"A\")"},
        {12899, "\"EDIS\".\"T\".\"A\" (actual: 5, maximum: 4)",
         "ORA-12899: value too large for column \"EDIS\".\"T\".\"A\" (actual: 5, maximum: 4)"},
        {1017, "", "ORA-01017: invalid username/password; logon denied"},
        {12154, "", "ORA-12154: TNS:could not resolve the connect identifier specified"},
        {1422, "", "ORA-01422: exact fetch returns more than requested number of rows"},
        {54, "", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {900, "CONNECT BY", "ORA-00900: invalid SQL statement (CONNECT BY)"},
    };
    for (const Case &c : cases) {
        const Error e = oraError(c.code, QString::fromUtf8(c.detail));
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.text.toStdString(), c.text);
        EXPECT_FALSE(e.ok());
    }
    // A default Error must count as success, because callers pass one in and the mapping uses it
    // for "nothing found".
    EXPECT_TRUE(Error().ok());
}

TEST(OracleErrors, SqliteFailuresBecomeOracleErrors)
{
    struct Case { int rc; const char *message; int code; const char *text; };
    // The SQLITE_ERROR rows are told apart by message alone, the busy and authorization rows by
    // code alone, and the unique and NOT NULL rows need both: the code picks the error, the
    // message supplies the name. In the last row the Oracle text must win over the check
    // constraint code, which would give 2290.
    const Case cases[] = {
        {SQLITE_ERROR, "no such table: jz_x", 942, "ORA-00942: table or view does not exist"},
        {SQLITE_ERROR, "no such column: a.ksdm", 904, "ORA-00904: \"KSDM\": invalid identifier"},
        {SQLITE_ERROR, "no such function: foo", 904, "ORA-00904: \"FOO\": invalid identifier"},
        {SQLITE_ERROR, "ambiguous column name: ksdm", 918, "ORA-00918: column ambiguously defined"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.a", 1, "ORA-00001: unique constraint (T.A) violated"},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: t.a", 1400,
         "ORA-01400: cannot insert NULL into (\"T\".\"A\")"},
        {SQLITE_BUSY, "database is locked", 54,
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {SQLITE_AUTH, "not authorized", 1031, "ORA-01031: insufficient privileges"},
        // raised by a function inside SQLite: code and text are kept
        {SQLITE_ERROR, "ORA-01722: invalid number", 1722, "ORA-01722: invalid number"},
        {SQLITE_CONSTRAINT_CHECK, "ORA-12899: value too large for column \"E\".\"T\".\"A\" (actual: 3, maximum: 2)",
         12899, "ORA-12899: value too large for column \"E\".\"T\".\"A\" (actual: 3, maximum: 2)"},
    };
    for (const Case &c : cases) {
        const Error e = fromSqlite(c.rc, QString::fromUtf8(c.message));
        EXPECT_EQ(e.code, c.code) << c.message;
        EXPECT_EQ(e.text.toStdString(), c.text) << c.message;
    }
}

TEST(OracleErrors, UnknownFailuresStillFail)
{
    // SQLITE_IOERR has no case in the mapping and its message fits no known wording, so this runs
    // through every test to the final fallback.
    const Error e = fromSqlite(SQLITE_IOERR, QStringLiteral("disk I/O error"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.text.startsWith(QLatin1String("ORA-00600"))) << e.text.toStdString();
    EXPECT_TRUE(e.text.contains(QLatin1String("disk I/O error")));
}

} // namespace
