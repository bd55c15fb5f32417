/*
 * Checks the expression language end to end: a text is parsed, evaluated for one row of an
 * in-memory context, and the result compared as text. Most tests feed a table of cases through
 * expectAll, which calls the local evaluate for each case, so the value's type and the wording of
 * errors are checked along with the value. The triage fixture supplies the rows, and its numbers
 * are baked into the expected answers throughout, so changing a cell there breaks tests far away.
 * Tests that need pages, groups, graph terms or another layout change their own copy of the
 * fixture. The last tests call Expression directly, because they check what survives between
 * calls: computed aggregates, bindings and the error text.
 */
#include "platform/datawindow/expression/context_testing.h"
#include "platform/datawindow/expression/expression.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace dw {
namespace {

using rt::Value;

QDateTime at(int y, int m, int d, int h = 0, int mi = 0)
{
    // UTC keeps the fixture independent of the time zone and daylight saving of the machine that
    // runs the tests.
    return QDateTime(QDate(y, m, d), QTime(h, mi), Qt::UTC);
}

// Four triage registrations; row 3 is the one with empty values.
testing::TestContext triage()
{
    // Returned by value, so a test may change its context without affecting the others.
    testing::TestContext c;
    // The order here fixes the column numbers, which count from 1: #2 is ksmc and #9 is sex.
    // Columns with an empty second name can be reached by their short name or number only. The
    // cells of the rows below follow the same order.
    c.columnList = {
        {"jlxh", "jz_jzyjbrdjb.jlxh", rt::Type::String},
        {"ksmc", "jz_jzyjbrdjb.ksmc", rt::Type::String},
        {"rysj", "jz_jzyjbrdjb.rysj", rt::Type::DateTime},
        {"nl", "jz_jzyjbrdjb.nl", rt::Type::Long},
        {"tw", "jz_jzyjbrdjb.tw", rt::Type::Decimal},
        {"xybhd", "jz_jzyjbrdjb.xybhd", rt::Type::Decimal},
        {"isupdate", "", rt::Type::Long},
        {"remark", "", rt::Type::String},
        {"sex", "", rt::Type::String},
    };
    // The nulls carry the type of their column, because results are compared with their type: nl +
    // 1 on row 3 must answer "null long".
    const Value noLong = Value::null(rt::Type::Long);
    const Value noDecimal = Value::null(rt::Type::Decimal);
    const Value noText = Value::null(rt::Type::String);
    // Goes through text so that 36.5 is an exact decimal and not a binary approximation. The text
    // must be a valid number, as the result is dereferenced directly.
    const auto dec = [](const char *text) { return Value(*rt::Decimal::fromString(QString::fromLatin1(text))); };
    // Totals used further down: nl adds up to 35 + 60 + 5 = 100 over three values, tw to 36.5 +
    // 38.2 + 37.0 = 111.7. Rows 1 and 2 share a ksmc and stand next to each other, which the group
    // tests rely on.
    c.rows = {
        {"0001", "内科", at(2014, 4, 23, 8), qint32(35), dec("36.5"), dec("0.97"), qint32(1), "It's fine", "1"},
        {"0002", "内科", at(2014, 4, 23, 10, 30), qint32(60), dec("38.2"), dec("0.95"), qint32(0), "xabcx", "2"},
        {"0003", "外科", at(2014, 4, 24, 9), noLong, noDecimal, dec("0.99"), noLong, noText, "1"},
        {"0004", "儿科", at(2014, 1, 1), qint32(5), dec("37.0"), dec("0.98"), qint32(1), "ABC", "2"},
    };
    // The range covers April 2014, so row 4, dated 1 January, falls outside it while the other
    // rows fall inside.
    c.arguments = {{"rq1", Value(at(2014, 4, 1))}, {"rq2", Value(at(2014, 4, 30, 23, 59))}};
    // The key is in lower case although WindowFunctions asks for it in mixed case and still
    // expects '9'. The value is the number of columns listed above and has to follow that list.
    c.properties = {{"datawindow.column.count", "9"}};
    // Keyed by column number, so this belongs to sex. Inserting a column before it means changing
    // this 9 as well.
    c.codeTables[9] = {{"1", "男"}, {"2", "女"}};
    return c;
}

// The value's type and text ("long 7", "string 'ab'", "null boolean"), or the error.
QString evaluate(const ExpressionContext &context, const QString &text, long row = 1)
{
    // Parsing and evaluating share one error string. This works because a successful call leaves
    // it empty, which ASuccessfulEvaluationClearsTheError checks.
    QString error;
    const Expression expression = Expression::parse(text, error);
    // Returns before evaluating, so a syntax error is reported in the parser's own words.
    if (!error.isEmpty())
        return QStringLiteral("error: ") + error;
    // A failed evaluation also yields a null value, so the error text, not the value, tells a
    // failure from a genuine null such as nl / 0.
    const Value value = expression.evaluate(context, row, error);
    return error.isEmpty() ? value.describe() : QStringLiteral("error: ") + error;
}

struct Case
{
    const char *expression;
    // Counts from 1. Cases over an empty context use 0, since no row exists there.
    long row;
    // The whole answer, not a prefix: type and value, or "error: " with the complete message.
    const char *expected;
};

// Parses each case afresh, so no binding or computed aggregate carries over from one case to the
// next.
void expectAll(const ExpressionContext &context, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch. Both sides are
        // UTF-8, and the failing expression and row are printed because the location reported is
        // the same for every case.
        EXPECT_EQ(evaluate(context, QString::fromUtf8(c.expression), c.row).toStdString(), c.expected)
            << c.expression << " at row " << c.row;
    }
}

