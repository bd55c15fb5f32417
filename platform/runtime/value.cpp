/*
 * Implements a script value as a type plus a variant of data, where unset data means null, so a
 * null still knows its type. The to... methods read whatever alternative is stored and fall back
 * to a default, while convert first asks canConvert whether the two types go together. Operators
 * refuse unsuitable types, settle nulls, and then compute in the wider operand's type. A refusal
 * sets ok to false and returns an untyped null, so callers that must tell it from a real null need
 * the flag.
 */
#include "platform/runtime/value.h"

#include "platform/base/gbk.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

const QDate kNullDate(1900, 1, 1);

void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

// Numbers by width, the order in which the script language promotes them.
int numericRank(Type t)
{
    // Rank 0 marks a type that is no number. arithmeticType takes the larger rank of two operands
    // and typeOfRank turns it back into a type, so the three have to agree.
    switch (t) {
    case Type::Integer: return 1;
    case Type::Long: return 2;
    case Type::LongLong: return 3;
    case Type::Decimal: return 4;
    case Type::Double: return 5;
    default: return 0;
    }
}

bool isNumeric(Type t) { return numericRank(t) > 0; }

// Integers wrap to their declared width as an assignment does (modular since C++20).
qint16 wrap16(qint64 v) { return static_cast<qint16>(static_cast<quint16>(v)); }
// Keeps the low 32 bits: 2147483648 becomes -2147483648.
qint32 wrap32(qint64 v) { return static_cast<qint32>(static_cast<quint32>(v)); }

// A fraction becomes a whole number rounded half away from zero; a double too
// large for 64 bits has no whole value and converts to 0.
qint64 roundToInt64(double d)
{
    // The limit lies a little below 2^63, about 9.22e18, so llround gets only numbers that fit.
    // NaN and the infinities also end here.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        return 0;
    return std::llround(d);
}

QString formatDouble(double d)
{
    if (d == 0)
        return QStringLiteral("0"); // no "-0"
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3; very large numbers
    // get an exponent, as in 1e+20.
    return QString::number(d, 'g', 15);
}

