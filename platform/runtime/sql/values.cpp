/*
 * Converts in both directions between runtime or plain C++ values and the backend::Datum that
 * travels to and from the database. For binding, a SqlValue constructor settles the datum at once.
 * For fetching, a HostVariable constructor stores only the target's address in a closure, and
 * assign later runs that closure on a column. The closures rest on the sqlconv functions and on
 * toDecimal, which share one contract: true with the result written, or false with error filled
 * in. A runtime Value goes through valueOfType, which picks the conversion by the type the
 * variable has at that moment.
 */
#include "platform/runtime/sql/values.h"

#include "platform/runtime/sql/errors.h"
#include "platform/runtime/value.h"

#include <cmath>

namespace rt {

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool isNull(const backend::Datum &d)
{
    return std::holds_alternative<std::monostate>(d);
}

// The result is false on every call, so that a conversion can end with return wrongType(error).
bool wrongType(backend::Error &error)
{
    error = clientError(932);
    return false;
}

} // namespace

namespace sqlconv {

QDateTime naive(const QDate &date, const QTime &time)
{
    const QTime whole(time.hour(), time.minute(), time.second());
    return QDateTime(date, whole, Qt::UTC);
}

// Doubles are written with 15 significant digits, which hides binary noise: 0.1 + 0.2 gives "0.3".
// Bytes have no text form and are refused; out is then left as it was.
bool toText(const backend::Datum &d, QString &out, backend::Error &error)
{
    if (isNull(d))
        out = QString();
    else if (const auto *s = std::get_if<QString>(&d))
        out = *s;
    else if (const auto *n = std::get_if<qint64>(&d))
        out = QString::number(*n);
    else if (const auto *x = std::get_if<double>(&d))
        out = QString::number(*x, 'g', 15);
    else if (const auto *t = std::get_if<QDateTime>(&d))
        out = t->toString(kDateTimeFormat);
    else
        return wrongType(error);
    return true;
}

bool toInteger(const backend::Datum &d, qint64 &out, backend::Error &error)
{
    double x = 0;
    if (const auto *n = std::get_if<qint64>(&d)) {
        out = *n;
        return true;
    }
    if (!toDouble(d, x, error))
        return false;
    // A fraction fetched into an integer variable is rounded half away from
    // zero, as the runtime converts any number into an integer.
    const double whole = std::round(x);
    // The bound lies just under 2^63 (about 9.223e18), so the cast below cannot overflow. The test
    // is written negated because NaN fails every comparison and is refused this way too.
    if (!(std::fabs(whole) < 9.2e18)) {
        error = clientError(1455);
        return false;
    }
    out = qint64(whole);
    return true;
}

bool toDouble(const backend::Datum &d, double &out, backend::Error &error)
{
    if (isNull(d)) {
        out = 0;
    } else if (const auto *n = std::get_if<qint64>(&d)) {
        out = double(*n);
    } else if (const auto *x = std::get_if<double>(&d)) {
        out = *x;
    } else if (const auto *s = std::get_if<QString>(&d)) {
        bool ok = false;
        out = s->trimmed().toDouble(&ok);
        if (!ok) {
            error = oracle::oraError(1722);
            return false;
        }
    } else {
        return wrongType(error);
    }
    return true;
}

bool toDateTime(const backend::Datum &d, QDateTime &out, backend::Error &error)
{
    if (isNull(d)) {
        out = QDateTime();
    } else if (const auto *t = std::get_if<QDateTime>(&d)) {
        out = naive(t->date(), t->time());
    } else if (const auto *s = std::get_if<QString>(&d)) {
        const QString text = s->trimmed();
        // The full form is tried first, then the date alone, which means midnight: "2024-03-01"
        // gives 2024-03-01 00:00:00. An invalid QDate makes an invalid QDateTime, so one check
        // afterwards covers both attempts.
        QDateTime parsed = QDateTime::fromString(text, kDateTimeFormat);
        if (!parsed.isValid())
            parsed = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (!parsed.isValid()) {
            error = oracle::oraError(1861);
            return false;
        }
        // Parsing yields local time; only its date and clock fields are carried over, so text and
        // date-time columns end in the same UTC-labelled form.
        out = naive(parsed.date(), parsed.time());
    } else {
        return wrongType(error);
    }
    return true;
}

// Only bytes are accepted: text is refused, not encoded, since no encoding is known here.
bool toBlob(const backend::Datum &d, QByteArray &out, backend::Error &error)
{
    if (isNull(d))
        out = QByteArray();
    else if (const auto *b = std::get_if<QByteArray>(&d))
        out = *b;
    else
        return wrongType(error);
    return true;
}

} // namespace sqlconv

