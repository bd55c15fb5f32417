// TO_DATE(t, picture) + n, n + TO_DATE(t, picture) and TO_DATE(t, picture) − n
// of a NUMBER n in one call.

#include "platform/oracle/rules/rules.h"

namespace oracle::rules {

using namespace ast;

namespace {

bool isPlainToDate(const Expr &e, const Emitted &lowered)
{
    return e.kind == Expr::Kind::Function && e.text == QLatin1String("TO_DATE") && e.args.size() == 2
           && !lowered.facts.byRule;
}

} // namespace

void toDatePlus(const Expr &e, Emitted &out)
{
    const bool plus = e.text == QLatin1String("+");
    if (!plus && e.text != QLatin1String("-"))
        return;
    int date = 0;
    // The left operand is tried first. A date on the right counts only for a plus, since n -
    // TO_DATE(t, p) does not move a date.
    if (!isPlainToDate(*e.args[0], out.parts[0])) {
        if (!plus || !isPlainToDate(*e.args[1], out.parts[1]))
            return;
        date = 1;
    }
    const Emitted &call = out.parts[size_t(date)];
    const Emitted &days = out.parts[size_t(1 - date)];
    // Anything not known to be a NUMBER keeps the plain SQL.
    if (days.kind != ColumnKind::Number)
        return;
    // The last argument is the sign: TO_DATE(t, p) - 2 becomes ora_to_date_plus(t, p, 2, -1), and
    // 2 + TO_DATE(t, p) ends in 2, 1.
    out.sql = QStringLiteral("ora_to_date_plus(%1, %2, %3, %4)")
                  .arg(call.parts[0].sql, call.parts[1].sql, days.sql, plus ? QStringLiteral("1") : QStringLiteral("-1"));
    out.facts.byRule = true;
}

} // namespace oracle::rules
