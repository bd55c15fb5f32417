// Whole arithmetic: + - * of two whole numbers small enough that no result
// leaves SQLite's integers runs as SQLite's own operator, without a call per
// row; MOD of a whole number by a positive whole literal as SQLite's %.

#include "platform/oracle/rules/rules.h"

namespace oracle::rules {

using namespace ast;

std::optional<qint64> boundedProduct(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r) || r > kLargestWhole || r < -kLargestWhole)
        return std::nullopt;
    return r;
}

std::optional<qint64> constantOf(const Expr &e)
{
    if (e.kind == Expr::Kind::Number && e.text.size() <= 9
        && std::all_of(e.text.begin(), e.text.end(), [](QChar c) { return c.isDigit(); }))
        return e.text.toLongLong();
    if (e.kind != Expr::Kind::Binary || (e.text != QLatin1String("*") && e.text != QLatin1String("+")))
        return std::nullopt;
    const std::optional<qint64> x = constantOf(*e.args[0]);
    const std::optional<qint64> y = constantOf(*e.args[1]);
    if (!x || !y)
        return std::nullopt;
    // a sum of two bounded terms cannot overflow; kept inside the same bound
    return e.text == QLatin1String("*") ? boundedProduct(*x, *y) : boundedProduct(*x + *y, 1);
}

bool wholeArithmetic(const Expr &e, Emitted &out, SpeedRules &rules)
{
    const bool product = e.text == QLatin1String("*");
    if (!product && e.text != QLatin1String("+") && e.text != QLatin1String("-"))
        return false;
    const std::optional<qint64> x = rules.whole(*e.args[0], out.parts[0]);
    const std::optional<qint64> y = rules.whole(*e.args[1], out.parts[1]);
    if (!x || !y)
        return false;
    if (product && *x != 0 && *y > kLargestWhole / *x)
        return false;
    const qint64 bound = product ? *x * *y : *x + *y;
    if (bound > kLargestWhole)
        return false;
    out.sql = QLatin1Char('(') + out.parts[0].sql + QLatin1Char(' ') + e.text + QLatin1Char(' ') + out.parts[1].sql
              + QLatin1Char(')');
    out.kind = ColumnKind::Number;
    out.facts.whole = bound;
    out.facts.byRule = true;
    return true;
}

// SQLite's % keeps the dividend's sign, as Oracle's MOD does, and the divisor
// is never zero.
void wholeRemainder(const Expr &e, Emitted &out, SpeedRules &rules)
{
    if (e.text != QLatin1String("MOD") || e.args.size() != 2 || e.args[1]->kind != Expr::Kind::Number)
        return;
    const std::optional<qint64> x = rules.whole(*e.args[0], out.parts[0]);
    const std::optional<qint64> y = rules.whole(*e.args[1], out.parts[1]);
    if (!x || !y || *y == 0)
        return;
    out.sql = QLatin1Char('(') + out.parts[0].sql + QStringLiteral(" % ") + out.parts[1].sql + QLatin1Char(')');
    out.kind = ColumnKind::Number;
    out.facts.whole = std::min(*x, *y - 1);
    out.facts.byRule = true;
}

} // namespace oracle::rules
