// TRUNC of an exact ratio. Oracle's division is exact to 38 digits, so TRUNC
// of a quotient of whole numbers is SQLite's integer division of the two
// products: away from a whole result the digits lost cannot move it across
// one, and at a whole result both are exact. The products and quotients are
// kept as facts of each * and /; the SQL there stays Oracle's general
// arithmetic, wherever the value itself is used.

#include "platform/oracle/rules/rules.h"

#include <numeric>

namespace oracle::rules {

using namespace ast;

namespace {

std::optional<Ratio> ratioOf(const Expr &e, const Emitted &lowered, SpeedRules &rules)
{
    if (lowered.facts.ratio)
        return lowered.facts.ratio;
    const std::optional<qint64> bound = rules.whole(e, lowered);
    if (!bound)
        return std::nullopt;
    Ratio r;
    if (e.kind == Expr::Kind::Number) {
        r.factor = *bound;
    } else {
        r.numerator << lowered.sql;
        r.numeratorBound = *bound;
    }
    return r;
}

// 1 / y of an exact quotient: numerator and denominator change places.
Ratio inverse(const Ratio &y)
{
    Ratio r;
    r.factor = y.factor < 0 ? -y.divisor : y.divisor;
    r.divisor = y.factor < 0 ? -y.factor : y.factor;
    r.numerator = y.denominator;
    r.denominator = y.numerator;
    r.numeratorBound = y.denominatorBound;
    r.denominatorBound = y.numeratorBound;
    return r;
}

QString product(qint64 literal, const QStringList &factors)
{
    QStringList all = factors;
    if (literal != 1 || all.isEmpty())
        all.prepend(QString::number(literal));
    return QLatin1Char('(') + all.join(QStringLiteral(" * ")) + QLatin1Char(')');
}

} // namespace

void keepRatio(const Expr &e, Emitted &out, SpeedRules &rules)
{
    const bool isProduct = e.text == QLatin1String("*");
    if (!isProduct && e.text != QLatin1String("/"))
        return;
    const std::optional<Ratio> x = ratioOf(*e.args[0], out.parts[0], rules);
    std::optional<Ratio> y = ratioOf(*e.args[1], out.parts[1], rules);
    if (!x || !y || (!isProduct && y->factor == 0))
        return;
    if (!isProduct)
        y = inverse(*y);
    const std::optional<qint64> factor = boundedProduct(x->factor, y->factor);
    const std::optional<qint64> divisor = boundedProduct(x->divisor, y->divisor);
    const std::optional<qint64> nBound = boundedProduct(x->numeratorBound, y->numeratorBound);
    const std::optional<qint64> dBound = boundedProduct(x->denominatorBound, y->denominatorBound);
    if (!factor || !divisor || !nBound || !dBound)
        return;
    Ratio r;
    r.factor = *factor;
    r.divisor = *divisor;
    r.numerator = x->numerator + y->numerator;
    r.denominator = x->denominator + y->denominator;
    r.numeratorBound = *nBound;
    r.denominatorBound = *dBound;
    const qint64 common = std::gcd(r.factor, r.divisor);
    if (common > 1) {
        r.factor /= common;
        r.divisor /= common;
    }
    // both products, literal parts included, stay inside SQLite's integers
    if (!boundedProduct(r.factor, r.numeratorBound) || !boundedProduct(r.divisor, r.denominatorBound))
        return;
    out.facts.ratio = r;
}

// TRUNC(q) or TRUNC(q, 0): SQLite's integer division truncates towards zero
// as TRUNC does. A denominator that may be zero at run time leaves that row
// to Oracle's arithmetic (ORA-01476, or NULL).
void truncExactRatio(const Expr &e, Emitted &out, SpeedRules &rules)
{
    if (e.text != QLatin1String("TRUNC") || e.args.empty() || e.args.size() > 2)
        return;
    if (e.args.size() == 2 && (e.args[1]->kind != Expr::Kind::Number || e.args[1]->text != QLatin1String("0")))
        return;
    const std::optional<Ratio> r = ratioOf(*e.args[0], out.parts[0], rules);
    if (!r)
        return;
    const QString numerator = product(r->factor, r->numerator);
    if (r->divisor == 1 && r->denominator.isEmpty()) {
        out.sql = numerator;
    } else if (r->denominator.isEmpty()) {
        out.sql = QLatin1Char('(') + numerator + QStringLiteral(" / ") + QString::number(r->divisor) + QLatin1Char(')');
    } else {
        out.sql = QStringLiteral("CASE WHEN ") + product(1, r->denominator) + QStringLiteral(" = 0 THEN ") + out.sql
                  + QStringLiteral(" ELSE ") + numerator + QStringLiteral(" / ") + product(r->divisor, r->denominator)
                  + QStringLiteral(" END");
    }
    out.kind = ColumnKind::Number;
    // |N| at most its bound, |D| at least 1 when not zero
    out.facts.whole = (r->factor < 0 ? -r->factor : r->factor) * r->numeratorBound / r->divisor;
    out.facts.byRule = true;
}

} // namespace oracle::rules
