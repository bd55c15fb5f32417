/*
 * Takes dates and times apart, shifts them, and counts the days or seconds between two of them.
 * dateTime works in two switches: the first claims the function and checks the argument types, the
 * second computes, so a function added to one must be added to the other. Text passes the type
 * check whatever it holds and is read by the value's own conversions. Today and now are not
 * claimed here.
 */
#include "platform/datawindow/expression/functions_impl.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dw::functions {
namespace {

// Judges the type alone, not whether a text can be read. A plain time has no date and is refused.
bool hasDate(const rt::Value &value)
{
    return value.type() == rt::Type::Date || value.type() == rt::Type::DateTime || value.type() == rt::Type::String;
}

// The counterpart for times: a plain date is refused, so hour of a date is an error and not 0.
bool hasTime(const rt::Value &value)
{
    return value.type() == rt::Type::Time || value.type() == rt::Type::DateTime || value.type() == rt::Type::String;
}

// The runtime names the days in English, whatever the workstation's language.
QString dayName(const QDate &date)
{
    static const std::array<const char *, 7> names = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so the index is one less.
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

// RelativeTime stays within the day: it stops at midnight and at 23:59:59.
QTime relativeTime(const QTime &time, qint64 seconds)
{
    constexpr qint64 kDay = 86400;
    // The inner clamp keeps the addition from overflowing, and a whole day either way is enough to
    // reach both ends. 23:00:00 plus 7200 seconds is 82800 + 7200 = 90000, cut to 86399, which is
    // 23:59:59. Milliseconds of the start time are dropped.
    const qint64 at = std::clamp<qint64>(time.msecsSinceStartOfDay() / 1000 + std::clamp(seconds, -kDay, kDay), 0,
                                         kDay - 1);
    return QTime::fromMSecsSinceStartOfDay(int(at) * 1000);
}

qint64 secondsAfter(const rt::Value &from, const rt::Value &to)
{
    // One plain time reduces both sides to their time of day, so the answer stays within a day:
    // from 23:00 to 01:00 is -79200, not 7200. Otherwise the dates count too.
    if (from.type() == rt::Type::Time || to.type() == rt::Type::Time)
        return from.toTime().secsTo(to.toTime());
    return from.toDateTime().secsTo(to.toDateTime());
}

// A count that makes no long (dates thousands of years apart) is null.
rt::Value longCount(qint64 count)
{
    // For seconds this limit comes early, at about 68 years between the two values; for days it is
    // millions of years.
    if (count < std::numeric_limits<qint32>::min() || count > std::numeric_limits<qint32>::max())
        return rt::Value::null(rt::Type::Long);
    return rt::Value(qint32(count));
}

} // namespace

std::optional<bool> dateTime(Function function, Arguments args, rt::Value &result, QString &error)
{
    const char *name = functionInfo(function).name;
    switch (function) {
    case Function::Year: case Function::Month: case Function::Day: case Function::DayName:
    case Function::DayNumber: case Function::RelativeDate:
        if (!hasDate(args[0]))
            return wrongType(name, args[0], error);
        break;
    case Function::Hour: case Function::Minute: case Function::Second: case Function::RelativeTime:
        if (!hasTime(args[0]))
            return wrongType(name, args[0], error);
        break;
    case Function::DaysAfter:
        // If the first argument has a date, the second must be the one refused, so the error names
        // the right value.
        if (!hasDate(args[0]) || !hasDate(args[1]))
            return wrongType(name, hasDate(args[0]) ? args[1] : args[0], error);
        break;
    case Function::SecondsAfter:
        if (!hasTime(args[0]) || !hasTime(args[1]))
            return wrongType(name, hasTime(args[0]) ? args[1] : args[0], error);
        break;
    default:
        return std::nullopt;
    }
    // Both halves of the first argument are read for every function that gets here, but a case
    // uses only the half that the first switch has checked for.
    const QDate date = args[0].toDate();
    const QTime time = args[0].toTime();
    switch (function) {
    case Function::Year: result = rt::Value(qint16(date.year())); break;
    case Function::Month: result = rt::Value(qint16(date.month())); break;
    case Function::Day: result = rt::Value(qint16(date.day())); break;
    case Function::DayName: result = rt::Value(dayName(date)); break;
    // Sunday is 7 in Qt and 7 % 7 + 1 gives 1; Monday gives 2 and Saturday 7.
    case Function::DayNumber: result = rt::Value(qint16(date.dayOfWeek() % 7 + 1)); break;  // Sunday is 1
    case Function::RelativeDate: result = rt::Value(date.addDays(args[1].toLongLong())); break;
    case Function::Hour: result = rt::Value(qint16(time.hour())); break;
    case Function::Minute: result = rt::Value(qint16(time.minute())); break;
    case Function::Second: result = rt::Value(qint16(time.second())); break;
    case Function::RelativeTime: result = rt::Value(relativeTime(time, args[1].toLongLong())); break;
    case Function::DaysAfter: result = longCount(date.daysTo(args[1].toDate())); break;
    // Only SecondsAfter is left for the default, as the first switch has turned away the functions
    // without a case.
    default: result = longCount(secondsAfter(args[0], args[1])); break;
    }
    return true;
}

} // namespace dw::functions
