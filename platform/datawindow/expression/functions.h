#pragma once

#include "platform/runtime/value.h"

#include <QString>
#include <QStringView>

#include <span>

namespace dw {

// The functions of the expression language. Names compare without regard to
// case; the parser resolves them once, so evaluation switches on the number.
enum class Function {
    None,
    // conversions
    String, Number, Integer, Long, Real, Dec, Double, Date, Time, DateTime, ToDate,
    // text
    Len, Left, Right, Mid, Pos, LastPos, Trim, LeftTrim, RightTrim, Upper, Lower,
    Space, Fill, Replace, Match, Char, Asc,
    // numbers
    Abs, Ceiling, Truncate, Round, Mod, Int, Sign, Max, Min, Sqrt, Exp, Log,
    // dates and times
    Today, Now, Year, Month, Day, Hour, Minute, Second, DaysAfter, SecondsAfter,
    RelativeDate, RelativeTime, DayName, DayNumber,
    // tests
    IsNull, IsNumber, IsDate, IsTime,
    // the data window
    If, Rgb, GetRow, CurrentRow, RowCount, Page, PageCount, LookUpDisplay, Describe,
    // aggregates over rows
    Sum, Count, Avg, AggregateMin, AggregateMax, First, Last,
    // crosstab summaries over a row's value columns
    CrosstabSum, CrosstabMin, CrosstabMax, CrosstabAvg, CrosstabCount,
};

struct FunctionInfo
{
    Function function;
    const char *name;  // lower case
    int minArgs;
    int maxArgs;
};

// nullptr for a name that is no function of the language.
const FunctionInfo *findFunction(QStringView name);
const FunctionInfo &functionInfo(Function function);

bool isAggregate(Function function);

using Arguments = std::span<const rt::Value>;

// The longest text an expression makes, in characters. A longer one fails
// with an error instead of taking the memory: no data window shows, prints or
// saves texts anywhere near it.
constexpr qsizetype kMaxTextLength = qsizetype(1) << 20;
// All the texts one evaluation of an expression makes (or its parsing works
// out once), together: beyond it the evaluation fails, so that no expression
// takes more than moments for a row however its texts are nested.
constexpr qint64 kMaxTextMade = 8 * qint64(kMaxTextLength);
// False with error when `what` would make a text of length characters, more
// than kMaxTextLength.
bool textFits(QLatin1StringView what, qint64 length, QString &error);

// A function that needs nothing but its arguments' values. A null argument
// gives a null result except where the function is about nulls (isnull) or
// shows them (string with a format). False with error when an argument is of
// a type the function does not take.
bool callFunction(Function function, Arguments args, rt::Value &result, QString &error);

} // namespace dw