bool allDigits(QStringView s)
{
    // Empty is refused so that a missing field, as in "10:" or "2014--05", does not read as 0.
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        // Only the digits 0 to 9 of ASCII pass, not those of other scripts.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString typeName(Type type)
{
    switch (type) {
    case Type::Any: return QStringLiteral("any");
    case Type::Boolean: return QStringLiteral("boolean");
    case Type::Integer: return QStringLiteral("integer");
    case Type::Long: return QStringLiteral("long");
    case Type::LongLong: return QStringLiteral("longlong");
    case Type::Double: return QStringLiteral("double");
    case Type::Decimal: return QStringLiteral("decimal");
    case Type::String: return QStringLiteral("string");
    case Type::Date: return QStringLiteral("date");
    case Type::Time: return QStringLiteral("time");
    case Type::DateTime: return QStringLiteral("datetime");
    case Type::Blob: return QStringLiteral("blob");
    case Type::Object: return QStringLiteral("object");
    }
    return QString();
}

Value Value::null(Type type)
{
    // Only the type is set; the data stays as the default constructor leaves it, and that is what
    // makes the value null.
    Value v;
    v.m_type = type;
    return v;
}

Value::Value(QDate v) : m_type(Type::Date)
{
    // An invalid date leaves the data unset, so it becomes a null of type Date; times and
    // datetimes do the same.
    if (v.isValid())
        m_data = v;
}

Value::Value(QTime v) : m_type(Type::Time)
{
    if (v.isValid())
        m_data = v;
}

Value::Value(const QDateTime &v) : m_type(Type::DateTime)
{
    // Keeps the clock reading and only relabels it as UTC, so 08:07 local stays 08:07. Comparing
    // and reading parts then never depend on a time zone or daylight saving.
    if (v.isValid())
        m_data = QDateTime(v.date(), v.time(), Qt::UTC);
}

Value Value::integer(qint64 v)
{
    // Takes 64 bits so that a wider result can be passed in; 40000 is stored as -25536.
    return Value(wrap16(v));
}

Value Value::dateTime(const Value &date, const Value &time)
{
    if (date.isNull() || time.isNull())
        return null(Type::DateTime);
    return Value(QDateTime(date.toDate(), time.toTime(), Qt::UTC));
}

bool Value::isNumber() const
{
    return isNumeric(m_type);
}

bool Value::isValidObject() const
{
    // The QPointer turns null when its object is deleted, so a value can be non-null and still not
    // valid here.
    return m_type == Type::Object && !isNull() && std::get<QPointer<QObject>>(m_data) != nullptr;
}

// --- conversions -----------------------------------------------------------

bool Value::toBool() const
{
    // Does not convert: numbers and texts give false, just as a null does.
    if (const bool *b = std::get_if<bool>(&m_data))
        return *b;
    return false;
}

qint64 Value::toLongLong() const
{
    switch (m_data.index()) {
    case 2: return std::get<qint16>(m_data);
    case 3: return std::get<qint32>(m_data);
    case 4: return std::get<qint64>(m_data);
    case 5: return roundToInt64(std::get<double>(m_data));
    case 6: return std::get<Decimal>(m_data).toInt64().value_or(0);
    case 7: {
        // Read as a decimal and not as a double, so long whole numbers keep all their digits. A
        // text that is no number, or does not fit 64 bits, gives 0.
        const auto n = parseNumber(std::get<QString>(m_data));
        return n ? n->toInt64().value_or(0) : 0;
    }
    default: return 0;
    }
}

qint16 Value::toInteger() const
{
    // Narrows only after the full 64-bit conversion, so a long of 65537 gives 1.
    return wrap16(toLongLong());
}

qint32 Value::toLong() const
{
    return wrap32(toLongLong());
}

double Value::toDouble() const
{
    switch (m_data.index()) {
    case 2: return std::get<qint16>(m_data);
    case 3: return std::get<qint32>(m_data);
    // Beyond 2^53 a double cannot hold every whole number, so large values may be rounded.
    case 4: return static_cast<double>(std::get<qint64>(m_data));
    case 5: return std::get<double>(m_data);
    case 6: return std::get<Decimal>(m_data).toDouble();
    // Goes through parseDouble so that a text beyond a decimal's range still gives its number.
    case 7: return parseDouble(std::get<QString>(m_data)).value_or(0.0);
    default: return 0.0;
    }
}

Decimal Value::toDecimal() const
{
    switch (m_data.index()) {
    case 2: case 3: case 4: return Decimal(toLongLong());
    case 5: return Decimal::fromDouble(std::get<double>(m_data)).value_or(Decimal());
    case 6: return std::get<Decimal>(m_data);
    case 7: return parseNumber(std::get<QString>(m_data)).value_or(Decimal());
    default: return Decimal();
    }
}

QString Value::toString() const
{
    switch (m_data.index()) {
    case 1: return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    case 2: case 3: case 4: return QString::number(toLongLong());
    case 5: return formatDouble(std::get<double>(m_data));
    case 6: return std::get<Decimal>(m_data).toString();
    case 7: return std::get<QString>(m_data);
    case 8: return std::get<QDate>(m_data).toString(QStringLiteral("yyyy-MM-dd"));
    case 9: return std::get<QTime>(m_data).toString(QStringLiteral("HH:mm:ss"));
    // Milliseconds are dropped, so a datetime turned into text and back can lose its fraction of a
    // second.
    case 10: return std::get<QDateTime>(m_data).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Blobs read as UTF-8 to match toBlob, which writes texts as UTF-8.
    case 11: return QString::fromUtf8(std::get<QByteArray>(m_data));
    default: return QString();
    }
}

QDate Value::toDate() const
{
    // Tried in order: a stored date, the date part of a datetime, a text that parses. Anything
    // else, null included, gives 1900-01-01.
    if (const QDate *d = std::get_if<QDate>(&m_data))
        return *d;
    if (const QDateTime *dt = std::get_if<QDateTime>(&m_data))
        return dt->date();
    if (const QString *s = std::get_if<QString>(&m_data))
        return parseDate(*s).value_or(kNullDate);
    return kNullDate;
}

QTime Value::toTime() const
{
    if (const QTime *t = std::get_if<QTime>(&m_data))
        return *t;
    if (const QDateTime *dt = std::get_if<QDateTime>(&m_data))
        return dt->time();
    if (const QString *s = std::get_if<QString>(&m_data))
        return parseTime(*s).value_or(QTime(0, 0));
    return QTime(0, 0);
}

QDateTime Value::toDateTime() const
{
    if (const QDateTime *dt = std::get_if<QDateTime>(&m_data))
        return *dt;
    // A date alone starts at midnight. A time alone is not looked at and ends at the fallback of
    // 1900-01-01 00:00:00.
    if (const QDate *d = std::get_if<QDate>(&m_data))
        return QDateTime(*d, QTime(0, 0), Qt::UTC);
    if (const QString *s = std::get_if<QString>(&m_data)) {
        if (const auto dt = parseDateTime(*s))
            return *dt;
    }
    return QDateTime(kNullDate, QTime(0, 0), Qt::UTC);
}

QByteArray Value::toBlob() const
{
    if (const QByteArray *b = std::get_if<QByteArray>(&m_data))
        return *b;
    if (const QString *s = std::get_if<QString>(&m_data))
        return s->toUtf8();
    return QByteArray();
}

QObject *Value::toObject() const
{
    // Gives nullptr both for a null value and for one whose object has been deleted.
    if (const auto *p = std::get_if<QPointer<QObject>>(&m_data))
        return p->data();
    return nullptr;
}

namespace {

// Which conversions the runtime has: from `from` to `to`.
bool canConvert(Type from, Type to)
{
    // An untyped value may turn into any type and any type into an untyped one; the switch below
    // decides only between two different real types.
    if (from == Type::Any || to == Type::Any || from == to)
        return true;
    switch (to) {
    case Type::Boolean:
    case Type::Object:
        return false;
    case Type::Integer:
    case Type::Long:
    case Type::LongLong:
    case Type::Double:
    case Type::Decimal:
        // Boolean is not numeric, so true does not convert to 1.
        return isNumeric(from) || from == Type::String;
    case Type::String:
        return from != Type::Object;
    case Type::Date:
    case Type::Time:
        // A datetime can be split into its date or time, but a date never converts to a time or
        // the other way round.
        return from == Type::String || from == Type::DateTime;
    case Type::DateTime:
        return from == Type::String || from == Type::Date;
    case Type::Blob:
        return from == Type::String;
    default:
        return false;
    }
}

} // namespace

Value Value::convert(Type to, bool *ok) const
{
    const bool possible = canConvert(m_type, to);
    // The flag reports only whether the two types convert. A text "abc" to long still gives ok and
    // the value 0.
    setOk(ok, possible);
    if (!possible)
        return null(to);
    if (to == Type::Any || to == m_type)
        return *this;
    // Has to come before the switch, where a null text would otherwise become a real 0 or
    // 1900-01-01.
    if (isNull())
        return null(to);
    switch (to) {
    case Type::Integer: return Value(toInteger());
    case Type::Long: return Value(toLong());
    case Type::LongLong: return Value(toLongLong());
    case Type::Double: return Value(toDouble());
    case Type::Decimal: return Value(toDecimal());
    case Type::String: return Value(toString());
    case Type::Date: return Value(toDate());
    case Type::Time: return Value(toTime());
    case Type::DateTime: return Value(toDateTime());
    case Type::Blob: return Value(toBlob());
    default: return null(to);
    }
}

// --- parsing ---------------------------------------------------------------

std::optional<Decimal> Value::parseNumber(QStringView text)
{
    return Decimal::fromString(text);
}

std::optional<double> Value::parseDouble(QStringView text)
{
    // Through the decimal parser so that both accept exactly the same texts;
    // digits beyond a decimal's range still make a double.
    if (!Decimal::fromString(text)) {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return d;
    }
    return text.trimmed().toDouble();
}

std::optional<QDate> Value::parseDate(QStringView text)
{
    text = text.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0) {
        // The time behind the blank must be valid but is then dropped: "2014-01-05 10:20" gives
        // the date, "2014-01-05 25:00" nothing.
        if (!parseTime(text.mid(blank + 1)))
            return std::nullopt;
        text = text.left(blank);
    }
    int y = 0, m = 0, d = 0;
    // The form without separators: "20140105" is cut into 2014, 01 and 05.
    if (text.size() == 8 && allDigits(text)) {
        y = text.left(4).toInt();
        m = text.mid(4, 2).toInt();
        d = text.mid(6, 2).toInt();
    } else {
        QChar sep;
        // The first separator found is the one used for splitting, so a mixed "2014-01/05" falls
        // into two parts and is refused.
        for (QChar c : text) {
            if (c == u'-' || c == u'/' || c == u'.') {
                sep = c;
                break;
            }
        }
        if (sep.isNull())
            return std::nullopt;
        const auto parts = text.split(sep);
        // The year needs four digits, so no century is ever assumed; month and day may have one or
        // two.
        if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2
            || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
            return std::nullopt;
        y = parts[0].toInt();
        m = parts[1].toInt();
        d = parts[2].toInt();
    }
    const QDate date(y, m, d);
    // Catches days that are not in the calendar, such as 2014-02-30.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> Value::parseTime(QStringView text)
{
    text = text.trimmed();
    int micro = 0;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        const QStringView fraction = text.mid(point + 1);
        if (fraction.size() > 6 || !allDigits(fraction))
            return std::nullopt;
        // Scales the fraction to microseconds by its number of digits: ".5" is 5 times 10^5, or
        // 500000, and ".000005" is 5.
        micro = fraction.toInt() * static_cast<int>(std::pow(10, 6 - fraction.size()));
        text = text.left(point);
    }
    const auto parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Seconds keep their 0 when only hours and minutes are given.
    int fields[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].size() > 2 || !allDigits(parts[i]))
            return std::nullopt;
        fields[i] = parts[i].toInt();
    }
    // A fraction belongs to seconds, so "10:20.5" is refused.
    if (point >= 0 && parts.size() != 3)
        return std::nullopt;
    // QTime holds milliseconds, so further digits are cut and not rounded: 23:59:59.999999 stays
    // at 999 ms and cannot spill into the next day.
    const QTime time(fields[0], fields[1], fields[2], micro / 1000);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> Value::parseDateTime(QStringView text)
{
    text = text.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    // Only the part before the blank goes to parseDate, since that would check a time but not hand
    // it back.
    const auto date = parseDate(blank >= 0 ? text.left(blank) : text);
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (blank >= 0) {
        // parseTime trims its text, so several blanks between date and time do no harm.
        const auto t = parseTime(text.mid(blank + 1));
        if (!t)
            return std::nullopt;
        time = *t;
    }
    return QDateTime(*date, time, Qt::UTC);
}

