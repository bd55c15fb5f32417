/*
 * Converts argument values to text, numbers, dates and times. callFunction asks conversion before
 * the other families; string can arrive with null arguments, the rest cannot. The numeric targets
 * share one helper that fails for a value it cannot convert but takes unreadable text as 0. Date
 * and time parts that make no valid value fall back to a fixed one, while to_date is the one that
 * fails on text it cannot read.
 */
#include "platform/datawindow/expression/functions_impl.h"

#include "platform/runtime/format.h"

namespace dw::functions {
namespace {

// ok tells the caller whether the result counts; on failure error already names the function and
// the value. The name is passed in, so real and double report themselves as "number".
rt::Value converted(const rt::Value &value, rt::Type type, const char *name, bool &ok, QString &error)
{
    ok = true;
    if (value.type() == rt::Type::String && type != rt::Type::String) {
        // Text that is no number converts to 0, as the runtime's conversions do.
        const auto number = rt::Value::parseNumber(value.toString());
        // The text passes through a decimal before it takes the target type, and ok stays true
        // whether or not it could be read.
        return rt::Value(number.value_or(rt::Decimal())).convert(type);
    }
    const rt::Value result = value.convert(type, &ok);
    if (!ok)
        wrongType(name, value, error);
    return result;
}

// A computed field applies one format to every row: the last one stays read.
const rt::DisplayFormat &displayFormat(const QString &text)
{
    // One pair per thread, so no lock is needed. The returned reference is overwritten by the next
    // call with another text on the same thread, so use it at once and do not keep it.
    static thread_local QString lastText;
    static thread_local rt::DisplayFormat last;
    if (text != lastText || last.isEmpty()) {
        last = rt::DisplayFormat(text);
        lastText = text;
    }
    return last;
}

rt::Value date(Arguments args)
{
    // Three arguments are year, month and day. date(2023, 2, 30) is no valid day and gives
    // 1900-01-01 instead of an error.
    if (args.size() == 3) {
        const QDate d(args[0].toLong(), args[1].toLong(), args[2].toLong());
        return rt::Value(d.isValid() ? d : QDate(1900, 1, 1));
    }
    return rt::Value(args[0].toDate());
}

rt::Value time(Arguments args)
{
    if (args.size() >= 3) {
        // The fourth argument counts microseconds and QTime takes milliseconds: 250000 becomes
        // 250, and 1999 is cut to 1. Parts out of range, such as hour 25, give midnight.
        const int micro = args.size() == 4 ? args[3].toLong() : 0;
        const QTime t(args[0].toLong(), args[1].toLong(), args[2].toLong(), micro / 1000);
        return rt::Value(t.isValid() ? t : QTime(0, 0));
    }
    return rt::Value(args[0].toTime());
}

rt::Value dateTime(Arguments args)
{
    // With two arguments the day comes from the first and the time of day from the second.
    if (args.size() == 2)
        return rt::Value::dateTime(rt::Value(args[0].toDate()), rt::Value(args[1].toTime()));
    return rt::Value(args[0].toDateTime());
}

} // namespace

std::optional<bool> conversion(Function function, Arguments args, rt::Value &result, QString &error)
{
    bool ok = true;
    switch (function) {
    case Function::String:
        // A null format gives null text, but a null value is handed to the format, which decides
        // how to show it. Without a format a null value gives a null of type String, not an
        // untyped one.
        if (args.size() == 2) {
            result = args[1].isNull() ? rt::Value::null(rt::Type::String)
                                      : rt::Value(displayFormat(args[1].toString()).apply(args[0]));
        } else {
            result = args[0].isNull() ? rt::Value::null(rt::Type::String) : rt::Value(args[0].toString());
        }
        return true;
    case Function::Number:
    case Function::Real:
    case Function::Double:
        result = converted(args[0], rt::Type::Double, "number", ok, error);
        return ok;
    case Function::Integer:
        result = converted(args[0], rt::Type::Integer, "integer", ok, error);
        return ok;
    case Function::Long:
        result = converted(args[0], rt::Type::Long, "long", ok, error);
        return ok;
    case Function::Dec:
        result = converted(args[0], rt::Type::Decimal, "dec", ok, error);
        return ok;
    case Function::Date:
        result = date(args);
        return true;
    case Function::Time:
        result = time(args);
        return true;
    case Function::DateTime:
        result = dateTime(args);
        return true;
    case Function::ToDate:
        // The database's TO_DATE in conditions built for it: the texts those
        // conditions hold are dates with an optional time, whatever the mask.
        if (const auto value = rt::Value::parseDateTime(args[0].toString())) {
            result = rt::Value(*value);
            return true;
        }
        error = QStringLiteral("to_date cannot read '%1'").arg(args[0].toString());
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace dw::functions
