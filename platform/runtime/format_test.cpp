/*
 * Pins down the mask language with tables of masks, values and expected texts. The first tests
 * call number(), dateTime(), text() and null() directly, so a failure points to one reader. A
 * later one sends typed values through both formatValue() and apply(), which must agree except on
 * nulls. The last covers the static helpers that work on the mask text alone.
 */
#include "platform/runtime/format.h"
#include "platform/runtime/value.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Values are given as decimal text, so no double comes between the table and the digit rounding.
// The rows cover carries, percent, grouping, dropped signs and the choice of section.
TEST(DisplayFormat, Numbers)
{
    const struct {
        const char *format;
        const char *value;
        const char *shown;
    } cases[] = {
        {"0.00%", "0.9712", "97.12%"},
        {"0.00%", "0.12345", "12.35%"},      // half away from zero on the decimal digits
        {"0.00%", "1", "100.00%"},
        {"#,###.0", "36.5", "36.5"},
        {"#,###.0", "1234567.25", "1,234,567.3"},
        {"#,###.0", "-1", "-1.0"},
        {"#,##0.00", "0", "0.00"},
        {"#,##0.00", "-0.001", "0.00"},       // rounds to zero: no minus sign
        {"#,##0.00", "999.995", "1,000.00"},
        {"0", "2.5", "3"},
        {"0", "-2.5", "-3"},
        {"00", "7", "07"},
        {"#.##", "3", "3"},
        {"[general]", "12.50", "12.5"},
        {"", "-0.25", "-0.25"},
        {"0.00;(0.00)", "-3.5", "(3.50)"},
        {"0.00;-0.00;零", "0", "零"},
        {"[red]0.0", "1.26", "1.3"},
        {"\"￥\"#,##0.00", "1234.5", "￥1,234.50"},
        {"0.0 '℃'", "36.55", "36.6 ℃"},
        {"不详", "35", "不详"},
    };
    // The tables hold UTF-8 bytes because some masks contain Chinese text, and the mask and value
    // are printed so that a failing row can be found.
    for (const auto &c : cases) {
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.format)).number(QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.shown))
            << c.format << " " << c.value;
    }
}

// The single-digit month, day, minute and second show whether a place pads, and the hour 15 tells
// the two clocks apart.
TEST(DisplayFormat, DatesAndTimes)
{
    const QDate date(2014, 4, 3);
    const QTime time(15, 7, 9);
    const struct {
        const char *format;
        const char *shown;
    } cases[] = {
        {"yyyy-mm-dd hh:mm", "2014-04-03 15:07"},
        {"yyyy-mm-dd hh:mm:ss", "2014-04-03 15:07:09"},
        {"yyyy/mm/dd", "2014/04/03"},
        {"yyyymmdd", "20140403"},
        {"yyyy年mm月dd日", "2014年04月03日"},
        {"yy-m-d h:m", "14-4-3 15:7"},
        {"mm:ss", "07:09"},                      // m before seconds is minutes
        {"hh:mm AM/PM", "03:07 PM"},
        {"dddd, mmmm d", "Thursday, April 3"},
        {"ddd mmm", "Thu Apr"},
        {"[shortdate] [time]", "2014/4/3 15:07:09"},
        {"[longdate]", "2014年4月3日"},
        {"[date] 'at' h:mm a/p", "2014/4/3 at 3:07 p"},
        {"[general]", "2014-04-03 15:07:09"},
        {"", "2014-04-03 15:07:09"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.format)).dateTime(date, time), QString::fromUtf8(c.shown)) << c.format;
}

// The year's width is a minimum: a fifth digit is kept, and the minus stands outside the four
// places.
TEST(DisplayFormat, DatesFarFromToday)
{
    EXPECT_EQ(DisplayFormat(QStringLiteral("yyyy-mm-dd")).date(QDate(-44, 3, 15)), QStringLiteral("-0044-03-15"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("yyyy-mm-dd")).date(QDate(12345, 6, 7)), QStringLiteral("12345-06-07"));
    // Both names come out empty and the day of an invalid date is 0, so what is left is the comma,
    // the two literal spaces and "0".
    EXPECT_EQ(DisplayFormat(QStringLiteral("dddd, mmmm d")).date(QDate()), QStringLiteral(",  0")) << "no date, no names";
}