namespace {

// The scale decides, not the size alone: 12 with scale 0 goes as the integer 12, while 2.675 goes
// as a double. A whole number for which toInt64 gives nothing also goes as a double.
backend::Datum datumOfDecimal(const Decimal &d)
{
    if (d.scale() == 0) {
        if (const std::optional<qint64> whole = d.toInt64())
            return *whole;
    }
    return d.toDouble();
}

// Text goes straight to Decimal without passing through a double, so "12.34" keeps its decimal
// digits. out is written only after the conversion has succeeded.
bool toDecimal(const backend::Datum &d, Decimal &out, backend::Error &error)
{
    std::optional<Decimal> dec;
    if (isNull(d))
        dec = Decimal();
    else if (const auto *i = std::get_if<qint64>(&d))
        dec = Decimal(*i);
    else if (const auto *f = std::get_if<double>(&d))
        dec = Decimal::fromDouble(*f);
    else if (const auto *s = std::get_if<QString>(&d))
        dec = Decimal::fromString(*s);
    else
        return wrongType(error);
    if (!dec) {
        error = oracle::oraError(1722);
        return false;
    }
    out = *dec;
    return true;
}

// A fetched column as a value of the host variable's type, converted as
// Oracle's client converts a column into a variable of that type.
bool valueOfType(Type type, const backend::Datum &d, Value &out, backend::Error &error)
{
    // NULL is settled before the type is looked at, so the cases below never meet it. The null
    // keeps the variable's type, and the next fetch into it converts as before.
    if (isNull(d)) {
        out = Value::null(type);
        return true;
    }
    qint64 n = 0;
    double x = 0;
    QString text;
    QDateTime t;
    QByteArray bytes;
    switch (type) {
    // An untyped variable takes the column as it is. The last branch relies on bytes being the one
    // kind left; std::get throws if the datum holds anything else.
    case Type::Any:
        if (const auto *i = std::get_if<qint64>(&d))
            out = Value(*i);
        else if (const auto *f = std::get_if<double>(&d))
            out = Value(*f);
        else if (const auto *s = std::get_if<QString>(&d))
            out = Value(*s);
        else if (const auto *dt = std::get_if<QDateTime>(&d))
            out = Value(*dt);
        else
            out = Value(std::get<QByteArray>(d));
        return true;
    // The number is rounded before it is compared with zero, so 0.4 becomes false and 0.5 becomes
    // true.
    case Type::Boolean:
        if (!sqlconv::toInteger(d, n, error))
            return false;
        out = Value(n != 0);
        return true;
    case Type::Integer:
    case Type::Long:
    case Type::LongLong: {
        if (!sqlconv::toInteger(d, n, error))
            return false;
        // A limit of 0 means no further check, as toInteger has already kept the number within 64
        // bits. The lower bound is -limit - 1: an Integer takes -32768 but refuses 32768.
        const qint64 limit = type == Type::Integer ? 32767 : type == Type::Long ? 2147483647 : 0;
        if (limit != 0 && (n > limit || n < -limit - 1)) {
            error = clientError(1455);
            return false;
        }
        // The casts choose the Value constructor and with it the runtime type, so the variable
        // stays an Integer or a Long after the fetch.
        out = type == Type::Integer ? Value(qint16(n)) : type == Type::Long ? Value(qint32(n)) : Value(n);
        return true;
    }
    case Type::Double:
        if (!sqlconv::toDouble(d, x, error))
            return false;
        out = Value(x);
        return true;
    case Type::Decimal: {
        Decimal dec;
        if (!toDecimal(d, dec, error))
            return false;
        out = Value(dec);
        return true;
    }
    case Type::String:
        if (!sqlconv::toText(d, text, error))
            return false;
        out = Value(text);
        return true;
    // The three types share one conversion and then take their part: 2024-03-01 10:05:00 gives the
    // date 2024-03-01 to a Date and 10:05 to a Time.
    case Type::Date:
    case Type::Time:
    case Type::DateTime:
        if (!sqlconv::toDateTime(d, t, error))
            return false;
        out = type == Type::Date ? Value(t.date()) : type == Type::Time ? Value(t.time()) : Value(t);
        return true;
    case Type::Blob:
        if (!sqlconv::toBlob(d, bytes, error))
            return false;
        out = Value(bytes);
        return true;
    // No column converts into an object reference, so the case leaves the switch for the type
    // error below.
    case Type::Object:
        break;
    }
    return wrongType(error);
}

} // namespace

