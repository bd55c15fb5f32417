// Oracle's + - * / and || decided at run time: SQLite knows no DATE, so the
// translator emits these calls and the operands' types are looked at per row.

#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <cmath>
#include <cstring>
#include <string>

namespace oracle::fn {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr const char *kExpectedNumber =
    "ORA-00932: inconsistent datatypes: expected NUMBER got DATE";

// One argument after its type is settled. Only the member that matches kind is meaningful; for
// Null neither is.
struct Operand
{
    Kind kind = Kind::Null;
    Number number;
    DateTime date;
};

// False after raising the error for an operand that is neither NUMBER nor DATE.
// Runs for every operator of every row, so the value's type is asked for once.
bool readOperand(sqlite3_context *ctx, sqlite3_value *v, Operand &o)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        o.kind = Kind::Null;
        return true;
    case SQLITE_INTEGER:
        o.kind = Kind::Number;
        o.number = Number::ofInteger(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        o.kind = Kind::Number;
        o.number = Number::ofDouble(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        // Oracle treats the empty text as NULL, so it must be caught before the number parser sees
        // it.
        if (size == 0) {
            o.kind = Kind::Null;
            return true;
        }
        // The stored DATE form is tried first, and only on texts of exactly its length. A text of
        // that length that is no date, such as a long numeral, still goes on to the number parser.
        if (size == kDateTextLength && parseDateText(text, size, o.date)) {
            o.kind = Kind::Date;
            return true;
        }
        if (!parseNumberText(text, size, o.number)) {
            resultInvalidNumber(ctx);
            return false;
        }
        o.kind = Kind::Number;
        return true;
    }
    default:
        resultError(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got BLOB");
        return false;
    }
}

// False means the result is already set, to an error or to NULL, and the caller just returns. Both
// operands are read before the NULL test, so NULL + 'abc' raises the invalid number error instead
// of giving NULL.
bool readOperands(sqlite3_context *ctx, sqlite3_value **argv, Operand &a, Operand &b)
{
    if (!readOperand(ctx, argv[0], a) || !readOperand(ctx, argv[1], b))
        return false;
    if (a.kind == Kind::Null || b.kind == Kind::Null) {
        sqlite3_result_null(ctx);
        return false;
    }
    return true;
}

// Both operands as NUMBERs, for * and /, which take no DATE.
bool readNumbers(sqlite3_context *ctx, sqlite3_value **argv, Operand &a, Operand &b)
{
    if (!readOperands(ctx, argv, a, b))
        return false;
    // NULL was settled in readOperands, so DATE * NULL is NULL and only DATE with a real operand
    // is an error.
    if (a.kind == Kind::Date || b.kind == Kind::Date) {
        resultError(ctx, kExpectedNumber);
        return false;
    }
    return true;
}

Number fromDouble(double v)
{
    return Number::ofDouble(cleanDecimal(v));
}

// A DATE moved by a number of days, fractions rounded to the whole second.
void resultShiftedDate(sqlite3_context *ctx, const DateTime &d, const Number &days, int sign)
{
    // More days than the years of a DATE span cannot land in them: the year
    // error, before the seconds could overflow.
    constexpr qint64 kSpan = qint64(4.0e11);
    qint64 seconds = 0;
    if (days.isInteger) {
        // Whole days are checked before the multiplication: up to 4629629 days either way pass,
        // which keeps the product within kSpan and far from the 64-bit limit.
        if (days.i > kSpan / kSecondsPerDay || days.i < -kSpan / kSecondsPerDay) {
            // Year 0 is no valid DATE year; it is passed on so that resultDate raises the year
            // error.
            resultDate(ctx, DateTime{0, 1, 1, 0, 0, 0});
            return;
        }
        seconds = days.i * kSecondsPerDay;
    } else {
        const double s = cleanDecimal(days.d * double(kSecondsPerDay));
        // The finite test is needed on its own, because a NaN compares false with kSpan and would
        // reach llround, whose result is then unspecified.
        if (!std::isfinite(s) || std::fabs(s) > double(kSpan)) {
            resultDate(ctx, DateTime{0, 1, 1, 0, 0, 0});
            return;
        }
        // Half seconds round away from zero: 0.00001 days is 0.864 seconds and moves the date by
        // 1. The sign is applied afterwards, so adding and subtracting the same amount move by
        // equal steps.
        seconds = std::llround(s);
    }
    resultDate(ctx, fromSeconds(toSeconds(d) + sign * seconds));
}

// DATE + NUMBER works in either order. Two integers stay exact in 64 bits; when their sum
// overflows, as 9223372036854775807 + 1 does, or either operand is REAL, the sum is taken in
// double.
void oraAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a;
    Operand b;
    if (!readOperands(ctx, argv, a, b))
        return;
    if (a.kind == Kind::Date && b.kind == Kind::Date) {
        resultError(ctx, "ORA-00975: date + date not allowed");
    } else if (a.kind == Kind::Date) {
        resultShiftedDate(ctx, a.date, b.number, 1);
    } else if (b.kind == Kind::Date) {
        resultShiftedDate(ctx, b.date, a.number, 1);
    } else {
        qint64 r = 0;
        if (a.number.isInteger && b.number.isInteger
            && !__builtin_add_overflow(a.number.i, b.number.i, &r))
            resultNumber(ctx, Number::ofInteger(r));
        else
            resultNumber(ctx, fromDouble(a.number.toDouble() + b.number.toDouble()));
    }
}

