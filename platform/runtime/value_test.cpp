/*
 * Pins down the value semantics of the script language: what each operator yields, which operand
 * pairs are refused, and how values convert between types. The larger groups are tables of rows
 * run through one loop, and a few direct checks cover wrapping, naive datetimes and object
 * lifetime. Results are compared with Value's own ==, which demands the same type as well as the
 * same value, so a long 3 does not pass for a longlong 3. The loops also check the ok flag,
 * because a null result can be either a legitimate answer or a refusal.
 */
#include "platform/runtime/value.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rt {
// Readable failures: "long 5" instead of bytes.
void PrintTo(const Value &v, std::ostream *os) { *os << v.describe().toStdString(); }
} // namespace rt

using rt::Decimal;
using rt::Type;
using rt::Value;

namespace {

// Takes the number as text because a double literal such as 0.1 has no exact binary form. The
// parse result is dereferenced unchecked, so pass only text that is a valid decimal.
Value dec(const char *text) { return Value(*Decimal::fromString(QString::fromLatin1(text))); }
// The cast selects the qint16 constructor; a plain int would build a Long instead of an Integer.
Value i16(int v) { return Value(static_cast<qint16>(v)); }
Value i32(int v) { return Value(static_cast<qint32>(v)); }
Value i64(qint64 v) { return Value(v); }

using Binary = Value (*)(const Value &, const Value &, bool *);

// One row of an operator table, shared by the tests for accepted and for refused operands.
struct BinaryCase
{
    // Printed on failure, since all rows of a table share the same expectation lines.
    const char *name;
    // Default arguments are not part of a function pointer's type, so a call through op must
    // always pass the ok pointer.
    Binary op;
    Value a;
    Value b;
    Value expected;
};

} // namespace