SqlValue::SqlValue(const Value &v)
{
    // Returning here leaves the datum at its default, NULL, and the value bindable, even when the
    // null is of type Object.
    if (v.isNull())
        return;
    switch (v.type()) {
    case Type::Any:
        break;
    case Type::Boolean:
        m_datum = qint64(v.toBool() ? 1 : 0);
        break;
    case Type::Integer:
    case Type::Long:
    case Type::LongLong:
        m_datum = v.toLongLong();
        break;
    case Type::Double:
        m_datum = v.toDouble();
        break;
    case Type::Decimal:
        m_datum = datumOfDecimal(v.toDecimal());
        break;
    case Type::String:
        m_datum = v.toString();
        break;
    case Type::Date:
        // Going through the QDate constructor gives a Value the same treatment as a plain date,
        // including NULL for an invalid one.
        m_datum = SqlValue(v.toDate()).datum();
        break;
    case Type::Time:
        m_datum = SqlValue(v.toTime()).datum();
        break;
    case Type::DateTime:
        m_datum = SqlValue(v.toDateTime()).datum();
        break;
    case Type::Blob:
        m_datum = v.toBlob();
        break;
    case Type::Object:
        m_bindable = false;
        break;
    }
}

SqlValue::SqlValue(const Decimal &v) : m_datum(datumOfDecimal(v)) {}

SqlValue::SqlValue(const QDate &v)
{
    if (v.isValid())
        m_datum = sqlconv::naive(v, QTime(0, 0));
}

// The clock reading is bound whatever zone v carries, and an invalid date-time stays NULL.
SqlValue::SqlValue(const QDateTime &v)
{
    if (v.isValid())
        m_datum = sqlconv::naive(v.date(), v.time());
}

// Oracle has no time of day alone; a time binds as that time on the first day
// of 1900, as the runtime's Oracle interface has always sent it.
SqlValue::SqlValue(const QTime &v)
{
    if (v.isValid())
        m_datum = sqlconv::naive(QDate(1900, 1, 1), v);
}

// The variable must outlive this object, which holds only its address. The type is read at each
// assign, and the column is converted into a temporary first, so a refused fetch leaves the
// variable unchanged.
HostVariable::HostVariable(Value *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) {
          Value fetched;
          if (!valueOfType(v->type(), d, fetched, error))
              return false;
          *v = fetched;
          return true;
      })
{
}

HostVariable::HostVariable(QString *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) { return sqlconv::toText(d, *v, error); })
{
}

// bool also satisfies std::integral, but this non-template overload wins. The integer template
// would refuse a 5 as out of range for bool; here any nonzero number is true.
HostVariable::HostVariable(bool *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) {
          qint64 n = 0;
          if (!sqlconv::toInteger(d, n, error))
              return false;
          *v = n != 0;
          return true;
      })
{
}

HostVariable::HostVariable(double *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) { return sqlconv::toDouble(d, *v, error); })
{
}

// Dates and times are read as the date-time they are part of.
template <class Part>
static auto datePart(Part *v, Part (QDateTime::*part)() const)
{
    // part selects QDateTime::date or QDateTime::time, so both targets share this closure. NULL
    // arrives as an invalid date-time, whose date is invalid as well.
    return [v, part](const backend::Datum &d, backend::Error &error) {
        QDateTime t;
        if (!sqlconv::toDateTime(d, t, error))
            return false;
        *v = (t.*part)();
        return true;
    };
}

HostVariable::HostVariable(Decimal *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) { return toDecimal(d, *v, error); })
{
}

HostVariable::HostVariable(QDate *v) : m_assign(datePart(v, &QDateTime::date)) {}

HostVariable::HostVariable(QDateTime *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) { return sqlconv::toDateTime(d, *v, error); })
{
}

HostVariable::HostVariable(QTime *v) : m_assign(datePart(v, &QDateTime::time)) {}

HostVariable::HostVariable(QByteArray *v)
    : m_assign([v](const backend::Datum &d, backend::Error &error) { return sqlconv::toBlob(d, *v, error); })
{
}

} // namespace rt