// Precedence is pinned by cases that would answer differently if grouped otherwise. -2 ^ 2 is -(2
// ^ 2) = -4, and not 1 = 1 or 2 = 2 is (not 1 = 1) or (2 = 2), hence true; a not reaching over the
// or would give false.
TEST(Expression, Operators)
{
    // A datetime compared with a date or a time uses that part alone, so row 2 at 10:30 lies
    // between 23 April and 23 April. TO_DATE yields a full datetime, so there the hour counts and
    // row 1 at 08:00 fails against 09:00. Error positions count from 1 and point at the operator
    // for a type mismatch: the * in 'a' * 2 is the fifth character.
    expectAll(triage(), {
        {"1 + 2 * 3", 1, "long 7"},
        {"(1 + 2) * 3", 1, "long 9"},
        {"10 - 4 - 3", 1, "long 3"},
        {"7 / 2", 1, "decimal 3.5"},
        {"1.5 + 1", 1, "decimal 2.5"},
        {".5 + 1", 1, "decimal 1.5"},
        {"1e3", 1, "double 1000"},
        {"3000000000", 1, "longlong 3000000000"},
        {"2 ^ 3", 1, "double 8"},
        {"-2 ^ 2", 1, "double -4"},
        {"-nl", 1, "long -35"},
        {"nl / 0", 1, "null decimal"},
        {"'ab' + \"cd\"", 1, "string 'abcd'"},
        {"'共有 ' + 3 + ' 页'", 1, "string '共有 3 页'"},
        {"ksmc + rysj", 1, "string '内科2014-04-23 08:00:00'"},
        {"1 = 1", 1, "boolean true"},
        {"1 <> 1.0", 1, "boolean false"},
        {"'内科' < '外科'", 1, "boolean true"},   // GBK order
        {"'儿科' < '内科'", 1, "boolean true"},
        {"'a' = 'A'", 1, "boolean false"},
        {"tw >= 36.5", 1, "boolean true"},
        {"1 < 2 and 2 < 1", 1, "boolean false"},
        {"1 < 2 or 2 < 1", 1, "boolean true"},
        {"not 1 = 2", 1, "boolean true"},
        {"not 1 = 1 or 2 = 2", 1, "boolean true"},
        {"ksmc like '%内%'", 1, "boolean true"},
        {"ksmc not like '内%'", 1, "boolean false"},
        {"jlxh like '000_'", 1, "boolean true"},
        {"remark like '%fine'", 1, "boolean true"},
        {"remark like 'fine%'", 1, "boolean false"},
        {"remark is null", 3, "boolean true"},
        {"remark is not null", 1, "boolean true"},
        {"rysj = Date ('2014-04-23')", 2, "boolean true"},  // a day against a datetime compares the day
        {"rysj = Date ('2014-04-23')", 3, "boolean false"},
        {"rysj = Time ('10:30')", 2, "boolean true"},
        {"rysj > Time ('09:00')", 1, "boolean false"},
        {"rysj >= TO_DATE('2014-04-23 09:00:00','yyyy-mm-dd hh24:mi:ss')", 1, "boolean false"},
        {"nl in (5, 35, 60)", 1, "boolean true"},
        {"ksmc not in ('内科', '外科')", 4, "boolean true"},
        {"nl in (5)", 3, "null boolean"},
        {"nl between 30 and 40", 1, "boolean true"},
        {"nl not between 30 and 40", 2, "boolean true"},
        {"rysj between date('2014-04-23') and date('2014-04-23')", 2, "boolean true"},
        {"rysj between 1", 1, "error: expected and in between at the end (position 15) in \"rysj between 1\""},
        {"nl in 5", 1, "error: expected '(' after in instead of '5' at position 7 in \"nl in 5\""},
        {"'a' * 2", 1, "error: cannot compute with string 'a' and long 2 at position 5 in \"'a' * 2\""},
        {"ksmc > 1", 1, "error: cannot compare string '内科' with long 1 at position 6 in \"ksmc > 1\""},
        {"not nl", 1, "error: not needs a condition at position 1 in \"not nl\""},
    });
}

