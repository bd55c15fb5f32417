#pragma once

#include "platform/runtime/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

namespace rt {

// The runtime's data types. Any is the type of an untyped null (a value nobody
// declared, such as the answer of a missing event).
enum class Type : quint8 {
    Any,
    Boolean,
    Integer,  // 16-bit signed
    Long,     // 32-bit signed
    LongLong, // 64-bit signed
    Double,
    Decimal,
    String,
    Date,
    Time,
    DateTime, // naive wall-clock value, Qt::UTC spec, never converted
    Blob,
    Object,   // reference to a runtime object; every runtime object is a QObject
};

QString typeName(Type type);

// One value of the runtime's script language: a (possibly null) value of one of
// the types above. Cheap to copy (texts and blobs are shared).
//
// A null keeps its type, as a declared variable set to null does; operators on a
// null answer a null of the result's type. The conversions are the runtime's:
// a text that is not a number converts to 0, one that is not a date to
// 1900-01-01, integers wrap to their declared width, a fraction converts to an
// integer rounded half away from zero.
class Value
{
public:
    Value() = default; // untyped null
    static Value null(Type type);

    Value(bool v) : m_type(Type::Boolean), m_data(v) {}
    Value(qint16 v) : m_type(Type::Integer), m_data(v) {}
    Value(qint32 v) : m_type(Type::Long), m_data(v) {}
    Value(qint64 v) : m_type(Type::LongLong), m_data(v) {}
    // qsizetype and other plain longs (a type of its own beside qint64).
    Value(long v) : Value(static_cast<qint64>(v)) {}
    Value(double v) : m_type(Type::Double), m_data(v) {}
    Value(const Decimal &v) : m_type(Type::Decimal), m_data(v) {}
    Value(const QString &v) : m_type(Type::String), m_data(v) {}
    Value(const char *utf8) : Value(QString::fromUtf8(utf8)) {}
    Value(QDate v);
    Value(QTime v);
    // Keeps the date and time as they read; a time zone, if any, is dropped.
    Value(const QDateTime &v);
    Value(const QByteArray &v) : m_type(Type::Blob), m_data(v) {}
    Value(QObject *object) : m_type(Type::Object), m_data(QPointer<QObject>(object)) {}

    // An integer of the runtime (16-bit), wrapping as an assignment does.
    static Value integer(qint64 v);
    // DateTime(date, time) of the runtime; a null part gives a null datetime.
    static Value dateTime(const Value &date, const Value &time);

    Type type() const { return m_type; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isNumber() const;
    // An object reference that is not null and whose object still exists.
    bool isValidObject() const;

    // Conversions by the runtime's rules; a null answers the type's default
    // (false, 0, empty, 1900-01-01, 00:00:00, nullptr). Check isNull() first
    // where null matters, or use convert().
    bool toBool() const;
    qint16 toInteger() const;
    qint32 toLong() const;
    qint64 toLongLong() const;
    double toDouble() const;
    Decimal toDecimal() const;
    // String(value): numbers in their plain form, dates as yyyy-mm-dd, times as
    // hh:mm:ss, datetimes as yyyy-mm-dd hh:mm:ss, booleans as true/false, blobs
    // read as UTF-8.
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBlob() const;
    QObject *toObject() const;

    // This value as the given type (a null stays null, now of that type). A
    // conversion the runtime does not have (a date to a number, a number to a
    // blob …) answers a null of that type with *ok false.
    Value convert(Type to, bool *ok = nullptr) const;

    // Operators of the script language. Numbers promote to the wider operand:
    // integer and long compute as long (32-bit, wrapping), longlong as 64-bit,
    // then decimal, then double; a division of whole numbers is exact (decimal)
    // and ^ is always double. + joins two texts or two blobs. A null operand
    // gives a null of the result type. Operands the operator does not take, a
    // division by zero or a decimal overflow answer an untyped null with *ok
    // false.
    static Value add(const Value &a, const Value &b, bool *ok = nullptr);
    static Value subtract(const Value &a, const Value &b, bool *ok = nullptr);
    static Value multiply(const Value &a, const Value &b, bool *ok = nullptr);
    static Value divide(const Value &a, const Value &b, bool *ok = nullptr);
    static Value power(const Value &a, const Value &b, bool *ok = nullptr);
    static Value negate(const Value &a, bool *ok = nullptr);

    // Comparisons answer a boolean, or a null boolean when either side is null.
    // Numbers compare by value across types, texts exactly and in GBK byte
    // order, dates, times and datetimes in time order; booleans, blobs and
    // objects only for (in)equality.
    static Value equal(const Value &a, const Value &b, bool *ok = nullptr);
    static Value notEqual(const Value &a, const Value &b, bool *ok = nullptr);
    static Value less(const Value &a, const Value &b, bool *ok = nullptr);
    static Value lessOrEqual(const Value &a, const Value &b, bool *ok = nullptr);
    static Value greater(const Value &a, const Value &b, bool *ok = nullptr);
    static Value greaterOrEqual(const Value &a, const Value &b, bool *ok = nullptr);

    // and/or/not over booleans with null as "unknown": false and null is false,
    // true or null is true, every other combination with a null is null.
    static Value logicalAnd(const Value &a, const Value &b, bool *ok = nullptr);
    static Value logicalOr(const Value &a, const Value &b, bool *ok = nullptr);
    static Value logicalNot(const Value &a, bool *ok = nullptr);

    // The runtime's text parsing, shared with IsNumber/IsDate/IsTime: the whole
    // text (blanks around it allowed) must be the value.
    static std::optional<Decimal> parseNumber(QStringView text);
    static std::optional<double> parseDouble(QStringView text);
    // yyyy-mm-dd, yyyy/mm/dd, yyyy.mm.dd (one- or two-digit month and day) or
    // yyyymmdd; a time may follow after a blank.
    static std::optional<QDate> parseDate(QStringView text);
    // hh:mm, hh:mm:ss, hh:mm:ss.ffffff
    static std::optional<QTime> parseTime(QStringView text);
    static std::optional<QDateTime> parseDateTime(QStringView text);

    // Identity for C++ callers (containers, tests): same type and same value;
    // two nulls of one type are identical. Not the script's "=", see equal().
    friend bool operator==(const Value &a, const Value &b);

    // "long 5", "string 'abc'", "null date": for diagnostics and test output.
    QString describe() const;

private:
    using Data = std::variant<std::monostate, bool, qint16, qint32, qint64, double,
                              Decimal, QString, QDate, QTime, QDateTime, QByteArray,
                              QPointer<QObject>>;

    Type m_type = Type::Any;
    Data m_data;
};

Value operator+(const Value &a, const Value &b);
Value operator-(const Value &a, const Value &b);
Value operator*(const Value &a, const Value &b);
Value operator/(const Value &a, const Value &b);
Value operator-(const Value &a);

} // namespace rt
