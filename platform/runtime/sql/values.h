#pragma once

#include "platform/base/backend.h"
#include "platform/runtime/sql/errors.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <concepts>
#include <functional>
#include <limits>

namespace rt {

class Decimal;
class Value;

// A value bound to a placeholder of an embedded statement (its USING list). It
// is made from a runtime Value or from a plain C++ value, so that a script can
// pass its variables as they are: {li_xtxh, as_name}. A null Value, a null text
// and an empty text bind NULL, as Oracle takes '' for NULL.
class SqlValue {
public:
    SqlValue() = default;                               // NULL
    SqlValue(const Value &v);
    SqlValue(const QString &v) : m_datum(v) {}
    SqlValue(const char *v) : m_datum(QString::fromUtf8(v)) {}
    template <std::integral T>
    SqlValue(T v) : m_datum(qint64(v)) {}
    SqlValue(double v) : m_datum(v) {}
    SqlValue(const Decimal &v);
    SqlValue(const QDate &v);
    SqlValue(const QDateTime &v);
    SqlValue(const QTime &v);
    SqlValue(const QByteArray &v) : m_datum(v) {}

    const backend::Datum &datum() const { return m_datum; }
    // False for a value no column can hold (an object reference).
    bool isBindable() const { return m_bindable; }

private:
    backend::Datum m_datum;
    bool m_bindable = true;
};

using SqlValues = QList<SqlValue>;

namespace sqlconv {

// The conversions of a fetched column into a host variable's type. NULL gives
// the type's empty value; a column of another kind is converted as Oracle's
// client converts it (a number text into a number, a date text into a date) or
// refused with Oracle's error for that fetch (ORA-01722, ORA-01861, ORA-00932).
bool toText(const backend::Datum &d, QString &out, backend::Error &error);
bool toInteger(const backend::Datum &d, qint64 &out, backend::Error &error);
bool toDouble(const backend::Datum &d, double &out, backend::Error &error);
bool toDateTime(const backend::Datum &d, QDateTime &out, backend::Error &error);
bool toBlob(const backend::Datum &d, QByteArray &out, backend::Error &error);

// A naive date-time at the server's resolution of whole seconds.
QDateTime naive(const QDate &date, const QTime &time);

} // namespace sqlconv

// A host variable that receives one column of a fetched row (an INTO list
// entry), given by its address: {&ls_csz1, &ll_count}. A runtime Value receives
// the column as a value of its own type, or as the column's kind when it has
// none, and a NULL column makes it null. A plain C++ variable cannot be null: a
// NULL column leaves it empty (a null text, 0, an invalid date).
class HostVariable {
public:
    HostVariable(Value *v);
    HostVariable(QString *v);
    HostVariable(bool *v);
    template <std::integral T>
    HostVariable(T *v) : m_assign(integerTarget(v)) {}
    HostVariable(double *v);
    HostVariable(Decimal *v);
    HostVariable(QDate *v);
    HostVariable(QDateTime *v);
    HostVariable(QTime *v);
    HostVariable(QByteArray *v);

    // Writes the column into the variable; false, with the error Oracle gives for
    // such a fetch, when the variable cannot hold it.
    bool assign(const backend::Datum &d, backend::Error &error) const { return m_assign(d, error); }

private:
    using Assign = std::function<bool(const backend::Datum &, backend::Error &)>;

    template <std::integral T>
    static Assign integerTarget(T *v)
    {
        return [v](const backend::Datum &d, backend::Error &error) {
            qint64 n = 0;
            if (!sqlconv::toInteger(d, n, error))
                return false;
            if (n < qint64(std::numeric_limits<T>::min()) || n > qint64(std::numeric_limits<T>::max())) {
                error = clientError(1455);
                return false;
            }
            *v = T(n);
            return true;
        };
    }
    Assign m_assign;
};

using HostVariables = QList<HostVariable>;

} // namespace rt