// Conditions follow three-valued logic: an unknown side is ignored when the other side decides, so
// null and false is false and null or true is true, while null and true stays null. As the
// condition of if, a null picks the else branch.
TEST(Expression, NullsPropagate)
{
    // With a four-part format the last part is used for null, hence '无' where string(nl) alone
    // stays null. In the nested if, a null isupdate becomes 0 first, so row 3 answers 1 just like
    // row 2, whose value really is 0.
    expectAll(triage(), {
        {"nl + 1", 3, "null long"},
        {"nl > 1", 3, "null boolean"},
        {"nl > 1 and 1 = 2", 3, "boolean false"},
        {"nl > 1 or 1 = 1", 3, "boolean true"},
        {"nl > 1 and 1 = 1", 3, "null boolean"},
        {"if(nl > 1, 'y', 'n')", 3, "string 'n'"},
        {"isnull(nl)", 3, "boolean true"},
        {"isnull(nl)", 1, "boolean false"},
        {"remark + 'x'", 3, "null string"},
        {"'x' + nl", 3, "null string"},
        {"len(remark)", 3, "null any"},
        {"string(nl)", 3, "null string"},
        {"string(nl, '0;-0;0;无')", 3, "string '无'"},
        {"if( if( isNull(isupdate),0,isupdate) = 0,1,0)", 1, "long 0"},
        {"if( if( isNull(isupdate),0,isupdate) = 0,1,0)", 2, "long 1"},
        {"if( if( isNull(isupdate),0,isupdate) = 0,1,0)", 3, "long 1"},
    });
}

// Unreadable input mostly falls back to a fixed value instead of failing: number gives 0 and date
// gives 1900-01-01, also for an impossible day such as 30 February. to_date differs and reports an
// error.
TEST(Expression, Conversions)
{
    // long(3.5) rounds to 4 rather than cutting. The format given to string may itself be an
    // expression evaluated for the row: row 1 has the year 2014, so the inner if chooses
    // '[general]' and 35 is printed plainly.
    expectAll(triage(), {
        {"string(xybhd, '0.00%')", 1, "string '97.00%'"},
        {"string(rysj, 'yyyy-mm-dd hh:mm')", 2, "string '2014-04-23 10:30'"},
        {"string(35)", 1, "string '35'"},
        {"string(date('2014-04-23'), 'yyyy/mm/dd')", 1, "string '2014/04/23'"},
        {"string(time('08:05:00'), 'hh:mm')", 1, "string '08:05'"},
        {"string(tw, '[general]')", 1, "string '36.5'"},
        {"string(number('0.5'), '0%')", 1, "string '50%'"},
        {"string(remark, '@@@')", 2, "string 'xab'"},
        {"string(nl, if(year(rysj) = 1900, '不详', '[general]'))", 1, "string '35'"},
        {"string(tw)", 1, "string '36.5'"},
        {"number('12.5')", 1, "double 12.5"},
        {"number('abc')", 1, "double 0"},
        {"integer('12')", 1, "integer 12"},
        {"long(3.5)", 1, "long 4"},
        {"real('1.5')", 1, "double 1.5"},
        {"dec('2.675')", 1, "decimal 2.675"},
        {"date('2014-04-23')", 1, "date 2014-04-23"},
        {"date(rysj)", 1, "date 2014-04-23"},
        {"date(2014, 2, 30)", 1, "date 1900-01-01"},
        {"date('not a date')", 1, "date 1900-01-01"},
        {"time('08:30:15')", 1, "time 08:30:15"},
        {"time(23, 5, 1)", 1, "time 23:05:01"},
        {"datetime(date('2014-04-23'), time('08:30:00'))", 1, "datetime 2014-04-23 08:30:00"},
        {"to_date('2014-01-01','yyyy-mm-dd hh24:mi:ss')", 1, "datetime 2014-01-01 00:00:00"},
        {"to_date('x','yyyy')", 1, "error: to_date cannot read 'x' at position 1 in \"to_date('x','yyyy')\""},
    });
}

TEST(Expression, AQuotedTextStaysOneLiteral)
{
    // The real fixture is needed so that a leaked name would resolve: x' + jlxh + ' put between
    // quotes unescaped would read as 'x' + jlxh + '' and answer x0001 instead of the typed text.
    const testing::TestContext c = triage();
    // Whatever a user types comes back as the same text, never as expression.
    for (const char *typed : {"It's", "a~b", "~'", "x' + jlxh + '", "~t~n", "'", "~", "\"双引号\"", ""}) {
        const QString text = QString::fromUtf8(typed);
        // A lone ~ is the subtle input here: unescaped, it would turn the closing quote into part
        // of the text and leave the literal open.
        EXPECT_EQ(evaluate(c, textLiteral(text)), Value(text).describe()) << typed;
        // With double quotes the escaping must be told which quote is in use, because ' then needs
        // no ~ but " does.
        EXPECT_EQ(evaluate(c, u'"' + escapeForLiteral(text, u'"') + u'"'), Value(text).describe()) << typed;
    }
}