TEST(Value, OperatorsFollowTheScriptLanguage)
{
    // The type of each expected value matters as much as its number. 65536 * 65536 is 2^32, whose
    // low 32 bits are 0, so the long product is 0. A null integer plus an integer is a null long,
    // because two integers add as long, and an untyped null takes its result type from the
    // operator and the other operand: decimal when divided by a long, string when joined to a
    // text.
    const BinaryCase cases[] = {
        // integer and long compute as long
        {"int+int", Value::add, i16(32767), i16(1), i32(32768)},
        {"long wraps", Value::add, i32(2147483647), i32(1), i32(-2147483647 - 1)},
        {"long*long wraps", Value::multiply, i32(65536), i32(65536), i32(0)},
        {"long+longlong", Value::add, i32(1), i64(2), i64(3)},
        {"long-decimal", Value::subtract, i32(3), dec("0.25"), dec("2.75")},
        {"decimal+double", Value::add, dec("0.5"), Value(0.25), Value(0.75)},
        // division of whole numbers is exact
        {"7/2", Value::divide, i32(7), i32(2), dec("3.5")},
        {"int/int", Value::divide, i16(1), i16(3), dec("0.3333333333333333333333333333")},
        {"double/long", Value::divide, Value(1.0), i32(4), Value(0.25)},
        {"power", Value::power, i32(2), i32(10), Value(1024.0)},
        {"decimal exact", Value::add, dec("0.1"), dec("0.2"), dec("0.3")},
        // joins
        {"text+text", Value::add, Value("急诊"), Value("科"), Value("急诊科")},
        {"blob+blob", Value::add, Value(QByteArray("ab")), Value(QByteArray("c")), Value(QByteArray("abc"))},
        // nulls propagate, typed by the result
        {"null+int", Value::add, Value::null(Type::Integer), i16(1), Value::null(Type::Long)},
        {"text+null", Value::add, Value("a"), Value(), Value::null(Type::String)},
        {"null/long", Value::divide, Value(), i32(2), Value::null(Type::Decimal)},
        {"null^2", Value::power, Value::null(Type::Double), i32(2), Value::null(Type::Double)},
        // comparisons
        {"1 = 1.0", Value::equal, i32(1), Value(1.0), Value(true)},
        {"2.50 = 2.5", Value::equal, dec("2.50"), dec("2.5"), Value(true)},
        {"int < decimal", Value::less, i16(2), dec("2.01"), Value(true)},
        {"texts exact", Value::equal, Value("a "), Value("a"), Value(false)},
        {"texts case", Value::equal, Value("A"), Value("a"), Value(false)},
        {"texts GBK order", Value::less, Value("啊"), Value("阿"), Value(true)},
        {"dates", Value::greater, Value(QDate(2014, 1, 5)), Value(QDate(2013, 12, 31)), Value(true)},
        {"times", Value::lessOrEqual, Value(QTime(8, 0)), Value(QTime(8, 0)), Value(true)},
        {"booleans", Value::notEqual, Value(true), Value(false), Value(true)},
        {"null = null", Value::equal, Value(), Value(), Value::null(Type::Boolean)},
        {"null < 1", Value::less, Value::null(Type::Long), i32(1), Value::null(Type::Boolean)},
        // three-valued logic
        {"null and false", Value::logicalAnd, Value::null(Type::Boolean), Value(false), Value(false)},
        {"null and true", Value::logicalAnd, Value::null(Type::Boolean), Value(true), Value::null(Type::Boolean)},
        {"true or null", Value::logicalOr, Value(true), Value(), Value(true)},
        {"false or null", Value::logicalOr, Value(false), Value(), Value::null(Type::Boolean)},
        {"true and true", Value::logicalAnd, Value(true), Value(true), Value(true)},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of what is expected, so an operator that never writes the flag
        // fails the row.
        bool ok = false;
        EXPECT_EQ(c.op(c.a, c.b, &ok), c.expected) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(Value, RefusesWhatTheLanguageDoesNotAllow)
{
    // Every row expects the untyped null, which differs from the null boolean of a legitimate
    // comparison with null. Hence a null date against a null text is refused for its types,
    // although both sides are null. A date and a datetime do not compare either, even when the
    // datetime is midnight of that same day.
    const BinaryCase cases[] = {
        {"text+number", Value::add, Value("1"), i32(1), Value()},
        {"text+blob", Value::add, Value("1"), Value(QByteArray("1")), Value()},
        {"boolean+boolean", Value::add, Value(true), Value(true), Value()},
        {"long/0", Value::divide, i32(1), i32(0), Value()},
        {"double/0", Value::divide, Value(1.0), Value(0.0), Value()},
        {"decimal overflow", Value::multiply, dec("9999999999999999999999999999"), i32(10), Value()},
        {"text < number", Value::less, Value("1"), i32(2), Value()},
        {"date = datetime", Value::equal, Value(QDate(2014, 1, 5)), Value(QDateTime(QDate(2014, 1, 5), QTime(0, 0))), Value()},
        {"booleans ordered", Value::less, Value(false), Value(true), Value()},
        {"null date = null text", Value::equal, Value::null(Type::Date), Value::null(Type::String), Value()},
        {"long and long", Value::logicalAnd, i32(1), i32(1), Value()},
    };
    for (const auto &c : cases) {
        // Starts true so that the refusal has to be reported explicitly.
        bool ok = true;
        EXPECT_EQ(c.op(c.a, c.b, &ok), c.expected) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(Value, NotAndNegation)
{
    EXPECT_EQ(Value::logicalNot(Value(true)), Value(false));
    EXPECT_EQ(Value::logicalNot(Value::null(Type::Boolean)), Value::null(Type::Boolean));
    // Negation keeps the Integer type, unlike the binary operators, which promote to long: +32768
    // does not fit and wraps to 32768 - 65536 = -32768.
    EXPECT_EQ(-i16(-32768), i16(-32768)); // wraps within 16 bits
    EXPECT_EQ(-dec("2.5"), dec("-2.5"));
    EXPECT_EQ(-Value::null(Type::Double), Value::null(Type::Double));
}

TEST(Value, IntegersWrapToTheirDeclaredWidth)
{
    // One past the maximum wraps to the minimum: 32768 - 65536 = -32768.
    EXPECT_EQ(Value::integer(32768), i16(-32768));
    EXPECT_EQ(Value::integer(65537), i16(1));
    // i = i + 1 on an integer at its maximum: long arithmetic, then the
    // assignment back into the integer wraps.
    EXPECT_EQ((i16(32767) + i16(1)).convert(Type::Integer), i16(-32768));
    // Only the low 32 bits survive: 4294967296 is 2^32 and drops out, leaving 5.
    EXPECT_EQ(i64(4294967296LL + 5).convert(Type::Long), i32(5));
    // The text is read as a full number first and then wrapped: 40000 - 65536 = -25536.
    EXPECT_EQ(Value("40000").toInteger(), -25536);
}

TEST(Value, ConversionsFollowTheRuntime)
{
    // Unreadable text still counts as a successful conversion: the row expects 0, 1900-01-01 or
    // 00:00 with ok true. Partly numeric text such as 12abc gives 0, not 12. Doubles turn into
    // text with 15 significant digits, so 0.1 + 0.2, stored as roughly 0.30000000000000004, reads
    // 0.3. The double 2.675 must likewise become the decimal 2.675, not the slightly smaller
    // binary value it really holds.
    const struct { const char *name; Value from; Type to; Value expected; } cases[] = {
        {"Integer('12')", Value(" 12 "), Type::Integer, i16(12)},
        {"Integer('abc')", Value("abc"), Type::Integer, i16(0)},
        {"Integer('12abc')", Value("12abc"), Type::Integer, i16(0)},
        {"Integer(2.5)", Value(2.5), Type::Integer, i16(3)},
        {"Integer(-2.5)", Value(-2.5), Type::Integer, i16(-3)},
        {"Long(dec 7/2)", dec("3.5"), Type::Long, i32(4)},
        {"Long('')", Value(""), Type::Long, i32(0)},
        {"Dec('2.675')", Value("2.675"), Type::Decimal, dec("2.675")},
        {"Dec(2.675)", Value(2.675), Type::Decimal, dec("2.675")},
        {"Double('1e3')", Value("1e3"), Type::Double, Value(1000.0)},
        {"Double('x')", Value("x"), Type::Double, Value(0.0)},
        {"String(long)", i32(-42), Type::String, Value("-42")},
        {"String(double)", Value(0.1 + 0.2), Type::String, Value("0.3")},
        {"String(double 1/3)", Value(1.0 / 3), Type::String, Value("0.333333333333333")},
        {"String(dec)", dec("2.50"), Type::String, Value("2.5")},
        {"String(date)", Value(QDate(2014, 1, 5)), Type::String, Value("2014-01-05")},
        {"String(time)", Value(QTime(7, 5, 3)), Type::String, Value("07:05:03")},
        {"String(datetime)", Value(QDateTime(QDate(2014, 1, 5), QTime(23, 59, 59))), Type::String,
         Value("2014-01-05 23:59:59")},
        {"String(true)", Value(true), Type::String, Value("true")},
        {"Date('2014-01-05')", Value("2014-01-05"), Type::Date, Value(QDate(2014, 1, 5))},
        {"Date('2014/1/5')", Value("2014/1/5"), Type::Date, Value(QDate(2014, 1, 5))},
        {"Date('20140105')", Value("20140105"), Type::Date, Value(QDate(2014, 1, 5))},
        {"Date(datetime text)", Value("2014-01-05 10:00:00"), Type::Date, Value(QDate(2014, 1, 5))},
        {"Date('2014-02-30')", Value("2014-02-30"), Type::Date, Value(QDate(1900, 1, 1))},
        {"Date('abc')", Value("abc"), Type::Date, Value(QDate(1900, 1, 1))},
        {"Date(datetime)", Value(QDateTime(QDate(2014, 1, 5), QTime(1, 2))), Type::Date, Value(QDate(2014, 1, 5))},
        {"Time('10:20')", Value("10:20"), Type::Time, Value(QTime(10, 20))},
        {"Time('10:20:30.5')", Value("10:20:30.5"), Type::Time, Value(QTime(10, 20, 30, 500))},
        {"Time('25:00')", Value("25:00"), Type::Time, Value(QTime(0, 0))},
        {"DateTime(text)", Value("2014-01-05 08:30:00"), Type::DateTime,
         Value(QDateTime(QDate(2014, 1, 5), QTime(8, 30)))},
        {"DateTime(date)", Value(QDate(2014, 1, 5)), Type::DateTime, Value(QDateTime(QDate(2014, 1, 5), QTime(0, 0)))},
        {"DateTime('x')", Value("x"), Type::DateTime, Value(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))},
        {"Blob(text)", Value("é"), Type::Blob, Value(QByteArray("\xc3\xa9"))},
        {"null text to long", Value::null(Type::String), Type::Long, Value::null(Type::Long)},
        {"untyped null to date", Value(), Type::Date, Value::null(Type::Date)},
    };
    for (const auto &c : cases) {
        bool ok = false;
        EXPECT_EQ(c.from.convert(c.to, &ok), c.expected) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(Value, ConversionsTheRuntimeDoesNotHave)
{
    // The last row is an Object value holding a null pointer, which isNull() does not report as
    // null, so it is refused instead of passing through as a typed null. Its cast is needed
    // because a bare nullptr would also match the const char * constructor.
    const struct { Value from; Type to; } cases[] = {
        {Value(QDate(2014, 1, 5)), Type::Long},
        {i32(1), Type::Boolean},
        {Value("true"), Type::Boolean},
        {i32(1), Type::Date},
        {Value(true), Type::Double},
        {Value(static_cast<QObject *>(nullptr)), Type::String},
    };
    for (const auto &c : cases) {
        bool ok = true;
        // A refusal still answers a null of the requested type, not an untyped one. The rows carry
        // no name, so the source value's description identifies a failure.
        EXPECT_EQ(c.from.convert(c.to, &ok), Value::null(c.to)) << c.from.describe().toStdString();
        EXPECT_FALSE(ok) << c.from.describe().toStdString();
    }
}

TEST(Value, SizesAreLongLongs)
{
    const QString s = QStringLiteral("abc");
    // Where qsizetype is long and qint64 is long long, this compiles only thanks to the
    // constructor taking long; without it the call would be ambiguous.
    EXPECT_EQ(Value(s.size()), i64(3));
}

TEST(Value, DateTimesAreNaive)
{
    // In zones on Central European time the clocks jump from 02:00 to 03:00 on this date, so 02:30
    // does not exist there as local time. The value must keep the reading anyway.
    const QDateTime local(QDate(2014, 3, 30), QTime(2, 30), Qt::LocalTime);
    const Value v(local);
    EXPECT_EQ(v.toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(v.toDateTime().time(), QTime(2, 30));
    EXPECT_EQ(Value::dateTime(Value(QDate(2014, 1, 5)), Value(QTime(8, 0))),
              Value(QDateTime(QDate(2014, 1, 5), QTime(8, 0), Qt::UTC)));
    // One null part makes the whole result null, but it keeps the DateTime type.
    EXPECT_EQ(Value::dateTime(Value(QDate(2014, 1, 5)), Value::null(Type::Time)), Value::null(Type::DateTime));
    // An invalid QDate becomes a typed null instead of a stored invalid date.
    EXPECT_EQ(Value(QDate()), Value::null(Type::Date));
}

TEST(Value, ObjectReferencesFollowTheObject)
{
    // Owned here so that the object can be destroyed while both values still refer to it; a Value
    // does not keep its object alive.
    auto object = std::make_unique<QObject>();
    const Value v(object.get());
    const Value same(object.get());
    EXPECT_TRUE(v.isValidObject());
    EXPECT_EQ(Value::equal(v, same), Value(true));
    // Destroying the object clears the QPointer inside each value.
    object.reset();
    EXPECT_FALSE(v.isValidObject());
    EXPECT_EQ(v.toObject(), nullptr);
    // A dead reference is not a null: the variant still holds a QPointer, merely an empty one.
    // Callers must therefore use isValidObject() before following a reference.
    EXPECT_FALSE(v.isNull());
}