// --- operators -------------------------------------------------------------

namespace {

enum class Arith { Add, Subtract, Multiply, Divide };

Type typeOfRank(int rank)
{
    switch (rank) {
    case 3: return Type::LongLong;
    case 4: return Type::Decimal;
    case 5: return Type::Double;
    default: return Type::Long;
    }
}

// Integer and long compute as long; an untyped null counts as the narrowest.
Type arithmeticType(Type a, Type b, Arith op)
{
    // The 1 stands in when both operands have no rank. Integer with longlong gives rank 3 and so
    // longlong; two integers give rank 1, which typeOfRank makes a long.
    const int rank = std::max({numericRank(a), numericRank(b), 1});
    // 7 / 2 gives the decimal 3.5, and even 6 / 2 has type decimal.
    if (op == Arith::Divide && rank <= 3)
        return Type::Decimal; // whole numbers divide exactly
    return typeOfRank(rank);
}

// Type Any passes every test, which lets an untyped null stand beside an operand of any kind.
bool takes(Type t, bool (*accepts)(Type)) { return t == Type::Any || accepts(t); }
bool isStringType(Type t) { return t == Type::String; }
bool isBlobType(Type t) { return t == Type::Blob; }
bool isBooleanType(Type t) { return t == Type::Boolean; }

Value refuse(bool *ok)
{
    setOk(ok, false);
    return Value();
}

// Texts join texts, blobs join blobs; nullopt when + is not a join here.
std::optional<Value> join(const Value &a, const Value &b)
{
    // Tries texts first, then blobs. Two untyped operands match neither and are left to
    // arithmetic, and a text with a number is no join either, so "a" + 1 ends up refused.
    for (auto accepts : {isStringType, isBlobType}) {
        if (!takes(a.type(), accepts) || !takes(b.type(), accepts)
            || (a.type() == Type::Any && b.type() == Type::Any))
            continue;
        // The typed operand decides, so a text joined with an untyped null gives a null string.
        const Type type = a.type() == Type::Any ? b.type() : a.type();
        if (a.isNull() || b.isNull())
            return Value::null(type);
        if (type == Type::String)
            return Value(a.toString() + b.toString());
        return Value(a.toBlob() + b.toBlob());
    }
    return std::nullopt;
}

// Computes unsigned because overflow of signed integers is undefined in C++; the cast back gives
// the wrapped result.
qint64 wrapAdd64(qint64 x, qint64 y) { return static_cast<qint64>(static_cast<quint64>(x) + static_cast<quint64>(y)); }
qint64 wrapSub64(qint64 x, qint64 y) { return static_cast<qint64>(static_cast<quint64>(x) - static_cast<quint64>(y)); }
qint64 wrapMul64(qint64 x, qint64 y) { return static_cast<qint64>(static_cast<quint64>(x) * static_cast<quint64>(y)); }

Value wholeArithmetic(qint64 x, qint64 y, Arith op, Type type)
{
    qint64 r = 0;
    switch (op) {
    case Arith::Add: r = wrapAdd64(x, y); break;
    case Arith::Subtract: r = wrapSub64(x, y); break;
    // Stands for Multiply alone: arithmeticType sends division of whole numbers to decimals, so
    // Divide does not get here.
    default: r = wrapMul64(x, y); break;
    }
    // Wraps a second time to 32 bits, so the long 2147483647 plus 1 gives -2147483648, while
    // longlong operands give 2147483648.
    if (type == Type::Long)
        return Value(wrap32(r));
    return Value(r);
}

Value decimalArithmetic(const Decimal &x, const Decimal &y, Arith op, bool *ok)
{
    std::optional<Decimal> r;
    switch (op) {
    case Arith::Add: r = Decimal::add(x, y); break;
    case Arith::Subtract: r = Decimal::subtract(x, y); break;
    case Arith::Multiply: r = Decimal::multiply(x, y); break;
    case Arith::Divide: r = Decimal::divide(x, y); break;
    }
    // Decimal reports an operation without a result by an empty optional, which becomes a refusal
    // here.
    if (!r)
        return refuse(ok);
    return Value(*r);
}

Value doubleArithmetic(double x, double y, Arith op, bool *ok)
{
    switch (op) {
    case Arith::Add: return Value(x + y);
    case Arith::Subtract: return Value(x - y);
    case Arith::Multiply: return Value(x * y);
    case Arith::Divide:
        // Tested beforehand because a double division would give infinity or NaN and not fail;
        // -0.0 is caught as well.
        if (y == 0)
            return refuse(ok);
        return Value(x / y);
    }
    return refuse(ok);
}

Value arithmetic(const Value &a, const Value &b, Arith op, bool *ok)
{
    // Set to true first; every refusal further down overwrites it.
    setOk(ok, true);
    if (op == Arith::Add) {
        // Joining comes before the check for numbers, which would refuse texts and blobs.
        if (auto joined = join(a, b))
            return *joined;
    }
    if (!takes(a.type(), isNumeric) || !takes(b.type(), isNumeric))
        return refuse(ok);
    if (a.type() == Type::Any && b.type() == Type::Any)
        return Value();
    const Type type = arithmeticType(a.type(), b.type(), op);
    // Nulls are settled before computing, so a null divided by zero is a null of the result type
    // and not a refusal.
    if (a.isNull() || b.isNull())
        return Value::null(type);
    switch (type) {
    case Type::Long:
    case Type::LongLong:
        return wholeArithmetic(a.toLongLong(), b.toLongLong(), op, type);
    case Type::Decimal:
        return decimalArithmetic(a.toDecimal(), b.toDecimal(), op, ok);
    default:
        return doubleArithmetic(a.toDouble(), b.toDouble(), op, ok);
    }
}

// The order of two values as the script compares them; nullopt when the two
// types do not compare (with `ordered`, when they have no order).
std::optional<int> order(const Value &a, const Value &b, bool ordered)
{
    const Type ta = a.type();
    const Type tb = b.type();
    if (isNumeric(ta) && isNumeric(tb)) {
        // The wider type decides how both are compared: double before decimal before 64-bit whole
        // numbers. An integer 2 and a decimal 2.5 therefore compare as decimals, with no fraction
        // lost.
        if (ta == Type::Double || tb == Type::Double) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (ta == Type::Decimal || tb == Type::Decimal)
            return Decimal::compare(a.toDecimal(), b.toDecimal());
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta != tb)
        return std::nullopt;
    switch (ta) {
    case Type::String: {
        const QString x = a.toString(), y = b.toString();
        // Identical texts are settled first, so a result of 0 means the same characters and not
        // merely the same GBK bytes.
        if (x == y)
            return 0;
        const int c = gbk::compare(x, y);
        return c != 0 ? c : (x < y ? -1 : 1); // two texts GBK cannot tell apart still differ
    }
    case Type::Date: return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    case Type::Time: return a.toTime() < b.toTime() ? -1 : (a.toTime() > b.toTime() ? 1 : 0);
    case Type::DateTime:
        return a.toDateTime() < b.toDateTime() ? -1 : (a.toDateTime() > b.toDateTime() ? 1 : 0);
    case Type::Boolean:
        if (ordered)
            return std::nullopt;
        // The 1 only means different, not greater, which is why these types are turned away when
        // an order is asked for.
        return a.toBool() == b.toBool() ? 0 : 1;
    case Type::Blob:
        if (ordered)
            return std::nullopt;
        return a.toBlob() == b.toBlob() ? 0 : 1;
    case Type::Object:
        if (ordered)
            return std::nullopt;
        // Compares identity: two values are equal when they point to the same object, whatever the
        // objects contain.
        return a.toObject() == b.toObject() ? 0 : 1;
    default:
        return std::nullopt;
    }
}

// Turns the sign from order into a boolean through test, which should look only at whether the
// number is below, at or above 0.
template<typename Test>
Value comparison(const Value &a, const Value &b, bool ordered, bool *ok, Test test)
{
    setOk(ok, true);
    if (a.isNull() || b.isNull()) {
        // A null compares with anything its type could compare with.
        const bool typed = a.type() != Type::Any && b.type() != Type::Any;
        // Two typed operands that could not be compared are refused even if one is null: a null
        // long against a string fails, a null integer against a double gives null.
        if (typed && !(isNumeric(a.type()) && isNumeric(b.type())) && a.type() != b.type())
            return refuse(ok);
        // The answer is null and neither true nor false, so a null does not even equal another
        // null.
        return Value::null(Type::Boolean);
    }
    const auto c = order(a, b, ordered);
    if (!c)
        return refuse(ok);
    return Value(test(*c));
}

// A boolean operand: true, false, or nullopt for null; refused for others.
bool booleanOperand(const Value &v, std::optional<bool> &out)
{
    if (!takes(v.type(), isBooleanType))
        return false;
    out = v.isNull() ? std::nullopt : std::optional<bool>(v.toBool());
    return true;
}

} // namespace