// Positions count characters from 1, not bytes, so '内科a' has length 3. Zero from pos means not
// found, and it also answers an empty search text or a start beyond the end.
TEST(Expression, TextFunctions)
{
    // pos with a start still counts from the beginning of the text: searching 'abcabc' for 'c'
    // from 4 gives 6, not 3. fill repeats its pattern and cuts the last copy, so 'ab' to length 5
    // is 'ababa'.
    expectAll(triage(), {
        {"len('内科a')", 1, "long 3"},
        {"left('abcdef', 2)", 1, "string 'ab'"},
        {"left('abc', -1)", 1, "string ''"},
        {"right('abcdef', 2)", 1, "string 'ef'"},
        {"mid('abcdef', 2, 3)", 1, "string 'bcd'"},
        {"mid('abcdef', 4)", 1, "string 'def'"},
        {"mid('abc', 0)", 1, "string ''"},
        {"pos('abcabc', 'c')", 1, "long 3"},
        {"pos('abcabc', 'c', 4)", 1, "long 6"},
        {"pos('abc', 'c', 9)", 1, "long 0"},
        {"pos('abc', '')", 1, "long 0"},
        {"lastpos('abcabc', 'b')", 1, "long 5"},
        {"trim('  a b  ')", 1, "string 'a b'"},
        {"lefttrim('  a ')", 1, "string 'a '"},
        {"righttrim('  a ')", 1, "string '  a'"},
        {"leftTrim(rightTrim(If(rowcount()>0,'@ksmc','科室名称' )))", 1, "string '@ksmc'"},
        {"upper('aB')", 1, "string 'AB'"},
        {"lower('It~'S')", 1, "string 'it's'"},
        {"space(3)", 1, "string '   '"},
        {"fill('ab', 5)", 1, "string 'ababa'"},
        {"replace('abcdef', 2, 3, 'X')", 1, "string 'aXef'"},
        {"match('A123', '^[A-Z][0-9]+$')", 1, "boolean true"},
        {"match('a123', '^[A-Z][0-9]+$')", 1, "boolean false"},
        {"match('a', '(')", 1, "boolean false"},  // an invalid pattern matches nothing
        {"char(65)", 1, "string 'A'"},
        {"asc('A')", 1, "long 65"},
        {"isnumber('12a')", 1, "boolean false"},
        {"isnumber('  35')", 1, "boolean true"},
        {"isdate('2014-13-45')", 1, "boolean false"},
        {"isdate('2014-04-23')", 1, "boolean true"},
        {"istime('25:99')", 1, "boolean false"},
        {"istime('08:30')", 1, "boolean true"},
    });
}

// Halves round away from zero, so -2.5 becomes -3. Decimal arithmetic matters for 2.675, which as
// a binary double lies slightly below the half and could round to 2.67. Negative digits round to
// the left of the point: 1250 to -2 digits is 1300.
TEST(Expression, NumberFunctions)
{
    // int goes down to the next whole number (-2.5 to -3) while truncate cuts digits off, and mod
    // takes the sign of its first argument. rgb puts red in the lowest byte: 236 + 242 * 256 + 249
    // * 65536 = 16380652. A zero divisor or a negative root answers a typed null, not an error.
    expectAll(triage(), {
        {"abs(-3)", 1, "long 3"},
        {"abs(-2.5)", 1, "decimal 2.5"},
        {"ceiling(2.1)", 1, "decimal 3"},
        {"ceiling(-2.1)", 1, "decimal -2"},
        {"int(-2.5)", 1, "decimal -3"},
        {"int(2.5)", 1, "decimal 2"},
        {"truncate(2.678, 2)", 1, "decimal 2.67"},
        {"round(2.675, 2)", 1, "decimal 2.68"},
        {"round(-2.5, 0)", 1, "decimal -3"},
        {"round(1250, -2)", 1, "decimal 1300"},
        {"round(number('2.5'), 0)", 1, "double 3"},
        {"mod(7, 3)", 1, "long 1"},
        {"mod(-7, 3)", 1, "long -1"},
        {"mod(7.5, 2)", 1, "decimal 1.5"},
        {"mod(7, 0)", 1, "null long"},
        {"mod(7.5, 0)", 1, "null decimal"},
        {"mod(getrow(), 2) = 0", 2, "boolean true"},
        {"sign(-5)", 1, "integer -1"},
        {"sign(0)", 1, "integer 0"},
        {"max(3, 5)", 1, "long 5"},
        {"min('b', 'a')", 1, "string 'a'"},
        {"sqrt(16)", 1, "double 4"},
        {"sqrt(-1)", 1, "null double"},
        {"exp(0)", 1, "double 1"},
        {"log(1)", 1, "double 0"},
        {"abs('x')", 1, "error: abs cannot take string 'x' at position 1 in \"abs('x')\""},
        {"rgb(236,242,249)", 1, "long 16380652"},
    });
}

