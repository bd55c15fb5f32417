// '|' || code: a text literal never is NULL nor empty, and nor is a
// concatenation with one, so SQLite's || on the other text (NULL read as '')
// is Oracle's. Anything else keeps Oracle's rules in ora_concat.

#include "platform/oracle/rules/rules.h"

namespace oracle::rules {

using namespace ast;

void concatWithText(const Expr &e, Emitted &out)
{
    if (e.text != QLatin1String("||"))
        return;
    const Emitted &x = out.parts[0];
    const Emitted &y = out.parts[1];
    const bool xSure = x.facts.neverEmpty, ySure = y.facts.neverEmpty;
    const bool xText = x.kind == ColumnKind::Text, yText = y.kind == ColumnKind::Text;
    if (xSure && ySure)
        out.sql = QLatin1Char('(') + x.sql + QStringLiteral(" || ") + y.sql + QLatin1Char(')');
    else if (xSure && yText)
        out.sql = QLatin1Char('(') + x.sql + QStringLiteral(" || coalesce(") + y.sql + QStringLiteral(", ''))");
    else if (ySure && xText)
        out.sql = QStringLiteral("(coalesce(") + x.sql + QStringLiteral(", '') || ") + y.sql + QLatin1Char(')');
    else
        return;
    out.facts.neverEmpty = true;
    out.facts.byRule = true;
}

} // namespace oracle::rules
