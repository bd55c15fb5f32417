/*
 * Pins down the string functions with tables of calls and expected texts, mainly at the edges:
 * positions before 1 or past the end, zero and negative lengths, and byte ranges that split a
 * two-byte character. The recognisers and conversions are checked through text, which also
 * exercises Value's parsers, and the last test does the same for the format masks.
 */
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

using namespace rt;
namespace t = rt::text;

// Covers the character-counting functions on one sample, "BABE RUTH", whose 9 characters hold B at
// 1 and 3 and the blank at 5.
TEST(Text, PositionsCountFromOneWithTheRuntimesEdgeAnswers)
{
    const QString s = QStringLiteral("BABE RUTH");
    // The name is printed when a row fails. A null QString equals an empty one, so the rows
    // expecting "" do not tell the two apart.
    const struct { const char *name; QString got; const char *expected; } cases[] = {
        {"Left 4", t::left(s, 4), "BABE"},
        {"Left 0", t::left(s, 0), ""},
        {"Left -1", t::left(s, -1), ""},
        {"Left 40", t::left(s, 40), "BABE RUTH"},
        {"Right 4", t::right(s, 4), "RUTH"},
        {"Right 0", t::right(s, 0), ""},
        {"Mid 5,5", t::mid(s, 5, 5), " RUTH"},
        {"Mid 6", t::mid(s, 6), "RUTH"},
        {"Mid 40", t::mid(s, 40, 5), ""},
        {"Mid 0", t::mid(s, 0, 3), ""},
        {"Mid len 0", t::mid(s, 2, 0), ""},
        {"Mid len -1", t::mid(s, 2, -1), ""},
        {"Replace", t::replace(s, 1, 4, u"BOB"), "BOB RUTH"},
        {"Replace past end", t::replace(s, 20, 2, u"!"), "BABE RUTH!"},
        {"Replace n past end", t::replace(s, 6, 99, u"X"), "BABE X"},
        {"Replace insert", t::replace(s, 5, 0, u","), "BABE, RUTH"},
        {"Replace start 0", t::replace(s, 0, 1, u"X"), ""},
        {"Trim", t::trim(u"  a b \t "), "a b \t"},
        {"Trim keeps tabs", t::trim(u"\ta\n"), "\ta\n"},
        {"LeftTrim", t::leftTrim(u"  a  "), "a  "},
        {"RightTrim", t::rightTrim(u"  a  "), "  a"},
        {"Trim blanks", t::trim(u"   "), ""},
        {"Upper", t::upper(u"abc急"), "ABC急"},
        {"Lower", t::lower(u"ABC"), "abc"},
        {"Space", t::space(3), "   "},
        {"Space -1", t::space(-1), ""},
        {"Fill", t::fill(u"-+", 5), "-+-+-"},
        {"Fill empty", t::fill(u"", 5), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected)) << c.name;

    EXPECT_EQ(t::pos(s, u"RU"), 6);
    // Starting at 2 passes over the B at 1 and finds the one at 3; starting at 4 passes both and
    // gives 0.
    EXPECT_EQ(t::pos(s, u"B", 2), 3);
    EXPECT_EQ(t::pos(s, u"B", 4), 0);
    EXPECT_EQ(t::pos(s, u"ru"), 0); // case counts
    EXPECT_EQ(t::pos(s, u""), 0);
    EXPECT_EQ(t::pos(s, u"B", 0), 0);
    EXPECT_EQ(t::pos(s, u"B", 99), 0);
    EXPECT_EQ(t::lastPos(s, u"B"), 3);
    // Only "BA" is searched, so the B at 3 is out of reach and the answer is the first one.
    EXPECT_EQ(t::lastPos(s, u"B", 2), 1);
    EXPECT_EQ(t::lastPos(s, u"Z"), 0);
    EXPECT_EQ(t::len(u"急诊ab"), 4);
}