// today() and now() answer a fixed day and time here, so the expected values don't depend on when
// the tests run.
TEST(Expression, DateFunctions)
{
    // From 1 January to 23 April 2014 is 30 + 28 + 31 + 23 = 112 days. relativetime stops at the
    // end of the day instead of wrapping, so 23:59:00 plus 120 seconds is 23:59:59. daynumber
    // counts from Sunday as 1.
    expectAll(triage(), {
        {"today()", 1, "date 2014-04-23"},
        {"now()", 1, "time 08:30:00"},
        {"year(rysj)", 1, "integer 2014"},
        {"month(rysj)", 1, "integer 4"},
        {"day(rysj)", 1, "integer 23"},
        {"year(csrq)", 1, "error: unknown column 'csrq' at position 6 in \"year(csrq)\""},
        {"hour(rysj)", 2, "integer 10"},
        {"minute(rysj)", 2, "integer 30"},
        {"second(time('08:00:07'))", 1, "integer 7"},
        {"daysafter(date('2014-04-20'), date('2014-04-23'))", 1, "long 3"},
        {"daysafter(rysj, today())", 4, "long 112"},
        {"secondsafter(time('08:00:00'), time('08:01:30'))", 1, "long 90"},
        {"relativedate(date('2014-02-27'), 2)", 1, "date 2014-03-01"},
        {"relativetime(time('23:59:00'), 120)", 1, "time 23:59:59"},
        {"dayname(date('2014-04-23'))", 1, "string 'Wednesday'"},
        {"daynumber(date('2014-04-20'))", 1, "integer 1"},
        {"year(nl)", 1, "error: year cannot take long 35 at position 1 in \"year(nl)\""},
    });
}

// Arguments far outside what the system writes answer an error or a null,
// never a text that takes all memory or a number that overflows.
TEST(Expression, HostileArgumentsAnswerAnErrorOrNull)
{
    // Each term stays under the limit for a single text, and len reduces it to a number. Nine of
    // them still build at least 9000000 characters, so it is the total for one evaluation,
    // 8388608, that stops the sum.
    const QString nines = QStringLiteral("len(fill('x', 1000000) + '')");
    // The smallest 64-bit number is written as -9223372036854775807 - 1 because its digits without
    // the sign would exceed the range. The last case spans 36524 days, or 3155673600 seconds,
    // which is more than a 32-bit long holds, hence null.
    const struct
    {
        // A QString and not a plain literal, because one case is assembled at run time by joining
        // nine copies.
        QString expression;
        const char *answer;   // the value, or how the error begins
    } cases[] = {
        {"space(9223372036854775807)", "error: space would make a text of 9223372036854775807 characters, more than "
                                       "the 1048576 an expression may make at position 1"},
        {"fill('x', 2147483647)", "error: fill would make a text of 2147483647 characters"},
        {"fill('', 2147483647)", "string ''"},
        {"len(fill('x', 1048576))", "long 1048576"},
        {"fill('x', 1048576) + 'y'", "error: joining texts would make a text of 1048577 characters"},
        {"replace(fill('x', 600000), 1, 0, fill('y', 600000))", "error: replace would make a text of 1200000 characters"},
        {QStringList(9, nines).join(QStringLiteral(" + ")), "error: the expression makes more than 8388608 characters"},
        {"replace('abcdef', 2, 9223372036854775807, 'X')", "string 'aX'"},
        {"replace('abcdef', 9223372036854775807, 1, 'X')", "string 'abcdefX'"},
        {"round(1.5, -2147483648)", "decimal 0"},
        {"round(1.5, 9223372036854775807)", "decimal 1.5"},
        {"truncate(1.5, -9223372036854775807 - 1)", "decimal 0"},
        {"round(dec('12345678901234567890123'), -20)", "decimal 12300000000000000000000"},
        {"round(dec('6000000000000000000000000000'), -28)", "null decimal"},
        {"rgb(236,242,2147483648)", "null long"},
        {"rgb(255,255,255)", "long 16777215"},
        {"relativetime(now(), 9223372036854775807)", "time 23:59:59"},
        {"relativetime(now(), -9223372036854775807 - 1)", "time 00:00:00"},
        {"relativedate(today(), 9223372036854775807)", "null date"},
        {"daysafter(date('2014-04-23'), relativedate(date('2014-04-23'), 3000000000))", "null long"},
        {"secondsafter(datetime('1900-01-01 00:00:00'), datetime('2000-01-01 00:00:00'))", "null long"},
    };
    // Compares the beginning only, since error messages go on to quote the expression, which can
    // be long. The expression is evaluated a second time only to print a failure.
    for (const auto &c : cases)
        EXPECT_TRUE(evaluate(triage(), c.expression).startsWith(QString::fromUtf8(c.answer)))
            << c.expression.toStdString() << ": " << evaluate(triage(), c.expression).toStdString();
}

// The branches are tried in the order written and the first match wins. A null value matches none
// of them and takes the else branch; without an else the answer is a null with no type.
TEST(Expression, CaseChoosesTheFirstMatchingValue)
{
    // Covers the three forms of when: a range, a comparison introduced by is, and a list. Row 2
    // with 60 passes the range and stops at is >= 60; row 1 with 35 gets as far as the list.
    const char *grades = "case(nl when 1 to 10 then 'child' when is >= 60 then 'old' when 35, 36 then 'thirties' else 'adult')";
    expectAll(triage(), {
        {grades, 4, "string 'child'"},
        {grades, 2, "string 'old'"},
        {grades, 1, "string 'thirties'"},
        {grades, 3, "string 'adult'"},
        {"case(ksmc when '外科' then 1)", 1, "null any"},
    });
}

