/*
 * Checks both directions of the value conversions on datums built by hand, without a database.
 * Tables of cases cover binding, fetches that succeed and fetches that are refused, each into a
 * runtime Value; a last test covers plain C++ variables. Every case carries a name that is printed
 * on failure, since a loop would otherwise not show which row broke. To cover a new conversion,
 * add a row to the table for its direction.
 */
#include "platform/runtime/sql/sql_testing.h"
#include "platform/runtime/sql/values.h"
#include "platform/runtime/value.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

using backend::Datum;
using rt::Type;
using rt::Value;
using rt::testing::at;

TEST(SqlValues, BindEveryRuntimeTypeAsTheServerTakesIt)
{
    // The value member is a SqlValue, so each row also exercises an implicit constructor: from
    // Value, int, Decimal, const char * or a Qt date type.
    struct Case {
        const char *what;
        rt::SqlValue value;
        Datum expected;
    };
    // The two Value decimals show the split by scale: 12 is expected as an integer, 2.675 as a
    // double. EXPECT_EQ on datums compares the kind held as well as the content, so 12.0 would not
    // pass for 12.
    const Case cases[] = {
        {"untyped null", Value(), Datum()},
        {"null string", Value::null(Type::String), Datum()},
        {"null date", Value::null(Type::Date), Datum()},
        {"boolean", Value(true), Datum(qint64(1))},
        {"integer", Value(qint16(-7)), Datum(qint64(-7))},
        {"long", Value(qint32(70000)), Datum(qint64(70000))},
        {"longlong", Value(qint64(1) << 40), Datum(qint64(1) << 40)},
        {"double", Value(2.5), Datum(2.5)},
        {"whole decimal", Value(rt::Decimal(12)), Datum(qint64(12))},
        {"decimal", Value(*rt::Decimal::fromString(u"2.675")), Datum(2.675)},
        {"string", Value(QStringLiteral("急诊")), Datum(QStringLiteral("急诊"))},
        {"date", Value(QDate(2024, 2, 29)), Datum(at(2024, 2, 29))},
        {"time", Value(QTime(8, 30, 15)), Datum(at(1900, 1, 1, 8, 30, 15))},
        {"datetime", Value(at(2024, 2, 29, 23, 59, 58)), Datum(at(2024, 2, 29, 23, 59, 58))},
        {"blob", Value(QByteArray("\0\1", 2)), Datum(QByteArray("\0\1", 2))},
        {"plain int", 42, Datum(qint64(42))},
        {"plain decimal", *rt::Decimal::fromString(u"0.25"), Datum(0.25)},
        {"plain text", "abc", Datum(QStringLiteral("abc"))},
        {"plain invalid date", QDate(), Datum()},
        {"milliseconds dropped", QDateTime(QDate(2024, 1, 1), QTime(1, 2, 3, 456), Qt::UTC),
         Datum(at(2024, 1, 1, 1, 2, 3))},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.value.isBindable()) << c.what;
        EXPECT_EQ(c.value.datum(), c.expected) << c.what;
    }
    // A live object reference stands apart from the table because the loop expects every row to be
    // bindable.
    QObject object;
    EXPECT_FALSE(rt::SqlValue(Value(&object)).isBindable());
}

TEST(SqlValues, FetchIntoARuntimeValueOfItsOwnType)
{
    // The variable's type selects the conversion; its old content, such as "old" in the first row,
    // must be gone afterwards.
    struct Case {
        const char *what;
        Value variable;
        Datum column;
        Value expected;
    };
    // The text " 17 " is trimmed, parsed as 17.0 and rounded to 17. The 2.5 and -2.5 rows pin down
    // halves going away from zero, where rounding to even would give 2 and -2.
    const Case cases[] = {
        {"null into string", Value(QStringLiteral("old")), Datum(), Value::null(Type::String)},
        {"null into untyped", Value(), Datum(), Value()},
        {"number into long", Value(qint32(0)), Datum(qint64(42)), Value(qint32(42))},
        {"fraction into long is rounded", Value(qint32(0)), Datum(2.5), Value(qint32(3))},
        {"negative fraction rounds away from zero", Value(qint32(0)), Datum(-2.5), Value(qint32(-3))},
        {"number text into long", Value(qint32(0)), Datum(QStringLiteral(" 17 ")), Value(qint32(17))},
        {"number into string", Value(QString()), Datum(qint64(5)), Value(QStringLiteral("5"))},
        {"number into decimal", Value(rt::Decimal()), Datum(2.5), Value(*rt::Decimal::fromString(u"2.5"))},
        {"date into date", Value(QDate()), Datum(at(2024, 3, 1, 10, 0, 0)), Value(QDate(2024, 3, 1))},
        {"date into time", Value(QTime()), Datum(at(2024, 3, 1, 10, 5, 0)), Value(QTime(10, 5))},
        {"date text into datetime", Value(QDateTime()), Datum(QStringLiteral("2024-03-01 10:05:09")),
         Value(at(2024, 3, 1, 10, 5, 9))},
        {"untyped takes the column's kind", Value(), Datum(at(2024, 3, 1)), Value(at(2024, 3, 1))},
        {"blob", Value(QByteArray()), Datum(QByteArray("xyz")), Value(QByteArray("xyz"))},
        {"number into boolean", Value(false), Datum(qint64(1)), Value(true)},
    };
    for (const Case &c : cases) {
        // The table is const and HostVariable needs an address to write to, so each case works on
        // a copy.
        Value v = c.variable;
        backend::Error error;
        // ASSERT ends the whole test at the first refused fetch, so later rows do not run; the
        // backend's error text is printed with the case name.
        ASSERT_TRUE(rt::HostVariable(&v).assign(c.column, error)) << c.what << ": " << error.text.toStdString();
        EXPECT_EQ(v, c.expected) << c.what << ": " << v.describe().toStdString();
    }
}

