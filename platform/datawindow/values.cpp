/*
 * Converts values between three forms: the cell stored for a column, the runtime value a script
 * sees, and the datum bound to a statement. toValue and toCell run in opposite directions and are
 * both steered by the column's type, so the alternative one writes must be one the other looks
 * for. toDatum knows no column and goes by the value's own type. A lone date or time travels as a
 * date-time, with midnight or a fixed day filling the other half. No state is kept between calls.
 */
#include "platform/datawindow/values.h"

namespace dw {

namespace {

// The day a lone time is stored on. A time column gives back just the time part, so the day stays
// out of sight there; a datetime column given a time shows 1900-01-01.
const QDate kTimeDate(1900, 1, 1);

// UTC serves as a neutral label: the date and time are stored digit for digit, and no
// daylight-saving gap can make a clock time invalid, as could happen in a local zone.
QDateTime naive(const QDate &d, const QTime &t) { return QDateTime(d, t, Qt::UTC); }

} // namespace

rt::Type runtimeType(const ColumnType &type)
{
    using K = ColumnType::Kind;
    switch (type.kind) {
    case K::Char:
        return rt::Type::String;
    case K::Decimal:
        return rt::Type::Decimal;
    case K::Number:
    case K::Real:
        return rt::Type::Double;
    case K::Long:
    case K::ULong:
        return rt::Type::Long;
    case K::Int:
        return rt::Type::Integer;
    case K::Date:
        return rt::Type::Date;
    case K::Time:
        return rt::Type::Time;
    case K::DateTime:
    case K::Timestamp:
        return rt::Type::DateTime;
    case K::Blob:
        return rt::Type::Blob;
    }
    // Reached for a kind that has no case above; such a column is treated as text.
    return rt::Type::String;
}

rt::Value toValue(const Cell &cell, const ColumnType &type)
{
    const rt::Type t = runtimeType(type);
    if (std::holds_alternative<std::monostate>(cell))
        return rt::Value::null(t);
    switch (t) {
    case rt::Type::String:
        if (const auto *s = std::get_if<QString>(&cell))
            return rt::Value(*s);
        break;
    case rt::Type::Decimal: {
        if (const auto *i = std::get_if<qint64>(&cell))
            return rt::Value(rt::Decimal(*i));
        // Rounding to the column's places removes binary noise: with size 2, a stored
        // 0.30000000000000004 comes out as 0.3. A double that has no decimal form falls through to
        // the null at the end.
        if (const auto *d = std::get_if<double>(&cell)) {
            if (const auto dec = rt::Decimal::fromDouble(*d))
                return rt::Value(dec->rounded(type.size).trimmed());
        }
        break;
    }
    case rt::Type::Double:
        if (const auto *d = std::get_if<double>(&cell))
            return rt::Value(*d);
        if (const auto *i = std::get_if<qint64>(&cell))
            return rt::Value(double(*i));
        break;
    case rt::Type::Long:
        if (const auto *i = std::get_if<qint64>(&cell))
            return rt::Value(qint32(*i));
        break;
    case rt::Type::Integer:
        if (const auto *i = std::get_if<qint64>(&cell))
            return rt::Value::integer(*i);
        break;
    case rt::Type::Date:
        if (const auto *dt = std::get_if<QDateTime>(&cell))
            return rt::Value(dt->date());
        break;
    case rt::Type::Time:
        if (const auto *dt = std::get_if<QDateTime>(&cell))
            return rt::Value(dt->time());
        break;
    case rt::Type::DateTime:
        if (const auto *dt = std::get_if<QDateTime>(&cell))
            return rt::Value(*dt);
        break;
    case rt::Type::Blob:
        if (const auto *b = std::get_if<QByteArray>(&cell))
            return rt::Value(*b);
        break;
    default:
        break;
    }
    // A cell holding an alternative its column's type does not expect, such as a text in a number
    // column, reads as a null of that type instead of failing.
    return rt::Value::null(t);
}

bool toCell(const rt::Value &value, const ColumnType &type, Cell &out)
{
    // Tested before the column's type, so a null of any type fits any column. The empty cell is
    // what toValue recognises as null.
    if (value.isNull()) {
        out = Cell{};
        return true;
    }
    const rt::Type t = value.type();
    if (type.isText()) {
        // A number is not turned into text here; the caller gets false and out keeps what it held.
        if (t != rt::Type::String)
            return false;
        out = value.toString();
        return true;
    }
    if (type.isNumber()) {
        if (!value.isNumber())
            return false;
        using K = ColumnType::Kind;
        // Whole-number kinds are stored as qint64 and the rest as double, matching what toValue
        // reads back. A decimal is rounded first: 12.344 in a column of size 2 is stored as 12.34.
        if (type.kind == K::Long || type.kind == K::ULong || type.kind == K::Int)
            out = value.toLongLong();
        else if (type.kind == K::Decimal)
            out = value.toDecimal().rounded(type.size).toDouble();
        else
            out = value.toDouble();
        return true;
    }
    // The value's type picks the form, not the column's. A date put in a datetime column gets
    // midnight, while a datetime put in a date column keeps its time in the cell and loses it when
    // toValue reads the date.
    if (type.isDateLike()) {
        switch (t) {
        case rt::Type::Date:
            out = naive(value.toDate(), QTime(0, 0));
            return true;
        case rt::Type::DateTime:
            out = naive(value.toDateTime().date(), value.toDateTime().time());
            return true;
        case rt::Type::Time:
            out = naive(kTimeDate, value.toTime());
            return true;
        default:
            return false;
        }
    }
    // A column that is neither text, number nor date-like takes blobs and nothing else.
    if (t != rt::Type::Blob)
        return false;
    out = value.toBlob();
    return true;
}

backend::Datum toDatum(const rt::Value &value)
{
    if (value.isNull())
        return backend::Datum{};
    switch (value.type()) {
    case rt::Type::Boolean:
        return qint64(value.toBool() ? 1 : 0);
    case rt::Type::Integer:
    case rt::Type::Long:
    case rt::Type::LongLong:
        return value.toLongLong();
    case rt::Type::Double:
        return value.toDouble();
    case rt::Type::Decimal: {
        const rt::Decimal d = value.toDecimal();
        // A whole amount is bound as an integer: 5.00 goes as 5, while 5.25 goes as a double. A
        // whole amount too large for 64 bits also ends as a double.
        if (d.trimmed().scale() == 0) {
            if (const auto whole = d.toInt64())
                return *whole;
        }
        return d.toDouble();
    }
    case rt::Type::String: {
        const QString s = value.toString();
        // An empty text is bound as null, unlike in toCell, which keeps it as an empty text.
        return s.isEmpty() ? backend::Datum{} : backend::Datum{s};
    }
    case rt::Type::Date:
        return naive(value.toDate(), QTime(0, 0));
    case rt::Type::Time:
        return naive(kTimeDate, value.toTime());
    case rt::Type::DateTime:
        return naive(value.toDateTime().date(), value.toDateTime().time());
    case rt::Type::Blob:
        return value.toBlob();
    // Types without a case of their own are bound as null, with no error raised.
    default:
        return backend::Datum{};
    }
}

} // namespace dw
