#pragma once

// Each speed rule, one file apiece. An expression rule runs after the plain
// lowering of a node has filled out (its SQL, kind and parts) and may replace
// the SQL with its own and add facts; it leaves out as it is where its case
// does not hold.

#include "platform/oracle/ast.h"
#include "platform/oracle/emitted.h"
#include "platform/oracle/rules/speedrules.h"

#include <QHash>

#include <functional>
#include <optional>

namespace oracle {
class SchemaInfo;
}

namespace oracle::rules {

// After the plain lowering of e: each rule that is on may put its own SQL in
// out and say what it knows of it.
void lowered(const ast::Expr &e, Emitted &out, SpeedRules &rules);

// The largest magnitude a whole-number expression may reach and still be
// worked out by SQLite's integer operators (far inside 64 bits).
constexpr qint64 kLargestWhole = 1'000'000'000'000;
// a·b, or nullopt past kLargestWhole.
std::optional<qint64> boundedProduct(qint64 a, qint64 b);
// The value of a literal whole-number expression such as (24*60).
std::optional<qint64> constantOf(const ast::Expr &e);

bool wholeArithmetic(const ast::Expr &e, Emitted &out, SpeedRules &rules);
void wholeRemainder(const ast::Expr &e, Emitted &out, SpeedRules &rules);
void keepRatio(const ast::Expr &e, Emitted &out, SpeedRules &rules);
void truncExactRatio(const ast::Expr &e, Emitted &out, SpeedRules &rules);
void dateSlice(const ast::Expr &e, Emitted &out);
void digitSliceAsNumber(const ast::Expr &e, Emitted &out);
void substrOfToChar(const ast::Expr &e, Emitted &out);
void toDatePlus(const ast::Expr &e, Emitted &out);
void timeOfDayBand(const ast::Expr &e, Emitted &out, SpeedRules &rules);
void concatWithText(const ast::Expr &e, Emitted &out);

// Whole terms that the items of one block repeat, each worked out once per row
// in a derived table of the table's own name.
struct HoistedTerms {
    // The occurrences to read from the derived table, and the name each reads.
    QHash<const ast::Expr *, std::pair<QString, Facts>> names;
    QStringList columns;        // "sql AS name", one per term
};
// Whether block b is one the rule takes: the outermost block of one table,
// without grouping, stars or aggregates.
bool mayHoist(const ast::QueryBlock &b, bool outermost);
HoistedTerms repeatedWholeTerms(const ast::QueryBlock &b, const std::vector<Emitted> &items);
// from and where moved into the derived table that works the terms out.
QString hoistedFrom(const ast::QueryBlock &b, const std::vector<ast::OrderItem> &order, const SchemaInfo &schema,
                    const QString &exposed, const QString &table, const QString &from, const QString &where,
                    const QStringList &terms);

// Whether the WHERE conjuncts keep the column from being NULL in every row
// they let through, so that where SQLite puts NULLs does not matter. sameColumn
// tells whether two column references name one column.
bool keptFromNull(const ast::Expr &column, const std::vector<const ast::Expr *> &where,
                  const std::function<bool(const ast::Expr &, const ast::Expr &)> &sameColumn);

} // namespace oracle::rules