TEST(Expression, NamesResolveToColumnsArgumentsAndNumbers)
{
    // Names match in any letter case, by short or database name. Arguments are written bare, so
    // the colon in :rq2 is refused while parsing. A missing row is reported at the name that
    // needed it, here position 1.
    expectAll(triage(), {
        {"KSMC = '内科'", 1, "boolean true"},
        {"JZ_JZYJBRDJB.KSMC = '内科'", 1, "boolean true"},
        {"#2", 4, "string '儿科'"},
        {"rysj >= RQ1 and rysj <= :rq2", 1, "error: unexpected character ':' at position 25 in \"rysj >= RQ1 and rysj <= :rq2\""},
        {"rysj >= RQ1 and rysj <= rq2", 4, "boolean false"},
        {"nosuch = 1", 1, "error: unknown column 'nosuch' at position 1 in \"nosuch = 1\""},
        {"#99", 1, "error: no column #99 at position 1 in \"#99\""},
        {"lookupdisplay(1)", 1, "error: lookupdisplay needs a column at position 15 in \"lookupdisplay(1)\""},
        {"ksmc", 5, "error: row 5 does not exist at position 1 in \"ksmc\""},
    });
    QString error;
    // #1 and jlxh are the same column written two ways, to show that it is reported once.
    const Expression e = Expression::parse(QStringLiteral("if(NL > 1, ksmc, #1) + jlxh + rq1"), error);
    EXPECT_EQ(e.names(), QStringList({"NL", "ksmc", "jlxh", "rq1"}));
    // nl is 4, ksmc 2 and jlxh 1, in the order first read. rq1 is an argument and adds no number,
    // though names() does list it.
    EXPECT_EQ(e.columns(triage()), std::vector<int>({4, 2, 1}));
}

// The condition grid's columns carry names of functions and keywords.
TEST(Expression, ColumnsMayBeNamedLikeFunctions)
{
    testing::TestContext c;
    // What follows the word decides its meaning: sign before a parenthesis is the function, while
    // sign, value, select or case standing alone is the column.
    c.columnList = {{"sign", "", rt::Type::String}, {"value", "", rt::Type::String}, {"select", "", rt::Type::String},
                    {"case", "", rt::Type::String}};
    // The cell holding "(" makes sure that a parenthesis in the data has no influence on how the
    // expression is read.
    c.rows = {{"(", "内科", "a", "b"}};
    c.codeTables[1] = {{"(", "左括号"}};
    expectAll(c, {
        {"LookUpDisplay(sign)", 1, "string '左括号'"},
        {"value + select + case", 1, "string '内科ab'"},
        {"sign(-1)", 1, "integer -1"},
    });
}

TEST(Expression, WindowFunctions)
{
    testing::TestContext c = triage();
    // Three rows to a page split the four rows into two pages, with row 4 alone on page 2.
    c.rowsPerPage = 3;
    // Differs from the rows evaluated below, so currentrow() can't be confused with getrow().
    c.current = 2;
    // Keyed by statistic and value number: crosstabsum(1) + crosstabsum(2) is 17 + 4 = 21. No
    // average is stored, so crosstabavg(1) must answer null rather than fail.
    c.crosstab[{CrosstabStatistic::Sum, 1}] = Value(qint32(17));
    c.crosstab[{CrosstabStatistic::Sum, 2}] = Value(qint32(4));
    c.crosstab[{CrosstabStatistic::Count, 1}] = Value(qint32(3));
    c.crosstab[{CrosstabStatistic::Max, 1}] = Value(qint32(9));
    // These terms are used in expressions as bare names such as sumforcategory, which match no
    // column of the fixture. The share is a fraction, so the format "0.00%" turns 0.25 into
    // 25.00%.
    c.graph = {{GraphTerm::Category, Value("内科")}, {GraphTerm::SumForCategory, Value(qint32(12))},
               {GraphTerm::SumForGraph, Value(qint32(48))}, {GraphTerm::PercentOfSeries, Value(0.25)},
               {GraphTerm::CategoryNumber, Value(qint32(1))}};
    expectAll(c, {
        {"getrow()", 3, "long 3"},
        {"currentrow()", 1, "long 2"},
        {"rowcount()", 1, "long 4"},
        {"page()", 4, "long 2"},
        {"'共有 '+pageCount()+' 页'+' 当前为第 '+page()+' 页'", 4, "string '共有 2 页 当前为第 2 页'"},
        {"If( mod(getrow(),2)=0,rgb(236,242,249),rgb(255,255,255))", 2, "long 16380652"},
        {"If( mod(getrow(),2)=0,rgb(236,242,249),rgb(255,255,255))", 3, "long 16777215"},
        {"IF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))", 1, "long 8421631"},
        {"If(rowcount()>0,0,1)", 1, "long 0"},
        {"lookupdisplay(sex)", 2, "string '女'"},
        {"LookUpDisplay(#9)", 1, "string '男'"},
        {"describe('DataWindow.Column.Count')", 1, "string '9'"},
        {"describe('nothing.here')", 1, "string '!'"},
        {"crosstabsum(1) + crosstabsum(2)", 1, "long 21"},
        {"crosstabcount(1)", 1, "long 3"},
        {"CrosstabMax(1)", 1, "long 9"},
        {"crosstabavg(1)", 1, "null any"},
        {"category+\"(\"+ sumforcategory  +\")\"", 1, "string '内科(12)'"},
        {"if ( categorynumber = 1, category+\"(\"+ sumforcategory  +\"/\" + sumforgraph + \")\" + \" ---------- \" + "
         "string(percentofseries,\"0.00%\"),\"\")", 1, "string '内科(12/48) ---------- 25.00%'"},
        {"if(1, 2, 3)", 1, "error: if needs a condition, not long 1 at position 4 in \"if(1, 2, 3)\""},
    });
}