TEST(Text, GbkBytePositionsNeverCutACharacter)
{
    // Byte positions from 1: a is 1, b is 2, 急 is 3 and 4, 诊 is 5 and 6, c is 7. The expected
    // values below follow from this layout.
    const QString s = QStringLiteral("ab急诊c"); // bytes: a b 急急 诊诊 c
    EXPECT_EQ(t::lenA(s), 7);
    EXPECT_EQ(t::lenA(u"€"), 1); // not in GBK: its one '?'
    // Rows such as LeftA 3, RightA 2 and MidA 3,3 end or begin halfway through a character and
    // expect fewer bytes than they ask for.
    const struct { const char *name; QString got; const char *expected; } cases[] = {
        {"LeftA 3", t::leftA(s, 3), "ab"},
        {"LeftA 4", t::leftA(s, 4), "ab急"},
        {"LeftA 0", t::leftA(s, 0), ""},
        {"LeftA 99", t::leftA(s, 99), "ab急诊c"},
        {"RightA 2", t::rightA(s, 2), "c"},
        {"RightA 3", t::rightA(s, 3), "诊c"},
        {"MidA 3,2", t::midA(s, 3, 2), "急"},
        {"MidA 3,3", t::midA(s, 3, 3), "急"},
        {"MidA 4,4", t::midA(s, 4, 4), "诊c"}, // starts inside 急: that one stays out
        {"MidA 5", t::midA(s, 5), "诊c"},
        {"MidA 0", t::midA(s, 0, 2), ""},
        {"MidA 8", t::midA(s, 8, 2), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(t::posA(s, u"诊"), 5);
    EXPECT_EQ(t::posA(s, u"c"), 7);
    // Byte 4 is the second half of 急, so a search from there no longer finds it, while 诊 at 5 is
    // still ahead.
    EXPECT_EQ(t::posA(s, u"急", 4), 0);
    EXPECT_EQ(t::posA(s, u"诊", 4), 5);
    EXPECT_EQ(t::posA(s, u"x"), 0);
}

TEST(Text, RecognisesNumbersDatesAndTimes)
{
    // Blanks around the number, an exponent and a missing leading zero are all accepted.
    for (const char *yes : {"12", " -3.5 ", "1e3", ".5", "0"})
        EXPECT_TRUE(t::isNumber(QString::fromUtf8(yes))) << yes;
    // Trailing letters refuse the whole text; the digits before them are not taken on their own.
    for (const char *no : {"", "abc", "12abc", "1.2.3", "-"})
        EXPECT_FALSE(t::isNumber(QString::fromUtf8(no))) << no;
    // A date may carry a time after a blank, and month and day may have one digit when separators
    // are used.
    for (const char *yes : {"2014-01-05", "2014/1/5", "2014.01.05", "20140105", "2014-01-05 10:20:30"})
        EXPECT_TRUE(t::isDate(QString::fromUtf8(yes))) << yes;
    // "2014-02-30" is well formed but not in the calendar, "14-01-05" lacks a four-digit year, and
    // "2014-01-05 25:00" fails on its time alone.
    for (const char *no : {"", "2014-02-30", "2014-13-01", "14-01-05", "2014-01-05 25:00", "abc"})
        EXPECT_FALSE(t::isDate(QString::fromUtf8(no))) << no;
    for (const char *yes : {"10:20", "10:20:30", "23:59:59.999999"})
        EXPECT_TRUE(t::isTime(QString::fromUtf8(yes))) << yes;
    // "10" has no colon and so is no time, though it is a number.
    for (const char *no : {"", "24:00", "10", "10:60", "a:b"})
        EXPECT_FALSE(t::isTime(QString::fromUtf8(no))) << no;
    // Texts that are not of the wanted kind convert to the fallback value without an error: 0 for
    // "x", 1900-01-01 for "bad".
    EXPECT_EQ(t::integer(u"12"), 12);
    EXPECT_EQ(t::longValue(u"x"), 0);
    EXPECT_EQ(t::dec(u"2.675").toString(), QStringLiteral("2.675"));
    EXPECT_EQ(t::date(u"bad"), QDate(1900, 1, 1));
}

TEST(Text, MatchUsesTheRuntimesPatterns)
{
    // Covers an anchored pattern that fits, one that does not, an escaped dot found in the middle
    // of a text, and an unclosed bracket, which is invalid and must give false.
    EXPECT_TRUE(t::match(QStringLiteral("ABC123"), QStringLiteral("^[A-Z]+[0-9]+$")));
    EXPECT_FALSE(t::match(QStringLiteral("abc"), QStringLiteral("^[0-9]+$")));
    EXPECT_TRUE(t::match(QStringLiteral("a.b"), QStringLiteral("\\.")));
    EXPECT_FALSE(t::match(QStringLiteral("a"), QStringLiteral("[")));
}

TEST(Text, StringWithAFormat)
{
    // Month 1, day 5, hour 8, minute 7 and second 6 all differ, so a mask that mixes up month and
    // minute, both written mm, shows in the result.
    const QDateTime dt(QDate(2014, 1, 5), QTime(8, 7, 6, 500), Qt::UTC);
    // The double nearest 2.675 lies just below it, yet 2.68 is expected, so rounding has to follow
    // the decimal digits. Likewise -0.001 must lose its minus sign once rounded to 0.00, and 1e40
    // must print plain digits without an exponent. A null gives an empty text, and a string passes
    // through a number mask unchanged.
    const struct { Value value; const char *format; const char *expected; } cases[] = {
        {Value(dt), "yyyy-mm-dd hh:mm:ss", "2014-01-05 08:07:06"},
        {Value(dt), "yyyy-mm-dd hh:mm", "2014-01-05 08:07"},
        {Value(dt), "yyyy/mm/dd", "2014/01/05"},
        {Value(dt), "yyyymmdd", "20140105"},
        {Value(dt), "yy-m-d h:m", "14-1-5 8:7"},
        {Value(dt), "hh:mm:ss.fff", "08:07:06.500"},
        {Value(dt), "yyyy年mm月dd日", "2014年01月05日"},
        {Value(dt), "mmm dd, yyyy dddd", "Jan 05, 2014 Sunday"},
        {Value(dt), "\"mm\" mm", "mm 01"},
        {Value(QDate(2014, 1, 5)), "yyyy-mm-dd hh:mm", "2014-01-05 00:00"},
        {Value(QTime(23, 59, 59)), "hh:mm:ss", "23:59:59"},
        {Value(static_cast<qint32>(1234567)), "#,##0.00", "1,234,567.00"},
        {Value(2.675), "0.00", "2.68"},
        {Value(-2.675), "0.00", "-2.68"},
        {Value(static_cast<qint32>(5)), "00", "05"},
        {Value(0.5), "#.00", ".50"},
        {Value(0.5), "0.##", "0.5"},
        {Value(3.0), "0.##", "3"},
        {Value(0.1234), "0.00%", "12.34%"},
        {Value(-5.0), "0.0;(0.0)", "(5.0)"},
        {Value(0.0), "0.0;(0.0);\"零\"", "零"},
        {Value(-0.001), "0.00", "0.00"},
        {Value(static_cast<qint32>(12)), "", "12"},
        {Value::null(Type::Double), "0.00", ""},
        {Value("abc"), "0.00", "abc"},
        {Value(1e40), "0.00", "10000000000000000000000000000000000000000.00"},
    };
    // The failure message names the value with its type, since several rows share a mask.
    for (const auto &c : cases)
        EXPECT_EQ(t::string(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.describe().toStdString() << " / " << c.format;
}