Value Value::add(const Value &a, const Value &b, bool *ok) { return arithmetic(a, b, Arith::Add, ok); }
Value Value::subtract(const Value &a, const Value &b, bool *ok) { return arithmetic(a, b, Arith::Subtract, ok); }
Value Value::multiply(const Value &a, const Value &b, bool *ok) { return arithmetic(a, b, Arith::Multiply, ok); }
Value Value::divide(const Value &a, const Value &b, bool *ok) { return arithmetic(a, b, Arith::Divide, ok); }

Value Value::power(const Value &a, const Value &b, bool *ok)
{
    setOk(ok, true);
    if (!takes(a.type(), isNumeric) || !takes(b.type(), isNumeric))
        return refuse(ok);
    if (a.isNull() || b.isNull())
        return null(Type::Double);
    const double r = std::pow(a.toDouble(), b.toDouble());
    // Overflow and powers without a real result, such as -8 to the power 0.5, are refused.
    if (!std::isfinite(r))
        return refuse(ok);
    return Value(r);
}

Value Value::negate(const Value &a, bool *ok)
{
    setOk(ok, true);
    if (!takes(a.type(), isNumeric))
        return refuse(ok);
    if (a.isNull())
        return a;
    switch (a.type()) {
    // Negated in 64 bits and wrapped back, so -32768 stays -32768. The type stays integer, unlike
    // add, where two integers give a long.
    case Type::Integer: return Value(wrap16(-a.toLongLong()));
    case Type::Long: return Value(wrap32(-a.toLongLong()));
    // Subtracts from 0 with wrapping, because a plain minus on the lowest 64-bit number would
    // overflow.
    case Type::LongLong: return Value(wrapSub64(0, a.toLongLong()));
    case Type::Decimal: return Value(a.toDecimal().negated());
    default: return Value(-a.toDouble());
    }
}

