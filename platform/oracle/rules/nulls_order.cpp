// NULL order from the WHERE: Oracle sorts NULLs last ascending and first
// descending, SQLite the other way, so the lowering writes NULLS LAST or
// NULLS FIRST, and SQLite then sorts instead of walking an index. Where the
// WHERE keeps the column from being NULL in every row it lets through (a
// comparison, BETWEEN, LIKE, IN or IS NOT NULL on the column itself) there
// are no NULLs to place, and the clause is left out.

#include "platform/oracle/rules/rules.h"

namespace oracle::rules {

using namespace ast;

namespace {

bool isColumn(const Expr &e)
{
    return e.kind == Expr::Kind::Column && !e.outer;
}

// The operands that cannot be NULL where the condition holds.
std::vector<const Expr *> nullRejected(const Expr &c)
{
    switch (c.kind) {
    case Expr::Kind::Compare:
    case Expr::Kind::Like:
    case Expr::Kind::Between: {
        std::vector<const Expr *> operands;
        for (const ExprPtr &a : c.args)
            operands.push_back(a.get());
        return operands;
    }
    case Expr::Kind::InList:
    case Expr::Kind::InSelect:
        return {c.args[0].get()};
    case Expr::Kind::IsNull:
        return c.negated ? std::vector<const Expr *>{c.args[0].get()} : std::vector<const Expr *>{};
    default:
        return {};
    }
}

} // namespace

bool keptFromNull(const Expr &column, const std::vector<const Expr *> &where,
                  const std::function<bool(const Expr &, const Expr &)> &sameColumn)
{
    if (!isColumn(column))
        return false;
    for (const Expr *c : where) {
        for (const Expr *operand : nullRejected(*c)) {
            if (isColumn(*operand) && sameColumn(column, *operand))
                return true;
        }
    }
    return false;
}

} // namespace oracle::rules
