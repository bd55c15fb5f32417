/*
 * Runs SQL expressions through the registered functions and compares each result, with its SQLite
 * type, to an expected string. The fixture opens an in-memory database and registers the functions
 * with a fixed clock. Tests then hand tables of expressions to check, which calls eval for each
 * row, or build longer expressions and call eval themselves. Because the type is part of the
 * compared string, a whole result that comes back as REAL fails even when its value is right. The
 * clock must outlive the connection's use, since the functions go on reading it after
 * registration.
 */
#include "platform/oracle/functions.h"

#include "platform/oracle/clock.h"
#include "platform/oracle/errors.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <string>

namespace {

// On the stand-in alone: these are its own SQL functions under their inner
// names (ora_add …); their Oracle calls run on both backends in translator_test.cpp.
// Every case runs "SELECT <expression>" on a connection with the functions, and
// compares the single value as "<TYPE> <value>": INTEGER 5, REAL 0.5, TEXT ' 05'
// (quoted, so blanks show), NULL, or ERROR <message>.
class OracleFunctions : public ::testing::Test
{
protected:
    // Each test gets its own connection and empty database, so a table made in one is not seen by
    // another. A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        oracle::Error error;
        ASSERT_TRUE(oracle::registerFunctions(db, clock, error)) << error.text.toStdString();
    }
    // Statements must be finalized before this point: sqlite3_close refuses to close a connection
    // that still has one. A null db, left if opening never got that far, is harmless to SQLite.
    void TearDown() override { sqlite3_close(db); }

    // Returns errors as strings instead of failing the test, so a table can expect an error just
    // like a value. Only the first row is read; a case that needs several rows gathers them with
    // group_concat.
    std::string eval(const std::string &expression)
    {
        // The expression is pasted in as it stands, so it may carry its own FROM clause after the
        // value.
        const std::string sql = "SELECT " + expression;
        sqlite3_stmt *stmt = nullptr;
        // Failures to prepare get their own prefix. A mistyped function name therefore can't pass
        // for an expected "ERROR ORA-…", which comes from running the statement.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return "PREPARE " + std::string(sqlite3_errmsg(db));
        std::string out;
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            // The message is copied before sqlite3_finalize below, as later calls on the
            // connection may replace it.
            out = "ERROR " + std::string(sqlite3_errmsg(db));
        } else {
            switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_NULL:
                out = "NULL";
                break;
            case SQLITE_INTEGER:
                out = "INTEGER " + std::to_string(sqlite3_column_int64(stmt, 0));
                break;
            case SQLITE_FLOAT: {
                char buffer[64];
                // Without a precision std::to_chars writes the shortest digits that read back as
                // the same double, so 0.3 prints as 0.3 but 0.1 + 0.2 in plain binary would print
                // as 0.30000000000000004. It adds no terminator, hence the string built up to
                // r.ptr.
                auto r = std::to_chars(buffer, buffer + sizeof buffer,
                                       sqlite3_column_double(stmt, 0));
                out = "REAL " + std::string(buffer, r.ptr);
                break;
            }
            default:
                out = "TEXT '"
                    + std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                  size_t(sqlite3_column_bytes(stmt, 0)))
                    + "'";
            }
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // One row of a table: the text after SELECT, and the exact string eval must return for it.
    struct Case
    {
        const char *expression;
        const char *expected;
    };

    // Taking the array by reference lets the compiler deduce N, so tables need no count or end
    // marker. EXPECT_EQ lets the remaining rows run after a mismatch, and the expression is
    // printed to tell which row failed.
    template<size_t N>
    void check(const Case (&cases)[N])
    {
        for (const Case &c : cases)
            EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }

    // The server's clock stands still at a Sunday in March.
    oracle::Clock clock =
        oracle::Clock::fixed(QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30), Qt::UTC));
    sqlite3 *db = nullptr;
};

