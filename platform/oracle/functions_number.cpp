// Number functions. TRUNC and ROUND also take a DATE, decided per row.

#include "platform/oracle/functions_groups.h"
#include "platform/oracle/functions_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace oracle::fn {

namespace {

// Reads argument i as a NUMBER. False when the result is already set: NULL for a
// NULL argument, ORA-01722 for a text that is no number.
bool readNumber(sqlite3_context *ctx, sqlite3_value *v, Number &n)
{
    // The order matters: a date is refused with its own datatype error before toNumber could
    // report it as an invalid number.
    const Kind kind = kindOf(v);
    if (kind == Kind::Null) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (kind == Kind::Date) {
        resultError(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        return false;
    }
    if (!toNumber(v, n)) {
        resultInvalidNumber(ctx);
        return false;
    }
    return true;
}

void roundOrTrunc(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool round)
{
    // A whole number to whole places or finer is itself: the common case of
    // TRUNC(x, 0) in interval labels, decided without reading a Number.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER
        && (argc == 1 || (sqlite3_value_type(argv[1]) == SQLITE_INTEGER && sqlite3_value_int64(argv[1]) >= 0))) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    DateTime d;
    // kindOf also fills d when the value is a date, so no second parse is needed. The unit
    // argument is then a word, not a count of places.
    if (kindOf(argv[0], &d) == Kind::Date) {
        resultRoundedDate(ctx, d, argc > 1 ? argv[1] : nullptr, round);
        return;
    }
    Number n;
    if (!readNumber(ctx, argv[0], n))
        return;
    qint64 places = 0;
    if (argc > 1) {
        Number p;
        if (!readNumber(ctx, argv[1], p))
            return;
        // A fractional count is cut, so 1.9 places means 1. A count that is still no integer after
        // truncation counts as 0.
        places = truncNumber(p, 0).isInteger ? truncNumber(p, 0).i : 0;
        // Keeps the int casts below from narrowing a huge count into a wrong one.
        places = std::clamp<qint64>(places, -400, 400);
    }
    resultNumber(ctx, round ? roundNumber(n, int(places)) : truncNumber(n, int(places)));
}

void truncFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    roundOrTrunc(ctx, argc, argv, false);
}

void roundFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    roundOrTrunc(ctx, argc, argv, true);
}

void ceilFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number n;
    if (!readNumber(ctx, argv[0], n))
        return;
    // An integer is its own ceiling. For a double, cleanDecimal has to run first: binary noise
    // just above a whole number would otherwise lift the result by one.
    resultNumber(ctx, n.isInteger ? n : Number::ofDouble(std::ceil(cleanDecimal(n.d))));
}

void floorFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number n;
    if (!readNumber(ctx, argv[0], n))
        return;
    // Here the noise to remove is the kind just below a whole number, which would drop the result
    // by one.
    resultNumber(ctx, n.isInteger ? n : Number::ofDouble(std::floor(cleanDecimal(n.d))));
}

// MOD(m, n) takes the sign of m (m − n·TRUNC(m/n)), and MOD(m, 0) is m.
void modFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number m;
    Number n;
    if (!readNumber(ctx, argv[0], m) || !readNumber(ctx, argv[1], n))
        return;
    // Must come before the integer branch, where % by zero is undefined.
    if (n.isZero()) {
        resultNumber(ctx, m);
        return;
    }
    if (m.isInteger && n.isInteger) {
        // C++ % already takes the sign of the dividend: −7 % 3 = −1. A divisor of −1 is answered
        // directly because the smallest qint64 % −1 overflows.
        resultNumber(ctx, Number::ofInteger(n.i == -1 ? 0 : m.i % n.i));
        return;
    }
    resultNumber(ctx, Number::ofDouble(cleanDecimal(std::fmod(m.toDouble(), n.toDouble()))));
}

void signFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number n;
    if (!readNumber(ctx, argv[0], n))
        return;
    sqlite3_result_int(ctx, n.sign());
}

void absFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number n;
    if (!readNumber(ctx, argv[0], n))
        return;
    // The smallest qint64 has no positive counterpart, so negating it would overflow. It goes
    // through double instead.
    if (n.isInteger && n.i != std::numeric_limits<qint64>::min())
        resultNumber(ctx, Number::ofInteger(n.i < 0 ? -n.i : n.i));
    else
        resultNumber(ctx, Number::ofDouble(std::fabs(n.toDouble())));
}

void powerFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number base;
    Number exponent;
    if (!readNumber(ctx, argv[0], base) || !readNumber(ctx, argv[1], exponent))
        return;
    // Small whole exponents are multiplied out to stay exact: power(2, 10) is ten steps to 1024,
    // and exponent 0 gives 1. On overflow, as for power(2, 63), the partial product is dropped and
    // std::pow computes the value anew.
    if (base.isInteger && exponent.isInteger && exponent.i >= 0 && exponent.i < 64) {
        qint64 r = 1;
        bool overflow = false;
        for (qint64 i = 0; i < exponent.i && !overflow; ++i)
            overflow = __builtin_mul_overflow(r, base.i, &r);
        if (!overflow) {
            resultNumber(ctx, Number::ofInteger(r));
            return;
        }
    }
    // A negative base with a fractional exponent has no real result and std::pow would return NaN,
    // so the exponent is reported as out of range.
    if (base.toDouble() < 0 && !exponent.isInteger) {
        resultOutOfRange(ctx, exponent);
        return;
    }
    resultNumber(ctx,
                 Number::ofDouble(cleanDecimal(std::pow(base.toDouble(), exponent.toDouble()))));
}

void sqrtFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Number n;
    if (!readNumber(ctx, argv[0], n))
        return;
    // Checked first because std::sqrt of a negative number is NaN.
    if (n.sign() < 0) {
        resultOutOfRange(ctx, n);
        return;
    }
    resultNumber(ctx, Number::ofDouble(cleanDecimal(std::sqrt(n.toDouble()))));
}

} // namespace

// TRUNC and ROUND are defined once for each argument count, and the shared callbacks tell the
// forms apart by argc. The chain stops at the first failure, leaving earlier definitions in place.
bool registerNumberFunctions(sqlite3 *db)
{
    return defineFunction(db, "trunc", 1, truncFunction)
        && defineFunction(db, "trunc", 2, truncFunction)
        && defineFunction(db, "round", 1, roundFunction)
        && defineFunction(db, "round", 2, roundFunction)
        && defineFunction(db, "ceil", 1, ceilFunction)
        && defineFunction(db, "floor", 1, floorFunction)
        && defineFunction(db, "mod", 2, modFunction) && defineFunction(db, "sign", 1, signFunction)
        && defineFunction(db, "abs", 1, absFunction)
        && defineFunction(db, "power", 2, powerFunction)
        && defineFunction(db, "sqrt", 1, sqrtFunction);
}

} // namespace oracle::fn