// Unlike addition this is not symmetric: DATE - NUMBER moves the date back, NUMBER - DATE is an
// error, and DATE - DATE gives a number of days, negative when the first date is earlier.
void oraSub(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a;
    Operand b;
    if (!readOperands(ctx, argv, a, b))
        return;
    if (a.kind == Kind::Date && b.kind == Kind::Date) {
        // Days between, from whole seconds: exact when the difference is whole days.
        const qint64 s = toSeconds(a.date) - toSeconds(b.date);
        // From 1 January 00:00 to 2 January 12:00 is 129600 seconds, which leaves 43200 over and
        // gives 1.5; 172800 leaves nothing and gives the integer 2.
        if (s % kSecondsPerDay == 0)
            resultNumber(ctx, Number::ofInteger(s / kSecondsPerDay));
        else
            resultNumber(ctx, Number::ofDouble(double(s) / double(kSecondsPerDay)));
    } else if (a.kind == Kind::Date) {
        resultShiftedDate(ctx, a.date, b.number, -1);
    } else if (b.kind == Kind::Date) {
        resultError(ctx, kExpectedNumber);
    } else {
        qint64 r = 0;
        if (a.number.isInteger && b.number.isInteger
            && !__builtin_sub_overflow(a.number.i, b.number.i, &r))
            resultNumber(ctx, Number::ofInteger(r));
        else
            resultNumber(ctx, fromDouble(a.number.toDouble() - b.number.toDouble()));
    }
}

void oraMul(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a;
    Operand b;
    if (!readNumbers(ctx, argv, a, b))
        return;
    qint64 r = 0;
    if (a.number.isInteger && b.number.isInteger
        && !__builtin_mul_overflow(a.number.i, b.number.i, &r))
        resultNumber(ctx, Number::ofInteger(r));
    else
        resultNumber(ctx, fromDouble(a.number.toDouble() * b.number.toDouble()));
}

void oraDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a;
    Operand b;
    if (!readNumbers(ctx, argv, a, b))
        return;
    // Tested before the integer branch, where % by zero would be undefined. A NULL operand has
    // already returned, so NULL / 0 is NULL and not this error.
    if (b.number.isZero()) {
        resultError(ctx, "ORA-01476: divisor is equal to zero");
        return;
    }
    // Oracle's division is exact: 7/2 is 3.5, never 3.
    if (a.number.isInteger && b.number.isInteger && !(a.number.i == INT64_MIN && b.number.i == -1)
        && a.number.i % b.number.i == 0) {
        // 6/3 stays the integer 2. INT64_MIN / -1 is kept out of this branch because its quotient
        // does not fit in 64 bits; it is divided as double below.
        resultNumber(ctx, Number::ofInteger(a.number.i / b.number.i));
        return;
    }
    resultNumber(ctx, fromDouble(a.number.toDouble() / b.number.toDouble()));
}

void oraNeg(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Operand a;
    if (!readOperand(ctx, argv[0], a))
        return;
    if (a.kind == Kind::Null) {
        sqlite3_result_null(ctx);
    } else if (a.kind == Kind::Date) {
        resultError(ctx, kExpectedNumber);
    } else if (a.number.isInteger && a.number.i != INT64_MIN) {
        // INT64_MIN has no positive counterpart in 64 bits, so it is negated as a double in the
        // last branch.
        resultNumber(ctx, Number::ofInteger(-a.number.i));
    } else {
        resultNumber(ctx, Number::ofDouble(-a.number.toDouble()));
    }
}

// Oracle's ||: a NULL operand counts as the empty text, and the empty text is NULL.
void oraConcat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const TextArg a(argv[0]);
    const TextArg b(argv[1]);
    if (a.isNull()) {
        resultTransientText(ctx, b.data(), b.size());
        return;
    }
    if (b.isNull()) {
        resultTransientText(ctx, a.data(), a.size());
        return;
    }
    const int n = a.size() + b.size();
    // Results of up to 256 bytes are built on the stack, which spares an allocation per row;
    // longer ones use the string.
    char small[256];
    std::string large;
    char *out = small;
    if (n > int(sizeof small)) {
        large.resize(size_t(n));
        out = large.data();
    }
    std::memcpy(out, a.data(), size_t(a.size()));
    std::memcpy(out + a.size(), b.data(), size_t(b.size()));
    // SQLite must take its own copy, since both buffers end with this call.
    sqlite3_result_text(ctx, out, n, SQLITE_TRANSIENT);
}

// SYSDATE is fixed for the whole statement, as in Oracle: the function is declared
// deterministic, so SQLite evaluates it once per statement run.
void oraSysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The pointer given as user data in registerArithmetic.
    const auto *clock = static_cast<const Clock *>(sqlite3_user_data(ctx));
    resultDate(ctx, clockNow(clock));
}

} // namespace

// The date arithmetic of oraAdd and oraSub for a caller that already holds the DATE unpacked, such
// as toDatePlus. The sign, 1 or -1, picks both the direction and the error raised when days turns
// out to be a DATE.
void resultDatePlus(sqlite3_context *ctx, const DateTime &d, sqlite3_value *days, int sign)
{
    Operand n;
    if (!readOperand(ctx, days, n))
        return;
    if (n.kind == Kind::Null)
        sqlite3_result_null(ctx);
    else if (n.kind == Kind::Date)
        resultError(ctx, sign > 0 ? "ORA-00975: date + date not allowed" : kExpectedNumber);
    else
        resultShiftedDate(ctx, d, n.number, sign);
}

// Only ora_sysdate receives the clock. SQLite's user data is a plain void pointer, hence the
// const_cast; oraSysdate takes it back as const and only reads it.
bool registerArithmetic(sqlite3 *db, const Clock *clock)
{
    return defineFunction(db, "ora_add", 2, oraAdd) && defineFunction(db, "ora_sub", 2, oraSub)
        && defineFunction(db, "ora_mul", 2, oraMul) && defineFunction(db, "ora_div", 2, oraDiv)
        && defineFunction(db, "ora_neg", 1, oraNeg)
        && defineFunction(db, "ora_concat", 2, oraConcat)
        && defineFunction(db, "ora_sysdate", 0, oraSysdate, const_cast<Clock *>(clock));
}

} // namespace oracle::fn