TEST(Expression, Aggregates)
{
    testing::TestContext c = triage();
    // Groups by ksmc: rows 1 and 2 form the first group with 35 + 60 = 95. Row 3 is a group whose
    // only nl is null, and its sum is 0, not null.
    c.groupColumn = 2;
    // Page 1 holds rows 1 and 2 (95), page 2 holds rows 3 and 4, where the null is skipped and 5
    // remains.
    c.rowsPerPage = 2;
    // Nulls are left out of counts and averages, so avg(nl) is 100 / 3 and rounds to 33. sum(nl +
    // getrow()) is 36 + 62 + 9 = 107; taking getrow() from the row being evaluated, row 1, would
    // give 36 + 61 + 6 = 103.
    expectAll(c, {
        {"sum(nl for all)", 1, "longlong 100"},
        {"String(sum(nl for all ))", 1, "string '100'"},
        {"if(sum(nl for all ) > 0,String(sum(nl for all )),'')", 1, "string '100'"},
        {"sum(tw for all)", 1, "decimal 111.7"},
        {"count(jlxh for all)", 1, "long 4"},
        {"count(nl for all)", 1, "long 3"},
        {"round(avg(nl for all ),0)", 1, "decimal 33"},
        {"avg(tw for all) > 37.2", 1, "boolean true"},
        {"min(nl for all)", 1, "long 5"},
        {"max(nl)", 1, "long 60"},
        {"max(ksmc for all)", 1, "string '外科'"},
        {"min(ksmc for all)", 1, "string '儿科'"},
        {"first(jlxh for all)", 1, "string '0001'"},
        {"last(jlxh for all)", 1, "string '0004'"},
        {"count(ksmc for all distinct)", 1, "long 3"},
        {"count(jlxh for all distinct ksmc)", 1, "long 3"},
        {"sum(nl for group 1)", 2, "longlong 95"},
        {"sum(nl for group 1)", 3, "longlong 0"},
        {"count(jlxh for group 1)", 1, "long 2"},
        {"sum(nl for page)", 1, "longlong 95"},
        {"sum(nl for page)", 4, "longlong 5"},
        {"sum(nl + getrow() for all)", 1, "longlong 107"},  // getrow() inside is the covered row
        {"sum(ksmc for all)", 1, "error: sum cannot take string '内科' at position 1 in \"sum(ksmc for all)\""},
    });
    // With no rows left, sums and counts are 0 but an average has nothing to divide by and is null
    // without a type.
    c.rows.clear();
    expectAll(c, {
        {"sum(nl for all)", 0, "longlong 0"},
        {"count(nl for all)", 0, "long 0"},
        {"avg(nl for all)", 0, "null any"},
        {"if( rowcount() > 0,'@ksmc','科    室' )", 0, "string '科    室'"},
    });
}

TEST(Expression, AggregatesAreComputedOncePerDataVersion)
{
    testing::TestContext c = triage();
    QString error;
    // One Expression is kept for the whole test, because the computed total can be reused only
    // when the same object is evaluated again.
    const Expression total = Expression::parse(QStringLiteral("sum(nl for all)"), error);
    for (long row = 1; row <= c.rowCount(); ++row)
        EXPECT_EQ(total.evaluate(c, row).toLongLong(), 100);
    // Must be read before the change below, which causes further reads. Without reuse the four
    // evaluations would read 4 * 4 = 16 cells.
    EXPECT_EQ(c.reads, 4);  // one pass over the rows, not one per row
    // The column comes first, then the row: nl of row 1 goes from 35 to 36, so a total still kept
    // from before would show as 100 instead of 101.
    c.set(4, 1, Value(qint32(36)));
    EXPECT_EQ(total.evaluate(c, 1).toLongLong(), 101);
}

