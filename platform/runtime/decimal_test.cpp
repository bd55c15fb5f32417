/*
 * Tests of the decimal type in which numbers mostly enter as text and leave as text, so that no
 * binary double can blur an expected digit. Two helpers carry most cases: one parses a literal and
 * the other prints a result that may be missing. The cases cover parsing, arithmetic at the edge
 * of 28 digits, results that do not exist, rounding, ordering and the passage from and to doubles.
 */
#include "platform/runtime/decimal.h"

#include <gtest/gtest.h>

#include <limits>

using rt::Decimal;

namespace {

// A text that fails to parse is reported with its spelling, and zero stands in so that the rest of
// the test still runs.
Decimal dec(const char *text)
{
    const auto d = Decimal::fromString(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

// A missing result becomes a text no number prints as, so a mismatch shows in the failure message.
QString str(const std::optional<Decimal> &d)
{
    return d ? d->toString() : QStringLiteral("(none)");
}

} // namespace

TEST(Decimal, ParsesAndPrintsExactly)
{
    // Printing drops trailing zeros, so "-0.50" comes back as "-0.5" and "0000.000" as "0".
    const struct { const char *in; const char *out; } cases[] = {
        {"2.675", "2.675"},
        {"  -0.50 ", "-0.5"},
        {".5", "0.5"},
        {"+12", "12"},
        {"1.5e3", "1500"},
        {"25e-3", "0.025"},
        {"0000.000", "0"},
        {"123456789012345678.123456789", "123456789012345678.123456789"},
        // 29 significant digits round half away from zero to 28.
        {"1.0000000000000000000000000005", "1.000000000000000000000000001"},
        {"-1.0000000000000000000000000005", "-1.000000000000000000000000001"},
        {"0.00000000000000000000000000004", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dec(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
}

TEST(Decimal, RefusesWhatIsNotANumber)
{
    // The last text is well formed but refused for its size: its whole part is longer than 28
    // digits.
    for (const char *text : {"", " ", "abc", "1.2.3", "12abc", "-", ".", "1e", "1 2",
                             "99999999999999999999999999999"})
        EXPECT_FALSE(Decimal::fromString(QString::fromLatin1(text)).has_value()) << text;
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ(str(Decimal::add(dec("0.1"), dec("0.2"))), "0.3");
    EXPECT_EQ(str(Decimal::subtract(dec("2.675"), dec("0.005"))), "2.67");
    EXPECT_EQ(str(Decimal::subtract(dec("1"), dec("1.25"))), "-0.25");
    EXPECT_EQ(str(Decimal::multiply(dec("2.675"), dec("100"))), "267.5");
    EXPECT_EQ(str(Decimal::multiply(dec("-1.5"), dec("1.5"))), "-2.25");
    EXPECT_EQ(str(Decimal::divide(dec("1"), dec("4"))), "0.25");
    EXPECT_EQ(str(Decimal::divide(dec("1"), dec("3"))), "0.3333333333333333333333333333");
    // The 28th digit rounds up to 7 here, while the endless threes of 1/3 round down.
    EXPECT_EQ(str(Decimal::divide(dec("2"), dec("3"))), "0.6666666666666666666666666667");
    EXPECT_EQ(str(Decimal::divide(dec("-7"), dec("2"))), "-3.5");
    EXPECT_EQ(str(Decimal::divide(dec("10"), dec("0.001"))), "10000");
    // Quotients keep 28 significant digits whatever the operands' scales.
    EXPECT_EQ(str(Decimal::divide(dec("1"), dec("0.7777777777777777777777777777"))),
              "1.285714285714285714285714286");
    // The limit of 28 places after the point bites first here: ten zeros use up places, which
    // leaves room for 18 threes.
    EXPECT_EQ(str(Decimal::divide(dec("0.0000000001"), dec("3"))), "0.0000000000333333333333333333");
    EXPECT_EQ(str(Decimal::divide(dec("123456789012345678"), dec("0.5"))), "246913578024691356");
    EXPECT_EQ(str(Decimal::divide(dec("0"), dec("7"))), "0");
    // A sum whose digits do not all fit keeps the 28 most significant.
    EXPECT_EQ(str(Decimal::add(dec("1000000000000000000000000000"), dec("0.5"))),
              "1000000000000000000000000001");
}

TEST(Decimal, OverflowAndZeroDivisorHaveNoResult)
{
    // Twenty-eight nines is the largest whole value, so adding 1 or multiplying by 10 needs a 29th
    // digit.
    const Decimal big = dec("9999999999999999999999999999");
    EXPECT_FALSE(Decimal::add(big, Decimal(1)).has_value());
    EXPECT_FALSE(Decimal::multiply(big, Decimal(10)).has_value());
    EXPECT_FALSE(Decimal::divide(Decimal(1), Decimal()).has_value());
    // Both operands are valid, but the quotient 2.5 × 10^28 has 29 whole digits.
    EXPECT_FALSE(Decimal::divide(Decimal(10), dec("0.0000000000000000000000000004")).has_value());
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(dec("2.675").rounded(2).toString(), "2.68");
    EXPECT_EQ(dec("-2.675").rounded(2).toString(), "-2.68");
    EXPECT_EQ(dec("2.674").rounded(2).toString(), "2.67");
    // Same input as the first case, but cutting gives 2.67 where rounding gives 2.68.
    EXPECT_EQ(dec("2.675").truncated(2).toString(), "2.67");
    EXPECT_EQ(dec("-2.5").toInt64(), -3);
    EXPECT_EQ(dec("2.4999").toInt64(), 2);
}

TEST(Decimal, ComparesByValue)
{
    EXPECT_EQ(dec("2.50"), dec("2.5"));
    EXPECT_LT(dec("-3"), dec("-2.9999"));
    EXPECT_GT(dec("0.0000000000000000000000000001"), Decimal());
    // Lined up at one decimal place, the right-hand value would take 29 digits; the order must
    // still come out right.
    EXPECT_LT(dec("999999999999999999999999999.9"), dec("9999999999999999999999999999"));
}

TEST(Decimal, DoubleGoesThroughItsShownForm)
{
    EXPECT_EQ(Decimal::fromDouble(2.675)->toString(), "2.675");
    // The double sum is slightly above 0.3, and the excess lies beyond the 15 digits that are
    // kept.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2)->toString(), "0.3");
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_DOUBLE_EQ(dec("2.675").toDouble(), 2.675);
}
