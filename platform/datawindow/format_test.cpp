/*
 * Checks the texts that DisplayFormat gives through number(), dateTime(), text() and null(), and
 * the digits that plainNumberText() makes of a double. Number and date formats sit in tables read
 * as UTF-8, since several hold Chinese text, and a failing case prints its format. The cases share
 * no state, because a new DisplayFormat is built for each check.
 */
#include "platform/datawindow/format.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(DisplayFormat, Numbers)
{
    // Values are given as decimal text, so rounding works on the written digits: 0.12345 becomes
    // 12.345 per cent and then 12.35, and 999.995 carries into a new digit that also needs a
    // comma, 1,000.00.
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
    for (const auto &c : cases) {
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.format)).number(QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.shown))
            << c.format << " " << c.value;
    }
}

TEST(DisplayFormat, DatesAndTimes)
{
    // Hour 15 tells the 24-hour form from the 12-hour one (03 PM), and the one-digit month, day,
    // minute and second show whether a pattern pads with a zero. Month 4 and minute 7 differ, so
    // taking one for the other would show.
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
        {"[general]", "2014-04-03 15:07:09"},
        {"", "2014-04-03 15:07:09"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.format)).dateTime(date, time), QString::fromUtf8(c.shown)) << c.format;
}

TEST(DisplayFormat, TextsAndNulls)
{
    EXPECT_EQ(DisplayFormat(QStringLiteral("@@@-@@@@")).text(QStringLiteral("0571888")), QStringLiteral("057-1888"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("[general]")).text(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00;-0.00;0;无")).null(true), QStringLiteral("无"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("yyyy-mm-dd;无日期")).null(false), QStringLiteral("无日期"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00")).null(true), QString());
}

TEST(DisplayFormat, PlainNumberTextOfDoubles)
{
    EXPECT_EQ(plainNumberText(2.675), QStringLiteral("2.675"));
    // In binary the sum lies slightly above 0.3 and 17 digits would show it; 15 significant digits
    // round it away.
    EXPECT_EQ(plainNumberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(plainNumberText(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(plainNumberText(-1.5e-7), QStringLiteral("-0.00000015"));
    EXPECT_EQ(plainNumberText(42), QStringLiteral("42"));
}

} // namespace
} // namespace dw