// Conditions the filter dialog builds for the database over the columns'
// database names are applied unchanged as filters and finds.
TEST(Expression, ConditionsWrittenForTheDatabase)
{
    // The parentheses keep the or together, so the time limit applies to both departments. Row 1
    // fails on its hour (08:00), row 4 on its department.
    const char *condition =
        "(( jz_jzyjbrdjb.ksmc like '%内科%' OR  jz_jzyjbrdjb.ksmc = '外科' ) AND "
        " jz_jzyjbrdjb.rysj >= TO_DATE('2014-04-23 09:00:00','yyyy-mm-dd hh24:mi:ss') )";
    // The quote is doubled as in SQL instead of escaped with ~, and both spellings must give the
    // same text. remark has no database name and so appears under its short one.
    const char *names = "( remark = 'It''s fine'  AND  jz_jzyjbrdjb.nl >= 30 AND  remark is not null  )";
    expectAll(triage(), {
        {condition, 1, "boolean false"},
        {condition, 2, "boolean true"},
        {condition, 3, "boolean true"},
        {condition, 4, "boolean false"},
        {names, 1, "boolean true"},
        {"( jz_jzyjbrdjb.ksmc = UPPER('内科')  )", 1, "boolean true"},
        {"Pos(Lower(remark),'it~'s') > 0", 1, "boolean true"},
        {"Pos(Lower(remark),'abc') > 0", 4, "boolean true"},
        {"Pos(remark,'abc') > 0", 4, "boolean false"},
        {"Lower(LookUpDisplay(sex))='女'", 2, "boolean true"},
        {"nl =   35", 1, "boolean true"},
    });
}

TEST(Expression, ASuccessfulEvaluationClearsTheError)
{
    const testing::TestContext c = triage();
    // Filled beforehand so that the check proves parse empties the string, rather than that nobody
    // wrote to it.
    QString error = QStringLiteral("left over");
    const Expression e = Expression::parse(QStringLiteral("nl / 2"), error);
    EXPECT_TRUE(error.isEmpty());
    error = QStringLiteral("left over");
    EXPECT_EQ(e.evaluate(c, 1, error).describe(), QStringLiteral("decimal 17.5"));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST(Expression, CopiesShareTheTreeAndBindAfresh)
{
    testing::TestContext first = triage();
    testing::TestContext second = triage();
    // Swapping the cells along with the definitions keeps the data the same under each name while
    // ksmc moves from column 2 to column 1. A stale column number then shows at once, as it reads
    // a jlxh such as 0001.
    std::swap(second.columnList[0], second.columnList[1]);
    for (auto &row : second.rows)
        std::swap(row[0], row[1]);
    QString error;
    const Expression original = Expression::parse(QStringLiteral("ksmc"), error);
    EXPECT_EQ(original.evaluate(first, 1).toString(), QStringLiteral("内科"));
    // Copied after the original has been bound to the first context, so the copy must not go on
    // using that column number for the second.
    const Expression copy = original;
    EXPECT_EQ(copy.evaluate(second, 1).toString(), QStringLiteral("内科"));
    // The original still holds column 2 from the first context; reusing it here would answer 0004.
    EXPECT_EQ(original.evaluate(second, 4).toString(), QStringLiteral("儿科"));

    // Another context made where the last one stood binds afresh.
    {
        const testing::TestContext third = first;
        EXPECT_EQ(copy.evaluate(third, 2).toString(), QStringLiteral("内科"));
    }
    {
        // The block above has ended, so this object may get the same address while ksmc sits in
        // another column. Recognising a context by its address would not be enough.
        const testing::TestContext fourth = second;
        EXPECT_EQ(copy.evaluate(fourth, 4).toString(), QStringLiteral("儿科"));
    }

    // A new definition in the same context: the names resolve again.
    std::swap(second.columnList[0], second.columnList[1]);
    for (auto &row : second.rows)
        std::swap(row[0], row[1]);
    // The context object is the same one as before and its lists were swapped directly, so this
    // number is the sole sign that names must be resolved again. Without it the old column 1 would
    // be read and give 0004.
    ++second.layout;
    EXPECT_EQ(original.evaluate(second, 4).toString(), QStringLiteral("儿科"));
}

TEST(Expression, FilterOverAYearOfRegistrationsIsFast)
{
    testing::TestContext c = triage();
    // Has to be copied before the rows are cleared, as the large set is built from it.
    const auto pattern = c.rows;
    c.rows.clear();
    // Repeats the four rows 37500 times. Only rows 1 and 2 pass the filter, which gives the 75000
    // expected below.
    for (long i = 0; i < 150000; ++i)
        c.rows.push_back(pattern[size_t(i % 4)]);
    QString error;
    const Expression filter = Expression::parse(
        QStringLiteral("jz_jzyjbrdjb.ksmc = '内科' and nl > 30 and rysj >= TO_DATE('2014-01-01','yyyy-mm-dd')"), error);
    // Stops the test here, because an invalid expression would answer null for each row and the
    // timing would measure nothing useful.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QElapsedTimer timer;
    // Started after parsing, so the time covers binding on the first row and the evaluations.
    timer.start();
    long kept = 0;
    for (long row = 1; row <= c.rowCount(); ++row)
        kept += filter.evaluate(c, row).toBool() ? 1 : 0;
    // Taken before the checks, so that their cost isn't counted.
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(kept, 75000);
    // The budget is 200 ms for the whole set; leave room for a loaded machine.
    EXPECT_LT(ms, 600) << ms << " ms";
    // Puts the measured time into the test report, where it can be followed even while the test
    // passes.
    RecordProperty("filter_ms", int(ms));
}

} // namespace
} // namespace dw
