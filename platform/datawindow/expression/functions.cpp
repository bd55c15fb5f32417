/*
 * Holds the table of the language's functions with their argument counts, and evaluates calls that
 * need only argument values. findFunction leads from a name to its row and functionInfo from a
 * Function to its row; both hand out the table's own constant storage, so the result stays valid.
 * callFunction first answers the functions that must see nulls, then gives null for a call with a
 * null argument, then offers it to the conversion, text, number and date families until one claims
 * it. The families index their arguments unchecked, so a call must already satisfy minArgs and
 * maxArgs.
 */
#include "platform/datawindow/expression/functions.h"

#include "platform/datawindow/expression/functions_impl.h"

#include <QString>

#include <algorithm>
#include <array>

namespace dw {
namespace {

// Upper argument count for the crosstab functions, whose arguments form a list and not a fixed
// set.
constexpr int kMany = 64;

// A row holds the Function, its lower-case name, and the fewest and most arguments. Order matters
// twice: "min" and "max" occur in two rows and the name lookup stops at the first, and the first
// row of all is the fallback of functionInfo.
constexpr std::array kFunctions = {
    FunctionInfo{Function::String, "string", 1, 2},
    FunctionInfo{Function::Number, "number", 1, 1},
    FunctionInfo{Function::Integer, "integer", 1, 1},
    FunctionInfo{Function::Long, "long", 1, 1},
    FunctionInfo{Function::Real, "real", 1, 1},
    FunctionInfo{Function::Dec, "dec", 1, 1},
    FunctionInfo{Function::Double, "double", 1, 1},
    FunctionInfo{Function::Date, "date", 1, 3},
    FunctionInfo{Function::Time, "time", 1, 4},
    FunctionInfo{Function::DateTime, "datetime", 1, 2},
    FunctionInfo{Function::ToDate, "to_date", 1, 2},
    FunctionInfo{Function::Len, "len", 1, 1},
    FunctionInfo{Function::Left, "left", 2, 2},
    FunctionInfo{Function::Right, "right", 2, 2},
    FunctionInfo{Function::Mid, "mid", 2, 3},
    FunctionInfo{Function::Pos, "pos", 2, 3},
    FunctionInfo{Function::LastPos, "lastpos", 2, 3},
    FunctionInfo{Function::Trim, "trim", 1, 1},
    FunctionInfo{Function::LeftTrim, "lefttrim", 1, 1},
    FunctionInfo{Function::RightTrim, "righttrim", 1, 1},
    FunctionInfo{Function::Upper, "upper", 1, 1},
    FunctionInfo{Function::Lower, "lower", 1, 1},
    FunctionInfo{Function::Space, "space", 1, 1},
    FunctionInfo{Function::Fill, "fill", 2, 2},
    FunctionInfo{Function::Replace, "replace", 4, 4},
    FunctionInfo{Function::Match, "match", 2, 2},
    FunctionInfo{Function::Char, "char", 1, 1},
    FunctionInfo{Function::Asc, "asc", 1, 1},
    FunctionInfo{Function::Abs, "abs", 1, 1},
    FunctionInfo{Function::Ceiling, "ceiling", 1, 1},
    FunctionInfo{Function::Truncate, "truncate", 2, 2},
    FunctionInfo{Function::Round, "round", 2, 2},
    FunctionInfo{Function::Mod, "mod", 2, 2},
    FunctionInfo{Function::Int, "int", 1, 1},
    FunctionInfo{Function::Sign, "sign", 1, 1},
    FunctionInfo{Function::Max, "max", 1, 2},
    FunctionInfo{Function::Min, "min", 1, 2},
    FunctionInfo{Function::Sqrt, "sqrt", 1, 1},
    FunctionInfo{Function::Exp, "exp", 1, 1},
    FunctionInfo{Function::Log, "log", 1, 1},
    FunctionInfo{Function::Today, "today", 0, 0},
    FunctionInfo{Function::Now, "now", 0, 0},
    FunctionInfo{Function::Year, "year", 1, 1},
    FunctionInfo{Function::Month, "month", 1, 1},
    FunctionInfo{Function::Day, "day", 1, 1},
    FunctionInfo{Function::Hour, "hour", 1, 1},
    FunctionInfo{Function::Minute, "minute", 1, 1},
    FunctionInfo{Function::Second, "second", 1, 1},
    FunctionInfo{Function::DaysAfter, "daysafter", 2, 2},
    FunctionInfo{Function::SecondsAfter, "secondsafter", 2, 2},
    FunctionInfo{Function::RelativeDate, "relativedate", 2, 2},
    FunctionInfo{Function::RelativeTime, "relativetime", 2, 2},
    FunctionInfo{Function::DayName, "dayname", 1, 1},
    FunctionInfo{Function::DayNumber, "daynumber", 1, 1},
    FunctionInfo{Function::IsNull, "isnull", 1, 1},
    FunctionInfo{Function::IsNumber, "isnumber", 1, 1},
    FunctionInfo{Function::IsDate, "isdate", 1, 1},
    FunctionInfo{Function::IsTime, "istime", 1, 1},
    FunctionInfo{Function::If, "if", 3, 3},
    FunctionInfo{Function::Rgb, "rgb", 3, 3},
    FunctionInfo{Function::GetRow, "getrow", 0, 0},
    FunctionInfo{Function::CurrentRow, "currentrow", 0, 0},
    FunctionInfo{Function::RowCount, "rowcount", 0, 0},
    FunctionInfo{Function::Page, "page", 0, 0},
    FunctionInfo{Function::PageCount, "pagecount", 0, 0},
    FunctionInfo{Function::LookUpDisplay, "lookupdisplay", 1, 1},
    FunctionInfo{Function::Describe, "describe", 1, 1},
    FunctionInfo{Function::Sum, "sum", 1, 1},
    FunctionInfo{Function::Count, "count", 1, 1},
    FunctionInfo{Function::Avg, "avg", 1, 1},
    FunctionInfo{Function::AggregateMin, "min", 1, 1},
    FunctionInfo{Function::AggregateMax, "max", 1, 1},
    FunctionInfo{Function::First, "first", 1, 1},
    FunctionInfo{Function::Last, "last", 1, 1},
    FunctionInfo{Function::CrosstabSum, "crosstabsum", 1, kMany},
    FunctionInfo{Function::CrosstabMin, "crosstabmin", 1, kMany},
    FunctionInfo{Function::CrosstabMax, "crosstabmax", 1, kMany},
    FunctionInfo{Function::CrosstabAvg, "crosstabavg", 1, kMany},
    FunctionInfo{Function::CrosstabCount, "crosstabcount", 1, kMany},
};

} // namespace

const FunctionInfo *findFunction(QStringView name)
{
    // The scalar min and max come first in the table: the parser turns them
    // into aggregates when the call has a range or a single argument.
    for (const FunctionInfo &info : kFunctions) {
        // "RowCount" finds the row "rowcount". "MAX" gives Function::Max with one or two
        // arguments, and never AggregateMax, whose row comes later.
        if (name.compare(QLatin1StringView(info.name), Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

const FunctionInfo &functionInfo(Function function)
{
    // The search goes by enumerator, so AggregateMin finds its own row even though its name equals
    // that of the scalar Min.
    const auto it = std::find_if(kFunctions.begin(), kFunctions.end(),
                                 [function](const FunctionInfo &info) { return info.function == function; });
    // A Function without a row, such as None, yields the first row, that of string. The reference
    // is thus always valid, but the caller cannot tell from it that nothing was found.
    return it != kFunctions.end() ? *it : kFunctions.front();
}

// True for the aggregates over rows alone. The scalar Min and Max and the crosstab summaries
// answer false, so a caller has to tell those apart itself.
bool isAggregate(Function function)
{
    switch (function) {
    case Function::Sum:
    case Function::Count:
    case Function::Avg:
    case Function::AggregateMin:
    case Function::AggregateMax:
    case Function::First:
    case Function::Last:
        return true;
    default:
        return false;
    }
}

bool textFits(QLatin1StringView what, qint64 length, QString &error)
{
    // The limit itself still fits: 1048576 characters pass and 1048577 fail. On success error
    // keeps whatever it held.
    if (length <= kMaxTextLength)
        return true;
    error = QStringLiteral("%1 would make a text of %2 characters, more than the %3 an expression may make")
                .arg(what)
                .arg(length)
                .arg(kMaxTextLength);
    return false;
}

namespace functions {

// Returning false lets a family end with "return wrongType(...)". There the false becomes an
// optional that holds false, which callFunction reads as claimed but failed, not as a function of
// another family.
bool wrongType(const char *function, const rt::Value &value, QString &error)
{
    error = QStringLiteral("%1 cannot take %2").arg(QLatin1StringView(function), value.describe());
    return false;
}

} // namespace functions

bool callFunction(Function function, Arguments args, rt::Value &result, QString &error)
{
    // These functions must run ahead of the null check below: isnull of a null has to give true,
    // where that check would turn the answer into null.
    switch (function) {
    case Function::IsNull:
        result = rt::Value(args[0].isNull());
        return true;
    case Function::IsNumber:
        // The parse result is tested for holding a number, not for its value, so text that reads
        // as 0 counts as a number too.
        result = rt::Value(args[0].isNumber()
                           || (args[0].type() == rt::Type::String && rt::Value::parseNumber(args[0].toString())));
        return true;
    case Function::IsDate:
        // A datetime counts as a date here, but istime below accepts only a plain time or text
        // that reads as one.
        result = rt::Value(args[0].type() == rt::Type::Date || args[0].type() == rt::Type::DateTime
                           || (args[0].type() == rt::Type::String && rt::Value::parseDate(args[0].toString())));
        return true;
    case Function::IsTime:
        result = rt::Value(args[0].type() == rt::Type::Time
                           || (args[0].type() == rt::Type::String && rt::Value::parseTime(args[0].toString())));
        return true;
    case Function::String:
        // The optional can be dereferenced at once because conversion returns a value on each path
        // for String. It is called from here so that a null first argument still reaches the
        // format.
        return *functions::conversion(function, args, result, error);
    default:
        break;
    }
    // From here on no family sees a null argument, so their code needs no test for one. Functions
    // without arguments, such as today, pass straight through.
    for (const rt::Value &arg : args) {
        if (arg.isNull()) {
            result = rt::Value();
            return true;
        }
    }
    using Family = std::optional<bool> (*)(Function, Arguments, rt::Value &, QString &);
    // The families claim separate functions, so their order does not change a result. For mod(7,
    // 3), conversion and text return nullopt and number gives 1. The condition tests whether the
    // optional holds anything, so a held false also ends the search and leaves that family's error
    // in place.
    for (Family family : {functions::conversion, functions::text, functions::number, functions::dateTime}) {
        if (const std::optional<bool> done = family(function, args, result, error))
            return *done;
    }
    // Functions that no family claims end here, among them today, getrow, if and sum: their answer
    // depends on more than the argument values, or is not worked out by the families.
    error = QStringLiteral("%1 needs the data window").arg(QLatin1StringView(functionInfo(function).name));
    return false;
}

} // namespace dw