// Covers the operators on numbers, numeric text, dates and NULL. A date plus a number is a date
// whichever side it stands on, a date minus a date is a number of days, and a whole result comes
// back as INTEGER even from fractions: 0.5 × 2 is INTEGER 1.
TEST_F(OracleFunctions, ArithmeticFollowsOracleTypes)
{
    // Adding 1 to the largest integer leaves the 64-bit range and turns into a double; the
    // expected value is the double nearest to 9.22337203685478e18. For dates, 106751991167301 days
    // is the first count whose seconds overflow: times 86400 it is 9223372036854806400, above
    // 9223372036854775807. The added 3.99999 days are three days and 86399.136 seconds, hence
    // 23:59:59.
    const Case cases[] = {
        {"ora_add(2, 3)", "INTEGER 5"},
        {"ora_add(0.1, 0.2)", "REAL 0.3"},
        {"ora_add('2', 3)", "INTEGER 5"},
        {"ora_add(' 2.5 ', 1)", "REAL 3.5"},
        {"ora_add('x', 1)", "ERROR ORA-01722: invalid number"},
        {"ora_add(NULL, 1)", "NULL"},
        {"ora_add('', 1)", "NULL"},
        {"ora_add(9223372036854775807, 1)", "REAL 9223372036854779904"},
        {"ora_add('2014-01-05 08:30:00', 1)", "TEXT '2014-01-06 08:30:00'"},
        {"ora_add(1, '2014-01-05 08:30:00')", "TEXT '2014-01-06 08:30:00'"},
        {"ora_add('2014-01-05 00:00:00', 3.99999)", "TEXT '2014-01-08 23:59:59'"},
        {"ora_add('2014-01-05 00:00:00', ora_div(1, 24))", "TEXT '2014-01-05 01:00:00'"},
        {"ora_add('2014-01-05 00:00:00', ora_div(15, ora_mul(24, 60)))",
         "TEXT '2014-01-05 00:15:00'"},
        {"ora_add('2016-02-28 12:00:00', 1)", "TEXT '2016-02-29 12:00:00'"},
        {"ora_add('2014-12-31 23:59:59', ora_div(1, 86400))", "TEXT '2015-01-01 00:00:00'"},
        {"ora_add('2014-01-05 00:00:00', '2014-01-05 00:00:00')",
         "ERROR ORA-00975: date + date not allowed"},
        {"ora_add('9999-12-31 00:00:00', 1)",
         "ERROR ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        // days enough to overflow the seconds are the year error, never a wrapped date
        {"ora_sub('2014-01-05 00:00:00', 9223372036854775807)",
         "ERROR ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ora_add(-9223372036854775807, '2014-01-05 00:00:00')",
         "ERROR ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ora_add('2014-01-05 00:00:00', 106751991167301)",
         "ERROR ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ora_sub('9999-12-31 00:00:00', 3652058)", "TEXT '0001-01-01 00:00:00'"},
        {"ora_sub(10, 4)", "INTEGER 6"},
        {"ora_sub(0.3, 0.1)", "REAL 0.2"},
        {"ora_sub('2014-01-06 08:30:00', 1)", "TEXT '2014-01-05 08:30:00'"},
        {"ora_sub('2014-01-06 00:00:00', '2014-01-05 00:00:00')", "INTEGER 1"},
        {"ora_sub('2014-01-06 00:00:00', '2014-01-05 12:00:00')", "REAL 0.5"},
        {"ora_sub('2014-01-05 00:00:01', '2014-01-05 00:00:00')", "REAL 1.1574074074074073e-05"},
        {"ora_sub('2016-03-01 00:00:00', '2016-02-28 00:00:00')", "INTEGER 2"},
        {"ora_sub(1, '2014-01-05 00:00:00')",
         "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"ora_mul(3, 4)", "INTEGER 12"},
        {"ora_mul(1e300, 1e300)", "ERROR ORA-01426: numeric overflow"},
        {"ora_mul(0.5, 2)", "INTEGER 1"},
        {"ora_mul(1.1, 3)", "REAL 3.3"},
        {"ora_mul('2014-01-05 00:00:00', 2)",
         "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"ora_div(7, 2)", "REAL 3.5"},
        {"ora_div(15, 60)", "REAL 0.25"},
        {"ora_div(8, 2)", "INTEGER 4"},
        {"ora_div(-7, 2)", "REAL -3.5"},
        {"ora_div(0.3, 0.1)", "INTEGER 3"},
        {"ora_mul(ora_div(1, 3), 3)", "INTEGER 1"},
        {"ora_mul(ora_div(20, 60), 24)", "INTEGER 8"},
        {"ora_div(1, 0)", "ERROR ORA-01476: divisor is equal to zero"},
        {"ora_div(NULL, 0)", "NULL"},
        {"ora_neg(5)", "INTEGER -5"},
        {"ora_neg('1.5')", "REAL -1.5"},
        {"ora_neg(NULL)", "NULL"},
    };
    check(cases);
}

// Stays are banded by FLOOR((departure − entry) * 24) and CEIL of days: a stay of
// exactly n hours or n days must land in band n, whatever binary doubles make of
// n/24.
TEST_F(OracleFunctions, WholeHoursAndDaysOfAStayAreExact)
{
    // Steps of 30 minutes over three days hit each hour and day boundary and the middle between
    // hours. The third expectation below relies on this step, since it knows only whole hours and
    // halves.
    for (int minutes = 0; minutes <= 72 * 60; minutes += 30) {
        // 1440 is the minutes in a day, so the division gives the stay as a fraction of a day.
        // Adding it to the entry and subtracting the entry again sends it through the whole-second
        // date form.
        const std::string departure = "ora_add('2014-01-05 08:00:00', ora_div(" + std::to_string(minutes)
            + ", 1440))";
        const std::string stay = "ora_sub(" + departure + ", '2014-01-05 08:00:00')";
        // Integer division gives the band: 90 minutes are 1.5 hours, band 1. If 3 hours came out
        // as 2.9999999999999996, floor would put the stay in band 2.
        EXPECT_EQ(eval("floor(ora_mul(" + stay + ", 24))"), "INTEGER " + std::to_string(minutes / 60))
            << minutes;
        // Adding 1439 before dividing rounds up in integers: 0 minutes give 0, 30 give 1, 1440
        // still give 1 and 1470 give 2.
        EXPECT_EQ(eval("ceil(" + stay + ")"),
                  "INTEGER " + std::to_string((minutes + 1439) / 1440))
            << minutes;
        // Whole hours must come back as INTEGER, the odd half hours as REAL: 60 minutes are
        // INTEGER 1 and 90 are REAL 1.5.
        EXPECT_EQ(eval("round(ora_mul(" + stay + ", 24), 2)"),
                  minutes % 60 == 0 ? "INTEGER " + std::to_string(minutes / 60)
                                    : "REAL " + std::to_string(minutes / 60) + ".5")
            << minutes;
    }
}

// NULL adds nothing to the text, and the result is NULL only when both sides are. The empty text
// counts as NULL here.
TEST_F(OracleFunctions, ConcatenationSkipsNull)
{
    // Numbers are written without the zero before the point, so 0.5 becomes '.5', and −0.5
    // followed by 10 reads '-.510'.
    const Case cases[] = {
        {"ora_concat('a', 'b')", "TEXT 'ab'"},
        {"ora_concat(NULL, 'b')", "TEXT 'b'"},
        {"ora_concat('a', NULL)", "TEXT 'a'"},
        {"ora_concat(NULL, NULL)", "NULL"},
        {"ora_concat('', '')", "NULL"},
        {"ora_concat('|', ora_concat('0101', '|'))", "TEXT '|0101|'"},
        {"ora_concat(0.5, '')", "TEXT '.5'"},
        {"ora_concat(-0.5, 10)", "TEXT '-.510'"},
        {"ora_concat('急诊', '科')", "TEXT '急诊科'"},
    };
    check(cases);
}

// Works only because the fixture's clock is fixed: a running clock would give another second from
// one call to the next. The second case feeds the result on, showing that to_char accepts it as a
// date.
TEST_F(OracleFunctions, SysdateIsTheServerClock)
{
    EXPECT_EQ(eval("ora_sysdate()"), "TEXT '2026-03-15 10:20:30'");
    EXPECT_EQ(eval("to_char(ora_sysdate(), 'yyyy')"), "TEXT '2026'");
}

// The current month a statement reads stays the same for all its rows and is
// read anew when the statement runs again.
TEST_F(OracleFunctions, ClockIsReadPerStatementRun)
{
    sqlite3_stmt *stmt = nullptr;
    // The two rows of the subquery make the functions run twice within one execution. The second
    // column depends on the clock too, as to_date takes the missing year and month from it and the
    // day as 1.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT ora_sysdate(), to_date(' 13: 40', 'hh24:mi') "
                                 "FROM (SELECT 1 UNION ALL SELECT 2)",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    // Steps through one full execution and joins the columns with a blank and the rows with a
    // semicolon, so one comparison also checks the number of rows.
    auto run = [&]() {
        std::string rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rows += reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            rows += " ";
            rows += reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            rows += ";";
        }
        // Rewinds the same prepared statement, so the next call executes it again without
        // preparing it. Anything remembered from the first run must not show up in the second.
        sqlite3_reset(stmt);
        return rows;
    };
    EXPECT_EQ(run(), "2026-03-15 10:20:30 2026-03-01 13:40:00;"
                     "2026-03-15 10:20:30 2026-03-01 13:40:00;");
    // Assigns to the clock already registered, without registering again. The new time can be seen
    // only because the functions refer to this object and did not copy its value.
    clock = oracle::Clock::fixed(QDateTime(QDate(2027, 1, 2), QTime(0, 0, 1), Qt::UTC));
    EXPECT_EQ(run(), "2027-01-02 00:00:01 2027-01-01 13:40:00;"
                     "2027-01-02 00:00:01 2027-01-01 13:40:00;");
    // Needed before TearDown, which could not close the connection with this statement open.
    sqlite3_finalize(stmt);
}

// A format model that changes from row to row is compiled for each row.
TEST_F(OracleFunctions, FormatModelsFromColumns)
{
    // Three models pass through one call site in one statement. A model compiled for the first row
    // and kept would format the later rows as 'yyyy' too.
    EXPECT_EQ(eval("group_concat(to_char('2014-01-05 08:03:09', f), ',') FROM "
                   "(SELECT 'yyyy' f UNION ALL SELECT 'mm' UNION ALL SELECT 'hh24:mi')"),
              "TEXT '2014,01,08:03'");
    // The same for numbers: 7 becomes ' 07' with '00', where the blank holds the sign, '7.0' with
    // 'FM990.0', which drops the padding, and ' 7' with '9'.
    EXPECT_EQ(eval("group_concat(to_char(7, f), ',') FROM "
                   "(SELECT '00' f UNION ALL SELECT 'FM990.0' UNION ALL SELECT '9')"),
              "TEXT ' 07,7.0, 7'");
}

// Models are read without regard to case. Names come out in Chinese, and a model with an unknown
// element is an error, not literal text; literal words have to stand in double quotes.
TEST_F(OracleFunctions, ToCharFormatsDates)
{
    // Midnight is '12' on the 12-hour clock and '00' on the 24-hour one. 'sssss' is seconds since
    // midnight: 8 × 3600 + 3 × 60 + 9 = 28989. 'month' pads '1月' with a blank to match '12月',
    // while fm removes the padding and leading zeros, so 01 and 05 print as 1 and 5.
    const Case cases[] = {
        {"to_char('2014-01-05 08:03:09', 'yyyy-mm-dd')", "TEXT '2014-01-05'"},
        {"to_char('2014-01-05 08:03:09', 'YYYY-MM-DD HH24:MI:SS')", "TEXT '2014-01-05 08:03:09'"},
        {"to_char('2014-01-05 08:03:09', 'yyyy-mm')", "TEXT '2014-01'"},
        {"to_char('2014-01-05 20:03:09', 'hh24miss')", "TEXT '200309'"},
        {"to_char('2014-01-05 00:00:00', 'hh24')", "TEXT '00'"},
        {"to_char('2014-01-05 00:00:00', 'hh')", "TEXT '12'"},
        {"to_char('2014-01-05 13:00:00', 'hh12')", "TEXT '01'"},
        {"to_char('2014-01-05 23:59:59', 'mi')", "TEXT '59'"},
        {"to_char('2014-01-05 08:03:09', 'yy')", "TEXT '14'"},
        {"to_char('2014-01-05 08:03:09', 'YYYY')", "TEXT '2014'"},
        // 2014-01-05 was a Sunday: day 1.
        {"to_char('2014-01-05 08:03:09', 'D')", "TEXT '1'"},
        {"to_char('2014-01-11 08:03:09', 'd')", "TEXT '7'"},
        {"to_char('2014-01-05 08:03:09', 'day')", "TEXT '星期日'"},
        {"to_char('2014-01-06 08:03:09', 'dy')", "TEXT '星期一'"},
        {"to_char('2014-01-05 08:03:09', 'month')", "TEXT '1月 '"},
        {"to_char('2014-12-05 08:03:09', 'mon')", "TEXT '12月'"},
        {"to_char('2014-01-05 08:03:09', 'fmmonth')", "TEXT '1月'"},
        {"to_char('2014-01-05 08:03:09', 'fmmm\"月\"dd\"日\"')", "TEXT '1月5日'"},
        {"to_char('2014-01-05 08:03:09', 'yyyy\"年\"mm\"月\"')", "TEXT '2014年01月'"},
        {"to_char('2014-01-05 15:03:09', 'hh:mi am')", "TEXT '03:03 下午'"},
        {"to_char('2016-12-31 08:03:09', 'ddd')", "TEXT '366'"},
        {"to_char('2014-05-05 08:03:09', 'q')", "TEXT '2'"},
        {"to_char('2014-01-05 08:03:09', 'yyyy/mm/dd;hh24.mi')", "TEXT '2014/01/05;08.03'"},
        {"to_char('2014-01-05 08:03:09', 'sssss')", "TEXT '28989'"},
        {"to_char(NULL, 'yyyy')", "NULL"},
        {"to_char('2014-01-05 08:03:09', NULL)", "NULL"},
        {"to_char('2014-01-05 08:03:09', 'yyyy-xx')", "ERROR ORA-01821: date format not recognized"},
        {"to_char('2014-01-05 08:03:09')", "TEXT '2014-01-05 08:03:09'"},
    };
    check(cases);
}

// A model fixes the width of the result, with one more place for the sign. FM drops the blanks,
// and a number with too many whole digits turns into a row of # rather than being cut.
TEST_F(OracleFunctions, ToCharFormatsNumbers)
{
    // '990.00' has six places plus the sign, so 0.5 gives three blanks and '0.50'. A 0 in the
    // model forces a digit where a 9 leaves it out: '99.99' prints 0.5 as '.50'. 2.675 must give
    // 2.68 although the binary double lies just below 2.675. One third without a model stops at
    // fifteen digits.
    const Case cases[] = {
        {"to_char(5, '00')", "TEXT ' 05'"},
        {"to_char(-5, '00')", "TEXT '-05'"},
        {"to_char(0, '00')", "TEXT ' 00'"},
        {"to_char(23, '00')", "TEXT ' 23'"},
        {"to_char(123, '00')", "TEXT '###'"},
        {"to_char(5, 'FM00')", "TEXT '05'"},
        {"to_char(5.6, '00')", "TEXT ' 06'"},
        {"to_char(0.5, '990.00')", "TEXT '   0.50'"},
        {"to_char(12.345, '990.00')", "TEXT '  12.35'"},
        {"to_char(-12.345, '990.00')", "TEXT ' -12.35'"},
        {"to_char(2.675, '990.00')", "TEXT '   2.68'"},
        {"to_char(0.5, 'FM990.00')", "TEXT '0.50'"},
        {"to_char(1.5, 'FM990.99')", "TEXT '1.5'"},
        {"to_char(1, 'FM990.99')", "TEXT '1.'"},
        {"to_char(0.5, '99.99')", "TEXT '   .50'"},
        {"to_char(0.5, 'FM99.99')", "TEXT '.5'"},
        {"to_char(0, 'FM99.99')", "TEXT '0.'"},
        {"to_char(0, '9999')", "TEXT '    0'"},
        {"to_char(42, '9999')", "TEXT '   42'"},
        {"to_char(42, 'FM9999')", "TEXT '42'"},
        {"to_char(1234567.891, '9,999,999.99')", "TEXT ' 1,234,567.89'"},
        {"to_char(1234, '9,999,999')", "TEXT '     1,234'"},
        {"to_char(-7, 'FM9990')", "TEXT '-7'"},
        {"to_char(7, 'S99')", "TEXT ' +7'"},
        {"to_char(7, '99MI')", "TEXT ' 7 '"},
        {"to_char(-7, '99MI')", "TEXT ' 7-'"},
        {"to_char('12', '000')", "TEXT ' 012'"},
        {"to_char('abc', '000')", "ERROR ORA-01722: invalid number"},
        {"to_char(5, '9X9')", "ERROR ORA-01481: invalid number format model"},
        {"to_char(0.5)", "TEXT '.5'"},
        {"to_char(-0.5)", "TEXT '-.5'"},
        {"to_char(10)", "TEXT '10'"},
        {"to_char(1.25)", "TEXT '1.25'"},
        {"to_char(0.001)", "TEXT '.001'"},
        {"to_char(100.0)", "TEXT '100'"},
        {"to_char(ora_div(1, 3))", "TEXT '.333333333333333'"},
        {"to_char(NULL)", "NULL"},
        {"to_char('abc')", "TEXT 'abc'"},
    };
    check(cases);
}

// The text may leave out leading zeros, separators or trailing fields, and may use another
// punctuation mark than the model. Letters where digits belong, a letter in place of a separator,
// leftover text and impossible fields are errors, each with its own message.
TEST_F(OracleFunctions, ToDateIsLenient)
{
    // The fixed clock supplies the missing year and month, so '05' as 'dd' is 2026-03-05. Day 32
    // and 29 February 2015 fail differently: the first fits no month, the second not that month. A
    // repeated 'yyyy' is refused only when the text reaches it: '2014' passes, '2014-2014' does
    // not. With 'rr', 99 means 1999 and 14 means 2014.
    const Case cases[] = {
        {"to_date('2014-01-05 08:30:00', 'yyyy-mm-dd hh24:mi:ss')", "TEXT '2014-01-05 08:30:00'"},
        {"to_date('2014-1-05 08:30:00', 'yyyy-mm-dd hh24:mi:ss')", "TEXT '2014-01-05 08:30:00'"},
        {"to_date('2014-01-01', 'yyyy-mm-dd hh24:mi:ss')", "TEXT '2014-01-01 00:00:00'"},
        {"to_date('2014/01/05', 'yyyy-mm-dd')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date('20140105', 'yyyymmdd')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date(20140105, 'yyyymmdd')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date('20140105', 'yyyy-mm-dd')", "TEXT '2014-01-05 00:00:00'"},
        // Missing fields: the current year and month, day 1, midnight.
        {"to_date(' 13: 40', 'hh24:mi')", "TEXT '2026-03-01 13:40:00'"},
        {"to_date('05', 'dd')", "TEXT '2026-03-05 00:00:00'"},
        {"to_date('2014', 'yyyy')", "TEXT '2014-03-01 00:00:00'"},
        {"to_date('2016-02-29', 'yyyy-mm-dd')", "TEXT '2016-02-29 00:00:00'"},
        {"to_date('2014-01-05 23:59:59', 'yyyy-mm-dd hh24:mi:ss')", "TEXT '2014-01-05 23:59:59'"},
        {"to_date('14-01-05', 'yy-mm-dd')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date('99-01-05', 'rr-mm-dd')", "TEXT '1999-01-05 00:00:00'"},
        {"to_date('03:30 下午', 'hh:mi am')", "TEXT '2026-03-01 15:30:00'"},
        {"to_date('05-1月-14', 'dd-mon-rr')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date('2014年1月5日', 'yyyy\"年\"mm\"月\"dd\"日\"')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date('2014-01-05 08:30:00')", "TEXT '2014-01-05 08:30:00'"},
        {"to_date('2014-1-5')", "TEXT '2014-01-05 00:00:00'"},
        {"to_date(NULL, 'yyyy')", "NULL"},
        {"to_date('', 'yyyy')", "NULL"},
        {"to_date('2014-01-05', NULL)", "NULL"},
        {"to_date('20141305', 'yyyymmdd')", "ERROR ORA-01843: not a valid month"},
        {"to_date('2014-00-05', 'yyyy-mm-dd')", "ERROR ORA-01843: not a valid month"},
        {"to_date('2014-01-32', 'yyyy-mm-dd')",
         "ERROR ORA-01847: day of month must be between 1 and last day of month"},
        {"to_date('2015-02-29', 'yyyy-mm-dd')",
         "ERROR ORA-01839: date not valid for month specified"},
        {"to_date('2014-01-05 24:00:00', 'yyyy-mm-dd hh24:mi:ss')",
         "ERROR ORA-01850: hour must be between 0 and 23"},
        {"to_date('2014-01-05 23:60', 'yyyy-mm-dd hh24:mi')",
         "ERROR ORA-01851: minutes must be between 0 and 59"},
        {"to_date('2014-01-05 23:59:60', 'yyyy-mm-dd hh24:mi:ss')",
         "ERROR ORA-01852: seconds must be between 0 and 59"},
        {"to_date('13:00', 'hh:mi')", "ERROR ORA-01849: hour must be between 1 and 12"},
        {"to_date('2014-ab-05', 'yyyy-mm-dd')",
         "ERROR ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"to_date('2014x01', 'yyyy-mm')", "ERROR ORA-01861: literal does not match format string"},
        {"to_date('2014-01-05 08', 'yyyy-mm-dd')",
         "ERROR ORA-01830: date format picture ends before converting entire input string"},
        {"to_date('2014', 'yyyy-yyyy')", "TEXT '2014-03-01 00:00:00'"},
        {"to_date('2014-2014', 'yyyy-yyyy')", "ERROR ORA-01810: format code appears twice"},
        {"to_date('0000-01-01', 'yyyy-mm-dd')",
         "ERROR ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"to_date('2014', 'yyyy-zz')", "ERROR ORA-01821: date format not recognized"},
    };
    check(cases);
}

// Blanks around the number are accepted, blanks inside it are not. The empty text is NULL, but a
// lone '-' is an error, so the two must not be treated alike.
TEST_F(OracleFunctions, ToNumberRaisesInvalidNumber)
{
    // A whole value becomes INTEGER however it was written: '1e3' gives INTEGER 1000 and '08'
    // gives 8. Grouping commas appear only in the case whose model has them.
    const Case cases[] = {
        {"to_number('12')", "INTEGER 12"},
        {"to_number(' -12.50 ')", "REAL -12.5"},
        {"to_number('.5')", "REAL 0.5"},
        {"to_number('1e3')", "INTEGER 1000"},
        {"to_number('08')", "INTEGER 8"},
        {"to_number(7)", "INTEGER 7"},
        {"to_number('1,234.5', '9,999.9')", "REAL 1234.5"},
        {"to_number(NULL)", "NULL"},
        {"to_number('')", "NULL"},
        {"to_number('12a')", "ERROR ORA-01722: invalid number"},
        {"to_number('-')", "ERROR ORA-01722: invalid number"},
        {"to_number('1 2')", "ERROR ORA-01722: invalid number"},
        {"to_number(to_char('2014-01-05 08:03:09', 'hh24'))", "INTEGER 8"},
    };
    check(cases);
}

// Rounding has to follow the decimal number as written. The doubles for 2.675 and 1.005 lie
// slightly below those values, so rounding the binary value would give 2.67 and 1.00.
TEST_F(OracleFunctions, TruncAndRoundNumbersOnTheDecimalValue)
{
    // Halves go away from zero: −2.5 gives −3, and −1250 to −2 places gives −1300. TRUNC of 0.7 /
    // 0.1 must be 7 although plain double division gives 6.999999999999999. MOD takes the sign of
    // its first argument, and CEIL of one second, 1/86400 of a day, is a whole day.
    const Case cases[] = {
        {"round(2.675, 2)", "REAL 2.68"},
        {"round(1.005, 2)", "REAL 1.01"},
        {"round(2.5)", "INTEGER 3"},
        {"round(-2.5)", "INTEGER -3"},
        {"round(0.5)", "INTEGER 1"},
        {"round(1234.5678, -2)", "INTEGER 1200"},
        {"round(1250, -2)", "INTEGER 1300"},
        {"round(-1250, -2)", "INTEGER -1300"},
        {"round(15, -1)", "INTEGER 20"},
        {"round(0.333333, 3)", "REAL 0.333"},
        {"round(5)", "INTEGER 5"},
        {"round('2.5')", "INTEGER 3"},
        {"round(NULL)", "NULL"},
        {"round(2.5, NULL)", "NULL"},
        {"round('x')", "ERROR ORA-01722: invalid number"},
        {"trunc(7.98333)", "INTEGER 7"},
        {"trunc(-7.9)", "INTEGER -7"},
        {"trunc(2.679, 2)", "REAL 2.67"},
        {"trunc(1299, -2)", "INTEGER 1200"},
        {"trunc(ora_div(479, 60), 0)", "INTEGER 7"},
        {"trunc(ora_div(ora_div(480, 60), ora_div(30, 60)), 0)", "INTEGER 16"},
        {"trunc(ora_mul(ora_div(0.7, 0.1), 1))", "INTEGER 7"},
        {"ceil(1.2)", "INTEGER 2"},
        {"ceil(-1.2)", "INTEGER -1"},
        {"ceil(3)", "INTEGER 3"},
        {"ceil(ora_sub('2014-01-05 00:00:01', '2014-01-05 00:00:00'))", "INTEGER 1"},
        {"floor(1.8)", "INTEGER 1"},
        {"floor(-1.2)", "INTEGER -2"},
        {"floor(ora_mul(ora_sub('2014-01-05 10:59:59', '2014-01-05 08:00:00'), 24))",
         "INTEGER 2"},
        {"floor(ora_mul(ora_sub('2014-01-06 08:00:00', '2014-01-05 08:00:00'), 24))",
         "INTEGER 24"},
        {"mod(7, 3)", "INTEGER 1"},
        {"mod(-7, 3)", "INTEGER -1"},
        {"mod(7, -3)", "INTEGER 1"},
        {"mod(7, 0)", "INTEGER 7"},
        {"mod(7.5, 2)", "REAL 1.5"},
        {"mod(1439, 60)", "INTEGER 59"},
        {"mod(NULL, 3)", "NULL"},
        {"sign(-3.5)", "INTEGER -1"},
        {"sign(0)", "INTEGER 0"},
        {"sign(ora_sub('2014-01-05 00:00:00', '2014-01-06 00:00:00'))", "INTEGER -1"},
        {"abs(-3)", "INTEGER 3"},
        {"abs(-2.5)", "REAL 2.5"},
        {"power(2, 10)", "INTEGER 1024"},
        {"power(2, -1)", "REAL 0.5"},
        {"power(4, 0.5)", "INTEGER 2"},
        {"sqrt(16)", "INTEGER 4"},
        {"sqrt(2)", "REAL 1.4142135623730951"},
        {"sqrt(-1)", "ERROR ORA-01428: argument '-1' is out of range"},
    };
    check(cases);
}

// TRUNC goes to the start of the unit, and ROUND picks between that start and the next. The ROUND
// rows come mostly in pairs on both sides of a turning point, a second apart.
TEST_F(OracleFunctions, TruncAndRoundDates)
{
    // 2014-01-05 is a Sunday, so 'd' leaves it in place while 'iw' goes back six days to Monday,
    // in the year before. 15 August lies in the quarter that starts in July. 08:30:00 is exactly
    // half an hour and goes up to 09:00, just as 29:30 goes up to minute 30.
    const Case cases[] = {
        {"trunc('2014-01-05 23:59:59')", "TEXT '2014-01-05 00:00:00'"},
        {"trunc('2014-01-05 23:59:59', 'dd')", "TEXT '2014-01-05 00:00:00'"},
        {"trunc('2014-01-15 08:30:00', 'mm')", "TEXT '2014-01-01 00:00:00'"},
        {"trunc('2014-08-15 08:30:00', 'yyyy')", "TEXT '2014-01-01 00:00:00'"},
        {"trunc('2014-08-15 08:30:00', 'q')", "TEXT '2014-07-01 00:00:00'"},
        {"trunc('2014-01-05 08:30:59', 'hh24')", "TEXT '2014-01-05 08:00:00'"},
        {"trunc('2014-01-05 08:30:59', 'mi')", "TEXT '2014-01-05 08:30:00'"},
        // The week starts on Sunday (2014-01-05); IW on Monday.
        {"trunc('2014-01-08 08:30:00', 'd')", "TEXT '2014-01-05 00:00:00'"},
        {"trunc('2014-01-05 08:30:00', 'd')", "TEXT '2014-01-05 00:00:00'"},
        {"trunc('2014-01-05 08:30:00', 'iw')", "TEXT '2013-12-30 00:00:00'"},
        {"trunc('2014-01-05 08:30:00', 'xx')", "ERROR ORA-01899: bad precision specifier"},
        {"trunc('2014-01-05 08:30:00', NULL)", "NULL"},
        {"round('2014-01-05 11:59:59')", "TEXT '2014-01-05 00:00:00'"},
        {"round('2014-01-05 12:00:00')", "TEXT '2014-01-06 00:00:00'"},
        {"round('2014-12-31 12:00:00')", "TEXT '2015-01-01 00:00:00'"},
        {"round('2014-01-16 00:00:00', 'mm')", "TEXT '2014-02-01 00:00:00'"},
        {"round('2014-01-15 23:59:59', 'mm')", "TEXT '2014-01-01 00:00:00'"},
        {"round('2014-07-01 00:00:00', 'yyyy')", "TEXT '2015-01-01 00:00:00'"},
        {"round('2014-06-30 23:59:59', 'yyyy')", "TEXT '2014-01-01 00:00:00'"},
        {"round('2014-01-05 08:30:00', 'hh')", "TEXT '2014-01-05 09:00:00'"},
        {"round('2014-01-05 08:29:30', 'mi')", "TEXT '2014-01-05 08:30:00'"},
    };
    check(cases);
}

// These functions keep the time of day, and the month-end rule works in both directions: 31
// January goes to 28 February, and 28 February to 31 March, not 28 March.
TEST_F(OracleFunctions, MonthArithmetic)
{
    // A fraction of a month is cut, so 1.9 adds one month. 28 February and 31 January are one
    // whole month apart because both are month ends. 2014-02-16 12:00 is one month and 15.5 days
    // after 2014-01-01, and 15.5 / 31 is the half.
    const Case cases[] = {
        {"add_months('2014-01-31 08:00:00', 1)", "TEXT '2014-02-28 08:00:00'"},
        {"add_months('2016-01-31 08:00:00', 1)", "TEXT '2016-02-29 08:00:00'"},
        {"add_months('2014-02-28 08:00:00', 1)", "TEXT '2014-03-31 08:00:00'"},
        {"add_months('2014-01-15 08:00:00', -13)", "TEXT '2012-12-15 08:00:00'"},
        {"add_months('2014-01-15 08:00:00', 1.9)", "TEXT '2014-02-15 08:00:00'"},
        {"add_months(NULL, 1)", "NULL"},
        {"add_months('2014-01-15 08:00:00', NULL)", "NULL"},
        {"last_day('2016-02-10 08:00:00')", "TEXT '2016-02-29 08:00:00'"},
        {"last_day('2014-12-01 00:00:00')", "TEXT '2014-12-31 00:00:00'"},
        {"months_between('2014-03-15 00:00:00', '2014-01-15 00:00:00')", "INTEGER 2"},
        {"months_between('2014-02-28 00:00:00', '2014-01-31 00:00:00')", "INTEGER 1"},
        {"months_between('2014-01-15 00:00:00', '2014-03-15 00:00:00')", "INTEGER -2"},
        {"months_between('2014-02-16 12:00:00', '2014-01-01 00:00:00')",
         "REAL 1.5"},
        {"next_day('2014-01-05 08:00:00', '星期一')", "TEXT '2014-01-06 08:00:00'"},
        {"next_day('2014-01-05 08:00:00', 'SUNDAY')", "TEXT '2014-01-12 08:00:00'"},
        {"next_day('2014-01-05 08:00:00', 'xx')", "ERROR ORA-01846: not a valid day of the week"},
    };
    check(cases);
}

// Plain names count characters, while the names ending in b count GBK bytes, two for a Chinese
// character: '急诊abc' has length 5 but lengthb 7. A result with no characters left is NULL.
TEST_F(OracleFunctions, TextFunctionsCountCharacters)
{
    // A byte range that cuts a character puts a blank in place of the half: bytes 2 to 4 of
    // '急诊abc' are ' 诊'. A negative INSTR start counts from the end and searches backward: −3 in
    // 'abcabc' starts at position 4 and finds the 'b' at 2. LPAD measures width, so '急诊' takes
    // four of six columns. 54992 is D6D0 in hex, the GBK code of 中.
    const Case cases[] = {
        {"substr('abcdef', 2, 3)", "TEXT 'bcd'"},
        {"substr('abcdef', 0, 2)", "TEXT 'ab'"},
        {"substr('abcdef', -2)", "TEXT 'ef'"},
        {"substr('abcdef', -2, 1)", "TEXT 'e'"},
        {"substr('abcdef', 7)", "NULL"},
        {"substr('abcdef', -7)", "NULL"},
        {"substr('abcdef', 2, 0)", "NULL"},
        {"substr('abcdef', 2, -1)", "NULL"},
        {"substr('急诊内科', 1, 2)", "TEXT '急诊'"},
        {"substr('急诊内科', -2)", "TEXT '内科'"},
        {"substr(' 05', 2, 2)", "TEXT '05'"},
        {"substr(12345, 2, 2)", "TEXT '23'"},
        {"substr(NULL, 1, 2)", "NULL"},
        {"substr('abc', NULL)", "NULL"},
        {"substrb('急诊abc', 1, 4)", "TEXT '急诊'"},
        {"substrb('急诊abc', 2, 3)", "TEXT ' 诊'"},
        {"substrb('急诊abc', 5)", "TEXT 'abc'"},
        {"substrb('急诊abc', 1, 3)", "TEXT '急 '"},
        {"instr('abcabc', 'b')", "INTEGER 2"},
        {"instr('abcabc', 'b', 3)", "INTEGER 5"},
        {"instr('abcabc', 'b', 1, 2)", "INTEGER 5"},
        {"instr('abcabc', 'b', -1)", "INTEGER 5"},
        {"instr('abcabc', 'b', -3)", "INTEGER 2"},
        {"instr('abcabc', 'b', -1, 2)", "INTEGER 2"},
        {"instr('aaa', 'aa', 1, 2)", "INTEGER 2"},
        {"instr('abc', 'x')", "INTEGER 0"},
        {"instr('abc', 'b', 0)", "INTEGER 0"},
        {"instr('|01|02|', '|02|')", "INTEGER 4"},
        {"instr('转住院', '住院')", "INTEGER 2"},
        {"instr('急诊急诊', '诊', 3)", "INTEGER 4"},
        {"instr('急诊急诊', '急', -2)", "INTEGER 3"},
        {"instr('急诊急诊', '急', -3)", "INTEGER 1"},
        {"instr('abc', 'b', 9)", "INTEGER 0"},
        {"instr('abc', NULL)", "NULL"},
        {"instr(NULL, 'a')", "NULL"},
        {"instr('abc', 'b', 1, 0)", "ERROR ORA-01428: argument '0' is out of range"},
        {"length('急诊abc')", "INTEGER 5"},
        {"length(NULL)", "NULL"},
        {"length('')", "NULL"},
        {"length(12.5)", "INTEGER 4"},
        {"lengthb('急诊abc')", "INTEGER 7"},
        {"lengthb('Ⅰ级')", "INTEGER 4"},
        {"upper('abc急')", "TEXT 'ABC急'"},
        {"lower('ABC')", "TEXT 'abc'"},
        {"upper(NULL)", "NULL"},
        {"initcap('hello wORLD-x')", "TEXT 'Hello World-X'"},
        {"trim('  ab  ')", "TEXT 'ab'"},
        {"trim('   ')", "NULL"},
        {"ltrim('  ab  ')", "TEXT 'ab  '"},
        {"rtrim('  ab  ')", "TEXT '  ab'"},
        {"ltrim('xxyab', 'xy')", "TEXT 'ab'"},
        {"rtrim('ab||', '|')", "TEXT 'ab'"},
        {"rtrim('内科科', '科')", "TEXT '内'"},
        {"lpad('5', 3, '0')", "TEXT '005'"},
        {"lpad('abc', 2)", "TEXT 'ab'"},
        {"lpad('ab', 5, 'xy')", "TEXT 'xyxab'"},
        {"lpad('急诊', 6, '*')", "TEXT '**急诊'"},
        {"rpad('急诊', 5)", "TEXT '急诊 '"},
        {"rpad('急诊', 3)", "TEXT '急 '"},
        {"rpad('ab', 0)", "NULL"},
        {"rpad(NULL, 3)", "NULL"},
        {"replace('a-b-c', '-', '')", "TEXT 'abc'"},
        {"replace('a-b-c', '-')", "TEXT 'abc'"},
        {"replace('a-b-c', '-', '+')", "TEXT 'a+b+c'"},
        {"replace('a-b-c', NULL, '+')", "TEXT 'a-b-c'"},
        {"replace('--', '-')", "NULL"},
        {"replace('内科门诊', '门诊', '急诊')", "TEXT '内科急诊'"},
        {"translate('a1b2', '12', 'xy')", "TEXT 'axby'"},
        {"translate('a1b2', 'a12', 'a')", "TEXT 'ab'"},
        {"translate('abc', NULL, 'x')", "NULL"},
        {"chr(65)", "TEXT 'A'"},
        {"chr(54992)", "TEXT '中'"},
        {"ascii('A')", "INTEGER 65"},
        {"ascii('中')", "INTEGER 54992"},
        {"ascii(NULL)", "NULL"},
        {"to_single_byte('ＡＢ１２　x')", "TEXT 'AB12 x'"},
    };
    check(cases);
}

// NVL and NVL2 treat the empty text as NULL. The cases for COALESCE and NULLIF pin down the
// built-in functions on the same connection.
TEST_F(OracleFunctions, NullHandling)
{
    // GREATEST takes its type from the first argument: in (1, '3', 2.5) the text '3' is read as a
    // number and wins as INTEGER 3, while 'x' in that place is an error. Dates compare as text,
    // which works because year, month and day stand in that order with fixed widths.
    const Case cases[] = {
        {"nvl(NULL, 0)", "INTEGER 0"},
        {"nvl('', '会诊科室')", "TEXT '会诊科室'"},
        {"nvl('内科', '会诊科室')", "TEXT '内科'"},
        {"nvl(NULL, NULL)", "NULL"},
        // ISNULL is an SQLite keyword: the function is reached under its quoted name.
        {"\"isnull\"(NULL, 5)", "INTEGER 5"},
        {"nvl2(1, 'a', 'b')", "TEXT 'a'"},
        {"nvl2(NULL, 'a', 'b')", "TEXT 'b'"},
        {"coalesce(NULL, NULL, 3)", "INTEGER 3"},
        {"nullif(1, 1)", "NULL"},
        {"nullif(1, 2)", "INTEGER 1"},
        {"greatest(1, 3, 2)", "INTEGER 3"},
        {"greatest(1, '3', 2.5)", "INTEGER 3"},
        {"greatest(1, 'x')", "ERROR ORA-01722: invalid number"},
        {"greatest(1, NULL)", "NULL"},
        {"least(1, -3, 2)", "INTEGER -3"},
        {"least('b', 'a', 'c')", "TEXT 'a'"},
        {"greatest('2014-01-05 00:00:00', '2014-02-01 00:00:00')", "TEXT '2014-02-01 00:00:00'"},
        // GBK order: 啊 (B0A1) sorts before 中 (D6D0).
        {"least('中', '啊')", "TEXT '啊'"},
    };
    check(cases);
}

// Checks that the connection also has a collation named GBK, which a column can declare and
// sorting then uses without naming it again.
TEST_F(OracleFunctions, GbkCollationOrdersTextsByGbkBytes)
{
    // The rows go in out of order, so an unsorted result can't pass. ASSERT_EQ stops here if the
    // collation is unknown, since the queries below need the table.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(ksmc TEXT COLLATE GBK);"
                           "INSERT INTO t VALUES('中医科'),('儿科'),('急诊'),('外科'),('B'),('a');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // 'B' comes before 'a' because the byte 42 hex is below 61 hex, and both come before the
    // Chinese names, whose lead bytes are higher.
    EXPECT_EQ(eval("group_concat(ksmc, ',') FROM (SELECT ksmc FROM t ORDER BY ksmc)"),
              "TEXT 'B,a,儿科,急诊,外科,中医科'");
    // min and max use the collation of the column they are given, so they must agree with the
    // order above.
    EXPECT_EQ(eval("min(ksmc) || max(ksmc) FROM t"), "TEXT 'B中医科'");
}

// The time-of-day band label of the arrival-time report, as the report writes it,
// for a 30-minute band.
TEST_F(OracleFunctions, TimeOfDayBandLabel)
{
    // Minutes since midnight, with the seconds left out: 08:29:59 gives 8 × 60 + 29 = 509.
    // to_number also strips the leading zero of '08'.
    const std::string minutes =
        "ora_add(ora_mul(to_number(to_char(rysj,'hh24')),60),to_number(to_char(rysj,'mi')))";
    // Finds the band, then its hour. For 509 minutes, 8.48 hours over 0.5 is cut to band 16, and
    // 16 × 0.5 = 8. For 510 it is band 17, 8.5 hours, which the outer TRUNC cuts to 8.
    const std::string hourStart = "trunc(ora_mul(trunc(ora_div(ora_div(" + minutes
        + ",60),ora_div(30,60)),0),ora_div(30,60)),0)";
    // The band's first minute within the hour: minute 29 gives 0 × 30 = 0, minute 59 gives 1 × 30
    // = 30.
    const std::string minuteStart = "ora_mul(trunc(ora_div(mod(" + minutes + ",60),30),0),30)";
    // The start is printed from the two numbers, with substr(…, 2, 2) dropping the sign's blank.
    // The end is computed as a date so that it can pass midnight: 23:30 plus 30 minutes prints
    // 00:00. Its hour and minute keep their blanks, ' 23: 30', which to_date has to accept.
    const std::string label = "ora_concat(ora_concat(ora_concat(ora_concat(substr(to_char("
        + hourStart + ",'00'),2,2),':'),substr(to_char(" + minuteStart
        + ",'00'),2,2)),'至'),to_char(ora_add(to_date(ora_concat(ora_concat(to_char(mod("
        + hourStart + ",24),'00'),':'),to_char(" + minuteStart
        + ",'00')),'hh24:mi'),ora_div(30,ora_mul(24,60))),'hh24:mi'))";
    const Case cases[] = {
        {"08:00:00", "TEXT '08:00至08:30'"},
        {"08:29:59", "TEXT '08:00至08:30'"},
        {"08:30:00", "TEXT '08:30至09:00'"},
        {"23:59:59", "TEXT '23:30至00:00'"},
        {"00:00:00", "TEXT '00:00至00:30'"},
    };
    for (const Case &c : cases) {
        // The label names the column rysj several times, so the subquery supplies it once as a
        // single row. The date part is arbitrary, since only the hour and minute are read.
        const std::string expression =
            label + " FROM (SELECT '2014-01-05 " + std::string(c.expression) + "' rysj)";
        EXPECT_EQ(eval(expression), c.expected) << c.expression;
    }
}

// uf_get_ews(hx, xybhd, tw, ssy, mb, avpu): one row per rule band.
TEST_F(OracleFunctions, EarlyWarningScore)
{
    // Several rows sit on a band's edge: 130 in the fifth place scores 2, 131 scores 3. In the
    // second place 0.95 scores 1, between 93 with 2 and 98 with 0, so a fraction is read on the
    // percent scale. The combined row has six arguments at 3 points each, 18. With nothing
    // readable the score is NULL, not 0, which would look like a normal finding.
    const Case cases[] = {
        {"uf_get_ews(16, 98, 36.5, 120, 80, 'A')", "INTEGER 0"},
        {"uf_get_ews(8, 98, 36.5, 120, 80, 'A')", "INTEGER 3"},
        {"uf_get_ews(11, 98, 36.5, 120, 80, 'A')", "INTEGER 1"},
        {"uf_get_ews(21, 98, 36.5, 120, 80, 'A')", "INTEGER 2"},
        {"uf_get_ews(25, 98, 36.5, 120, 80, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 91, 36.5, 120, 80, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 93, 36.5, 120, 80, 'A')", "INTEGER 2"},
        {"uf_get_ews(16, 0.95, 36.5, 120, 80, 'A')", "INTEGER 1"},
        {"uf_get_ews(16, 98, 35.0, 120, 80, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.0, 120, 80, 'A')", "INTEGER 1"},
        {"uf_get_ews(16, 98, 38.5, 120, 80, 'A')", "INTEGER 1"},
        {"uf_get_ews(16, 98, 39.1, 120, 80, 'A')", "INTEGER 2"},
        {"uf_get_ews(16, 98, 36.5, 90, 80, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.5, 100, 80, 'A')", "INTEGER 2"},
        {"uf_get_ews(16, 98, 36.5, 110, 80, 'A')", "INTEGER 1"},
        {"uf_get_ews(16, 98, 36.5, 220, 80, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.5, 120, 40, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.5, 120, 50, 'A')", "INTEGER 1"},
        {"uf_get_ews(16, 98, 36.5, 120, 110, 'A')", "INTEGER 1"},
        {"uf_get_ews(16, 98, 36.5, 120, 130, 'A')", "INTEGER 2"},
        {"uf_get_ews(16, 98, 36.5, 120, 131, 'A')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.5, 120, 80, '清醒')", "INTEGER 0"},
        {"uf_get_ews(16, 98, 36.5, 120, 80, 'v')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.5, 120, 80, '对疼痛有反应')", "INTEGER 3"},
        {"uf_get_ews(16, 98, 36.5, 120, 80, '昏迷')", "INTEGER 3"},
        {"uf_get_ews(7, 90, 34.0, 80, 140, 'U')", "INTEGER 18"},
        // Missing or unreadable signs are left out; nothing recorded is NULL.
        {"uf_get_ews(NULL, 98, NULL, '', 80, NULL)", "INTEGER 0"},
        {"uf_get_ews('x', 91, NULL, NULL, NULL, NULL)", "INTEGER 3"},
        {"uf_get_ews(NULL, NULL, NULL, NULL, NULL, NULL)", "NULL"},
    };
    check(cases);
}

// uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m).
TEST_F(OracleFunctions, TriageGrade)
{
    // With the same five middle arguments, last-three sums of 15, 14, 12 and 8 come out as Ⅴ, Ⅲ, Ⅱ
    // and Ⅰ. '心跳骤停' alone is enough for Ⅰ with everything else NULL. '腹痛' with only two of the
    // last three present gives NULL, so an incomplete sum of 9 is not graded as if it were low.
    const Case cases[] = {
        {"uf_get_yjfj('发热', 16, 98, 120, 80, 'A', 4, 5, 6)", "TEXT 'Ⅴ级'"},
        {"uf_get_yjfj('发热', 16, 98, 120, 95, 'A', 4, 5, 6)", "TEXT 'Ⅳ级'"},
        {"uf_get_yjfj('胸痛', 22, 94, 120, 95, 'A', 4, 5, 6)", "TEXT 'Ⅲ级'"},
        {"uf_get_yjfj('胸痛', 16, 98, 120, 80, 'A', 4, 4, 6)", "TEXT 'Ⅲ级'"},
        {"uf_get_yjfj('胸痛', 16, 98, 85, 80, 'A', 4, 5, 6)", "TEXT 'Ⅱ级'"},
        {"uf_get_yjfj('胸痛', 22, 93, 105, 95, 'A', 4, 5, 6)", "TEXT 'Ⅱ级'"},
        {"uf_get_yjfj('头痛', 16, 98, 120, 80, 'A', 3, 4, 5)", "TEXT 'Ⅱ级'"},
        {"uf_get_yjfj('外伤', 16, 98, 120, 80, 'A', 2, 2, 4)", "TEXT 'Ⅰ级'"},
        {"uf_get_yjfj('呼吸困难', 26, 88, 85, 135, 'P', NULL, NULL, NULL)", "TEXT 'Ⅰ级'"},
        {"uf_get_yjfj('心跳骤停', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
         "TEXT 'Ⅰ级'"},
        {"uf_get_yjfj('腹痛', NULL, NULL, NULL, NULL, NULL, 4, 5, NULL)", "NULL"},
        {"uf_get_yjfj(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)", "NULL"},
    };
    check(cases);
}

// The third argument picks the unit of the answer: 1 for years, 2 for months, 3 for days. Years
// and months count only once completed, so the day before the 34th birthday still gives 33.
TEST_F(OracleFunctions, AgeInCompletedYears)
{
    // Someone born on 29 February turns one on 1 March in a common year, not on 28 February. From
    // 20 November to 19 January is one completed month, and 1 January to 1 March 2014 is 31 + 28 =
    // 59 days. A birth after the reference date gives NULL, not a negative age.
    const Case cases[] = {
        {"uf_get_age('1980-06-15 00:00:00', '2014-06-14 23:59:59', 1)", "INTEGER 33"},
        {"uf_get_age('1980-06-15 00:00:00', '2014-06-15 00:00:00', 1)", "INTEGER 34"},
        {"uf_get_age('2012-02-29 00:00:00', '2013-02-28 10:00:00', 1)", "INTEGER 0"},
        {"uf_get_age('2012-02-29 00:00:00', '2013-03-01 10:00:00', 1)", "INTEGER 1"},
        {"uf_get_age('2014-01-05 08:00:00', '2014-01-05 20:00:00', 1)", "INTEGER 0"},
        {"uf_get_age('2013-11-20 00:00:00', '2014-01-19 00:00:00', 2)", "INTEGER 1"},
        {"uf_get_age('2014-01-01 00:00:00', '2014-03-01 00:00:00', 3)", "INTEGER 59"},
        {"uf_get_age('2015-01-01 00:00:00', '2014-01-01 00:00:00', 1)", "NULL"},
        {"uf_get_age(NULL, '2014-01-01 00:00:00', 1)", "NULL"},
        {"uf_get_age('1980-06-15 00:00:00', NULL, 1)", "NULL"},
    };
    check(cases);
}

} // namespace