Value Value::equal(const Value &a, const Value &b, bool *ok)
{
    // Passing false for ordered admits booleans, blobs and objects, which have equality but no
    // order; the four comparisons below pass true and refuse them.
    return comparison(a, b, false, ok, [](int c) { return c == 0; });
}

Value Value::notEqual(const Value &a, const Value &b, bool *ok)
{
    return comparison(a, b, false, ok, [](int c) { return c != 0; });
}

Value Value::less(const Value &a, const Value &b, bool *ok)
{
    return comparison(a, b, true, ok, [](int c) { return c < 0; });
}

Value Value::lessOrEqual(const Value &a, const Value &b, bool *ok)
{
    return comparison(a, b, true, ok, [](int c) { return c <= 0; });
}

Value Value::greater(const Value &a, const Value &b, bool *ok)
{
    return comparison(a, b, true, ok, [](int c) { return c > 0; });
}

Value Value::greaterOrEqual(const Value &a, const Value &b, bool *ok)
{
    return comparison(a, b, true, ok, [](int c) { return c >= 0; });
}

Value Value::logicalAnd(const Value &a, const Value &b, bool *ok)
{
    std::optional<bool> x, y;
    // Both operands are checked before either counts, so false combined with a number is refused
    // and not answered with false.
    if (!booleanOperand(a, x) || !booleanOperand(b, y))
        return refuse(ok);
    setOk(ok, true);
    // An empty optional never equals false, so this is true only for a real false. It comes before
    // the null check because false settles the result: false and null is false, true and null is
    // null.
    if (x == false || y == false)
        return Value(false);
    if (!x || !y)
        return null(Type::Boolean);
    return Value(true);
}

