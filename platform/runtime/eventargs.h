#pragma once

#include "platform/runtime/value.h"

#include <QList>

#include <type_traits>

namespace rt {

class PowerObject;
using ValueList = QList<Value>;

// How an event's typed parameters and answer travel as Values. An event called
// with fewer arguments than it declares gets null for the rest, which each type
// reads as the runtime reads a null argument (0, false, empty text, no object).
template <class T, class Enable = void>
struct EventArg
{
    static T from(const Value &v)
    {
        if constexpr (std::is_same_v<T, Value>)
            return v;
        else if constexpr (std::is_same_v<T, bool>)
            return v.toBool();
        else if constexpr (std::is_integral_v<T> && sizeof(T) <= 2)
            return T(v.toInteger());
        else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
            return T(v.toLong());
        else if constexpr (std::is_integral_v<T>)
            return T(v.toLongLong());
        else if constexpr (std::is_floating_point_v<T>)
            return T(v.toDouble());
        else if constexpr (std::is_same_v<T, QString>)
            return v.toString();
        else if constexpr (std::is_same_v<T, QDate>)
            return v.isNull() ? QDate() : v.toDate();
        else if constexpr (std::is_same_v<T, QTime>)
            return v.isNull() ? QTime() : v.toTime();
        else if constexpr (std::is_same_v<T, QDateTime>)
            return v.isNull() ? QDateTime() : v.toDateTime();
        else if constexpr (std::is_same_v<T, QByteArray>)
            return v.toBlob();
        else
            static_assert(sizeof(T) == 0, "no event argument conversion for this type");
    }
    static Value to(const T &t)
    {
        if constexpr (std::is_same_v<T, bool>)
            return Value(t);
        else if constexpr (std::is_integral_v<T> && sizeof(T) <= 2)
            return Value(qint16(t));
        else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
            return Value(qint32(t));
        else if constexpr (std::is_integral_v<T>)
            return Value(qint64(t));
        else if constexpr (std::is_floating_point_v<T>)
            return Value(double(t));
        else
            return Value(t);
    }
};

// Objects travel as references: the callee sees the caller's object.
template <class T>
struct EventArg<T *, std::enable_if_t<std::is_base_of_v<QObject, T>>>
{
    static T *from(const Value &v) { return qobject_cast<T *>(v.toObject()); }
    static Value to(T *t) { return Value(static_cast<QObject *>(t)); }
};

template <class T>
Value toValue(T &&t)
{
    return EventArg<std::decay_t<T>>::to(std::forward<T>(t));
}

} // namespace rt