TEST(SqlValues, AFetchTheVariableCannotHoldFailsAsOracleFailsIt)
{
    struct Case {
        const char *what;
        Value variable;
        Datum column;
        int code;
    };
    // Each code comes from a different check: 40000 converts to a 64-bit integer but exceeds
    // 32767, giving 1455; "abc" is a kind that may convert but does not parse, giving 1722; a date
    // offered to a number is a kind without a conversion, giving 932.
    const Case cases[] = {
        {"text into number", Value(qint32(0)), Datum(QStringLiteral("abc")), 1722},
        {"text into decimal", Value(rt::Decimal()), Datum(QStringLiteral("abc")), 1722},
        {"too big for integer", Value(qint16(0)), Datum(qint64(40000)), 1455},
        {"date into number", Value(0.0), Datum(at(2024, 1, 1)), 932},
        {"blob into string", Value(QString()), Datum(QByteArray("x")), 932},
        {"text into date", Value(QDate()), Datum(QStringLiteral("not a date")), 1861},
        {"number into blob", Value(QByteArray()), Datum(qint64(1)), 932},
    };
    for (const Case &c : cases) {
        Value v = c.variable;
        backend::Error error;
        EXPECT_FALSE(rt::HostVariable(&v).assign(c.column, error)) << c.what;
        EXPECT_EQ(error.code, c.code) << c.what;
        // This holds because the runtime Value is assigned only after its temporary has been
        // converted.
        EXPECT_EQ(v, c.variable) << c.what << ": the variable keeps its value";
    }
}

TEST(SqlValues, PlainVariablesAreLeftEmptyByNull)
{
    // The variables start with content, so one that the fetch merely left alone would fail the
    // checks below.
    QString text = QStringLiteral("old");
    int number = 9;
    QDateTime when = at(2020, 1, 1);
    QByteArray bytes("old");
    backend::Error error;
    EXPECT_TRUE(rt::HostVariable(&text).assign(Datum(), error));
    // An int goes through the integer template, where NULL arrives as 0 from toInteger.
    EXPECT_TRUE(rt::HostVariable(&number).assign(Datum(), error));
    EXPECT_TRUE(rt::HostVariable(&when).assign(Datum(), error));
    EXPECT_TRUE(rt::HostVariable(&bytes).assign(Datum(), error));
    // isNull is stricter than isEmpty: an empty but non-null text would fail here.
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(when.isValid());
    EXPECT_TRUE(bytes.isNull());

    rt::Decimal amount(1);
    // The text reaches Decimal without a double in between, so the comparison below can be exact.
    EXPECT_TRUE(rt::HostVariable(&amount).assign(Datum(QStringLiteral("12.34")), error));
    EXPECT_EQ(amount, *rt::Decimal::fromString(u"12.34"));
    EXPECT_FALSE(rt::HostVariable(&amount).assign(Datum(QStringLiteral("x")), error));
    EXPECT_EQ(error.code, 1722);

    // 70000 passes toInteger and is stopped by the template's own range check; a bare cast to 16
    // bits would store 4464.
    qint16 small = 0;
    EXPECT_FALSE(rt::HostVariable(&small).assign(Datum(qint64(70000)), error));
    EXPECT_EQ(error.code, 1455);
}

} // namespace
