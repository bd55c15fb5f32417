/*
 * Computes the numeric functions together with rgb, max and min. number handles those three first,
 * because they skip the check that arguments are numbers, then checks the others and computes.
 * Where mathematics has no answer, as for a zero divisor or the root of a negative number, the
 * call succeeds with a typed null; errors are kept for arguments of the wrong type. Rounding goes
 * through decimals even for a double, and sameKind turns the outcome back into one.
 */
#include "platform/datawindow/expression/functions_impl.h"

#include <QtNumeric>

#include <cmath>
#include <limits>
#include <optional>

// Doubles stay doubles; whole numbers and decimals compute exactly as decimals.
namespace dw::functions {
namespace {

bool isDouble(const rt::Value &value)
{
    return value.type() == rt::Type::Double;
}

// A null of the kind when there is no value.
rt::Value sameKind(const rt::Value &like, const std::optional<rt::Decimal> &value)
{
    if (!value)
        return rt::Value::null(isDouble(like) ? rt::Type::Double : rt::Type::Decimal);
    // Only a double returns to its own type: rounding a whole number gives a decimal.
    return isDouble(like) ? rt::Value(value->toDouble()) : rt::Value(*value);
}

// Digits may be negative: round(1234, -2) is 1200. Digits beyond a decimal's
// 28 leave it as it is, or make it 0; nullopt when the result needs more digits
// than a decimal has (round(9e27, -28)).
std::optional<rt::Decimal> scaled(const rt::Decimal &value, qint64 digits, bool round)
{
    if (digits >= 0) {
        // The count is limited before the cast to int; otherwise a huge one could wrap to a small
        // or negative number of places.
        const int places = int(std::min<qint64>(digits, rt::Decimal::kMaxScale));
        return round ? value.rounded(places) : value.truncated(places);
    }
    // Besides giving the answer at once, this keeps the two loops below to at most kMaxDigits
    // turns.
    if (digits < -rt::Decimal::kMaxDigits)
        return rt::Decimal();
    const rt::Decimal ten(10);
    rt::Decimal shifted = value;
    // For round(1234, -2) the value is divided by ten twice to 12.34, rounded to 12, and
    // multiplied twice to 1200.
    for (qint64 i = 0; i < -digits; ++i)
        shifted = *rt::Decimal::divide(shifted, ten);   // a tenth of a decimal always is one
    std::optional<rt::Decimal> whole = round ? shifted.rounded(0) : shifted.truncated(0);
    // The test of whole must come before the dereference: multiply returns nothing once the
    // product is too large, and that empty result goes back to the caller.
    for (qint64 i = 0; i < -digits && whole; ++i)
        whole = rt::Decimal::multiply(*whole, ten);
    return whole;
}

// The colour as the runtime keeps it: blue in the high byte, red in the low;
// null for components that make no long.
rt::Value rgb(Arguments args)
{
    qint64 green = 0, blue = 0, colour = 0;
    // The checked steps run in order and stop at the first overflow, so a later one never uses a
    // wrapped value. rgb(255, 128, 1) is 255 + 32768 + 65536 = 98559. Components are not cut to
    // 255: rgb(256, 0, 0) equals rgb(0, 1, 0).
    if (qMulOverflow(args[1].toLongLong(), qint64(256), &green) || qMulOverflow(args[2].toLongLong(), qint64(65536), &blue)
        || qAddOverflow(args[0].toLongLong(), green, &colour) || qAddOverflow(colour, blue, &colour)
        || colour < std::numeric_limits<qint32>::min() || colour > std::numeric_limits<qint32>::max())
        return rt::Value::null(rt::Type::Long);
    return rt::Value(qint32(colour));
}

rt::Value floorOf(const rt::Value &x)
{
    if (isDouble(x))
        return rt::Value(std::floor(x.toDouble()));
    const rt::Decimal d = x.toDecimal();
    const rt::Decimal cut = d.truncated(0);
    // Truncation goes towards zero, so a negative number with a fraction ends up one too high:
    // -2.5 is cut to -2 and becomes -3, while -2 stays as it is.
    if (d.sign() < 0 && !(cut == d))
        return rt::Value(*rt::Decimal::subtract(cut, rt::Decimal(1)));
    return rt::Value(cut);
}

rt::Value ceilingOf(const rt::Value &x)
{
    if (isDouble(x))
        return rt::Value(std::ceil(x.toDouble()));
    const rt::Decimal d = x.toDecimal();
    const rt::Decimal cut = d.truncated(0);
    // The mirror case: 2.1 is cut to 2 and becomes 3, while -2.1 is already right at -2.
    if (d.sign() > 0 && !(cut == d))
        return rt::Value(*rt::Decimal::add(cut, rt::Decimal(1)));
    return rt::Value(cut);
}

// Mod takes the sign of the dividend; a zero divisor gives null.
rt::Value modulo(const rt::Value &a, const rt::Value &b)
{
    // One double is enough to compute in doubles, one decimal enough for decimals; the integer
    // route needs two whole numbers.
    if (isDouble(a) || isDouble(b)) {
        const double y = b.toDouble();
        return y == 0 ? rt::Value::null(rt::Type::Double) : rt::Value(std::fmod(a.toDouble(), y));
    }
    if (a.type() != rt::Type::Decimal && b.type() != rt::Type::Decimal) {
        // Whole numbers: C++'s % also takes the dividend's sign.
        const qint64 y = b.toLongLong();
        if (y == 0)
            return rt::Value::null(rt::Type::Long);
        const qint64 x = a.toLongLong();
        // A divisor of -1 leaves no remainder, and the smallest 64-bit number % -1 would overflow,
        // so the operator is not used for it.
        return y == -1 ? rt::Value(qint32(0)) : rt::Value(x % y).convert(rt::Type::Long);
    }
    const rt::Decimal x = a.toDecimal();
    const rt::Decimal y = b.toDecimal();
    const auto quotient = rt::Decimal::divide(x, y);
    if (!quotient)
        return rt::Value::null(rt::Type::Decimal);
    // The quotient is cut towards zero, which gives the dividend's sign: for mod(-7.5, 2) it is
    // -3.75, cut to -3, and -7.5 + 6 leaves -1.5.
    return rt::Value(*rt::Decimal::subtract(x, *rt::Decimal::multiply(y, quotient->truncated(0))));
}

rt::Value real(Function function, double x)
{
    // number sends only Sqrt, Exp and Log here, so the default is the logarithm, which has no
    // value at 0 or below.
    switch (function) {
    case Function::Sqrt: return x < 0 ? rt::Value::null(rt::Type::Double) : rt::Value(std::sqrt(x));
    case Function::Exp: return rt::Value(std::exp(x));
    default: return x <= 0 ? rt::Value::null(rt::Type::Double) : rt::Value(std::log(x));
    }
}

} // namespace

std::optional<bool> number(Function function, Arguments args, rt::Value &result, QString &error)
{
    switch (function) {
    case Function::Rgb:
        result = rgb(args);
        return true;
    case Function::Max:
    // Reads two arguments of whatever types less can compare, so a call with one must have become
    // an aggregate before this point.
    case Function::Min: {
        bool ok = true;
        const bool less = rt::Value::less(args[0], args[1], &ok).toBool();
        if (!ok)
            return wrongType(functionInfo(function).name, args[1], error);
        // min(3, 5) has less true and picks the first; max(3, 5) picks the second. The chosen
        // value keeps its own type. For equal values max takes the first and min the second.
        result = (less == (function == Function::Min)) ? args[0] : args[1];
        return true;
    }
    case Function::Abs: case Function::Ceiling: case Function::Truncate: case Function::Round:
    case Function::Mod: case Function::Int: case Function::Sign: case Function::Sqrt:
    case Function::Exp: case Function::Log:
        break;
    default:
        return std::nullopt;
    }
    // This check has to follow the switch. Ahead of it, the arguments of a date function would be
    // refused here before the date family was asked.
    for (const rt::Value &arg : args) {
        if (!arg.isNumber())
            return wrongType(functionInfo(function).name, arg, error);
    }
    const rt::Value &x = args[0];
    switch (function) {
    // The double serves only to find the sign; the result is the value itself or its negation, so
    // a decimal loses no digits.
    case Function::Abs: result = x.toDouble() < 0 ? rt::Value::negate(x) : x; break;
    case Function::Ceiling: result = ceilingOf(x); break;
    case Function::Int: result = floorOf(x); break;
    case Function::Truncate: result = sameKind(x, scaled(x.toDecimal(), args[1].toLongLong(), false)); break;
    case Function::Round: result = sameKind(x, scaled(x.toDecimal(), args[1].toLongLong(), true)); break;
    case Function::Mod: result = modulo(x, args[1]); break;
    case Function::Sign: result = rt::Value(qint16(isDouble(x) ? (x.toDouble() > 0) - (x.toDouble() < 0) : x.toDecimal().sign())); break;
    default: result = real(function, x.toDouble()); break;
    }
    return true;
}

} // namespace dw::functions