Value Value::logicalOr(const Value &a, const Value &b, bool *ok)
{
    std::optional<bool> x, y;
    if (!booleanOperand(a, x) || !booleanOperand(b, y))
        return refuse(ok);
    setOk(ok, true);
    // Here true settles the result: true or null is true, false or null is null.
    if (x == true || y == true)
        return Value(true);
    if (!x || !y)
        return null(Type::Boolean);
    return Value(false);
}

Value Value::logicalNot(const Value &a, bool *ok)
{
    std::optional<bool> x;
    if (!booleanOperand(a, x))
        return refuse(ok);
    setOk(ok, true);
    if (!x)
        return null(Type::Boolean);
    return Value(!*x);
}

// Equality for C++ code, not the script's: types must match, so integer 1 differs from long 1, and
// two nulls of one type are equal, where Value::equal would answer null.
bool operator==(const Value &a, const Value &b)
{
    if (a.m_type != b.m_type || a.isNull() != b.isNull())
        return false;
    if (a.isNull())
        return true;
    if (a.m_type == Type::Object)
        return a.toObject() == b.toObject();
    return a.m_data == b.m_data;
}

QString Value::describe() const
{
    if (isNull())
        return QStringLiteral("null ") + typeName(m_type);
    switch (m_type) {
    case Type::String:
        return QStringLiteral("string '") + toString() + u'\'';
    case Type::Blob:
        return QStringLiteral("blob of %1 bytes").arg(toBlob().size());
    case Type::Object: {
        const QObject *o = toObject();
        // A deleted object has no class left to ask, so the pointer is tested before its
        // metaObject is read.
        return QStringLiteral("object ") + (o ? QString::fromLatin1(o->metaObject()->className())
                                              : QStringLiteral("(deleted)"));
    }
    default:
        return typeName(m_type) + u' ' + toString();
    }
}

// These forms have no flag to report through: a refused operation, such as a text minus a number,
// shows only as an untyped null. Code that must notice it calls Value::add and its siblings with
// ok.
Value operator+(const Value &a, const Value &b) { return Value::add(a, b); }
Value operator-(const Value &a, const Value &b) { return Value::subtract(a, b); }
Value operator*(const Value &a, const Value &b) { return Value::multiply(a, b); }
Value operator/(const Value &a, const Value &b) { return Value::divide(a, b); }
Value operator-(const Value &a) { return Value::negate(a); }

} // namespace rt