// Calls the text and null readers without a Value. The bool given to null() picks the fourth
// section for numbers and the second for other types.
TEST(DisplayFormat, TextsAndNulls)
{
    EXPECT_EQ(DisplayFormat(QStringLiteral("@@@-@@@@")).text(QStringLiteral("0571888")), QStringLiteral("057-1888"));
    // Only two '@' are places, so "05" is taken from the value and "71" is dropped; the escaped
    // '@' at the end is a literal.
    EXPECT_EQ(DisplayFormat(QStringLiteral("'No.'@@\\@")).text(QStringLiteral("0571")), QStringLiteral("No.05@"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("[general]")).text(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00;-0.00;0;无")).null(true), QStringLiteral("无"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("yyyy-mm-dd;无日期")).null(false), QStringLiteral("无日期"));
    // A format without a fourth section has no null form for numbers, and the result is empty.
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00")).null(true), QString());
}

// Covers both ways out of the function: short values come back as first written, while 1e20 and
// -1.5e-7 have their exponent turned into zeros behind or in front of the digits.
TEST(DisplayFormat, PlainNumberTextOfDoubles)
{
    EXPECT_EQ(plainNumberText(2.675), QStringLiteral("2.675"));
    EXPECT_EQ(plainNumberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(plainNumberText(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(plainNumberText(-1.5e-7), QStringLiteral("-0.00000015"));
    EXPECT_EQ(plainNumberText(42), QStringLiteral("42"));
}

// String() and the data window's display formats read one language; these are
// the masks on which two readings of it once disagreed, as they are decided.
TEST(DisplayFormat, StringAndDisplayFormatsReadMasksAlike)
{
    // The fixed time is in UTC, so the moment it names does not depend on the machine's time zone.
    const QDateTime dt(QDate(2014, 4, 3), QTime(15, 7, 9), Qt::UTC);
    const struct
    {
        Value value;
        const char *mask;
        const char *shown;
    } cases[] = {
        // Single quotes quote literal text as double quotes do, also around a ';'.
        {Value(qint32(12)), "'abc'0", "abc12"},
        {Value(qint32(-5)), "0.0 '℃'", "-5.0 ℃"},
        {Value(qint32(-5)), "0 'a;b'", "-5 a;b"},
        {Value(dt), "'Date:' yyyy", "Date: 2014"},
        {Value(dt), "hh:mm 'h' ss", "15:07 h 09"},
        // A leading colour is no part of the text.
        {Value(-1234.5), "#,##0.00;[red]-#,##0.00", "-1,234.50"},
        {Value(dt), "[red]yyyy", "2014"},
        // [general] and the date keywords.
        {Value(qint32(12)), "[general]", "12"},
        {Value(dt), "[general]", "2014-04-03 15:07:09"},
        {Value(dt), "[shortdate] [time]", "2014/4/3 15:07:09"},
        {Value(dt.date()), "[longdate]", "2014年4月3日"},
        {Value(dt.time()), "[time]", "15:07:09"},
        // A 12-hour clock.
        {Value(dt), "hh:mm AM/PM", "03:07 PM"},
        {Value(dt.time()), "h:mm a/p", "3:07 p"},
        // A date's second section is its null form, not text.
        {Value(dt), "yyyy;无", "2014"},
        // Texts through '@'.
        {Value(QStringLiteral("0571888")), "@@@-@@@@", "057-1888"},
        // Doubles beyond 15 digits still show their digits.
        {Value(1e20), "#,##0", "100,000,000,000,000,000,000"},
    };
    for (const auto &c : cases) {
        const QString mask = QString::fromUtf8(c.mask);
        // For a value that is not null both calls have to give the same text; a difference would
        // mean that formatValue() no longer goes through the same reader.
        EXPECT_EQ(formatValue(c.value, mask), QString::fromUtf8(c.shown)) << c.mask;
        EXPECT_EQ(DisplayFormat(mask).apply(c.value), QString::fromUtf8(c.shown)) << c.mask;
    }
    // A null: String() gives "", a display format its null form.
    EXPECT_EQ(formatValue(Value::null(Type::Double), QStringLiteral("0.00;-0.00;0;无")), QString());
    // The same mask and the same null as in the check above, but apply() looks up the fourth
    // section, while formatValue() returns before it reads the mask.
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00;-0.00;0;无")).apply(Value::null(Type::Double)), QStringLiteral("无"));
}

// These two helpers return mask text that is to be read again, so their results must still be
// valid masks.
TEST(DisplayFormat, SectionsAndDateKeywordsForOtherReaders)
{
    // A ';' inside quotes or behind a backslash does not split, and the quotes and the backslash
    // are still there afterwards.
    EXPECT_EQ(DisplayFormat::sections(QStringLiteral("0.00;'a;b';\\;")),
              (QStringList{QStringLiteral("0.00"), QStringLiteral("'a;b'"), QStringLiteral("\\;")}));
    // Keywords match in any case, and the blank between them is kept.
    EXPECT_EQ(DisplayFormat::withoutDateKeywords(QStringLiteral("[ShortDate] [TIME]")), QStringLiteral("yyyy/m/d hh:mm:ss"));
    EXPECT_EQ(DisplayFormat::withoutDateKeywords(QStringLiteral("[longdate]")), QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
}

} // namespace
} // namespace rt
