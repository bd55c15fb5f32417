// SUBSTR(TO_CHAR(x, picture), …) in one call instead of two.

#include "platform/oracle/rules/rules.h"

namespace oracle::rules {

using namespace ast;

void substrOfToChar(const Expr &e, Emitted &out)
{
    if (e.text != QLatin1String("SUBSTR") || (e.args.size() != 2 && e.args.size() != 3))
        return;
    const Expr &inner = *e.args[0];
    const Emitted &call = out.parts[0];
    // A TO_CHAR that another rule has already rewritten keeps that form.
    if (inner.kind != Expr::Kind::Function || inner.text != QLatin1String("TO_CHAR") || inner.args.size() != 2
        || call.facts.byRule)
        return;
    // The inner value and picture come first, then the outer position and length; the loop starts
    // at 1 because part 0 is the absorbed call. SUBSTR(TO_CHAR(d, p), 4, 2) becomes
    // ora_to_char_substr(d, p, 4, 2).
    QStringList args{call.parts[0].sql, call.parts[1].sql};
    for (size_t i = 1; i < out.parts.size(); ++i)
        args << out.parts[i].sql;
    out.sql = QStringLiteral("ora_to_char_substr(") + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    out.facts.byRule = true;
}

} // namespace oracle::rules
