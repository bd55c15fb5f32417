// Hoisted whole terms: a block of one table without grouping works out the
// whole-number terms its items repeat once per row, in a derived table of the
// same name that SQLite must not flatten (OFFSET), so that the items read them.

#include "platform/oracle/rules/rules.h"

#include "platform/oracle/translator.h"

#include <QSet>

#include <algorithm>

namespace oracle::rules {

using namespace ast;

namespace {

bool isAggregateCall(const Expr &e)
{
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                        QStringLiteral("MIN"), QStringLiteral("MAX")};
    // an analytic function reads its window's rows too
    if (e.kind == Expr::Kind::Function && (names.contains(e.text) || e.over))
        return true;
    return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return isAggregateCall(*a); });
}

// A value worked out only on some rows may fail on the others (ORA-01476):
// nothing under these is taken.
bool choosesAmongArguments(const Expr &e)
{
    static const QSet<QString> choosing = {QStringLiteral("DECODE"), QStringLiteral("NVL"), QStringLiteral("NVL2"),
                                           QStringLiteral("ISNULL"), QStringLiteral("COALESCE")};
    return e.kind == Expr::Kind::Function && choosing.contains(e.text);
}

struct Occurrence {
    const Expr *node;
    const Emitted *lowered;
    std::vector<const Expr *> ancestors;
};

// The whole-number terms met outside any choice and any sub-select (only
// operators and calls are walked into), literals and binds left out: they
// cost nothing to repeat.
void collect(const Expr &e, const Emitted &lowered, std::vector<const Expr *> &path, std::vector<Occurrence> &out)
{
    if (lowered.facts.whole && e.kind != Expr::Kind::Number && e.kind != Expr::Kind::Bind)
        out.push_back({&e, &lowered, path});
    const bool walked = e.kind == Expr::Kind::Unary || e.kind == Expr::Kind::Binary
                        || (e.kind == Expr::Kind::Function && !choosesAmongArguments(e));
    if (!walked || lowered.parts.size() != e.args.size())
        return;
    path.push_back(&e);
    for (size_t i = 0; i < e.args.size(); ++i)
        collect(*e.args[i], lowered.parts[i], path, out);
    path.pop_back();
}

void forEachColumn(const Select &sel, const std::function<void(const Expr &)> &f);

void forEachColumn(const Expr &e, const std::function<void(const Expr &)> &f)
{
    if (e.kind == Expr::Kind::Column)
        f(e);
    for (const ExprPtr &a : e.args)
        forEachColumn(*a, f);
    if (e.select)
        forEachColumn(*e.select, f);
}

// Every column named anywhere in sel, its sub-selects included.
void forEachColumn(const Select &sel, const std::function<void(const Expr &)> &f)
{
    for (const QueryBlock &b : sel.blocks) {
        if (b.nested)
            forEachColumn(*b.nested, f);
        for (const SelectItem &item : b.items)
            forEachColumn(*item.expr, f);
        for (const TableRef &ref : b.from) {
            if (ref.subquery)
                forEachColumn(*ref.subquery, f);
        }
        for (const ExprPtr *e : {&b.where, &b.having}) {
            if (*e)
                forEachColumn(**e, f);
        }
        for (const ExprPtr &g : b.groupBy)
            forEachColumn(*g, f);
    }
    for (const OrderItem &o : sel.orderBy)
        forEachColumn(*o.expr, f);
}

} // namespace

bool mayHoist(const QueryBlock &b, bool outermost)
{
    if (!outermost || b.from.size() != 1 || !b.groupBy.empty() || b.having || b.from[0].subquery)
        return false;
    return std::none_of(b.items.begin(), b.items.end(), [](const SelectItem &item) {
        return item.expr->kind == Expr::Kind::Star || isAggregateCall(*item.expr);
    });
}

// The longest first, an occurrence inside one already taken not counting.
HoistedTerms repeatedWholeTerms(const QueryBlock &b, const std::vector<Emitted> &items)
{
    std::vector<Occurrence> found;
    std::vector<const Expr *> path;
    for (size_t i = 0; i < b.items.size() && i < items.size(); ++i)
        collect(*b.items[i].expr, items[i], path, found);
    QHash<QString, std::vector<const Occurrence *>> byText;
    for (const Occurrence &o : found)
        byText[o.lowered->sql].push_back(&o);
    QStringList texts = byText.keys();
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    QSet<const Expr *> taken;
    HoistedTerms terms;
    for (const QString &text : texts) {
        std::vector<const Occurrence *> free;
        for (const Occurrence *o : byText[text]) {
            if (std::none_of(o->ancestors.begin(), o->ancestors.end(), [&](const Expr *a) { return taken.contains(a); }))
                free.push_back(o);
        }
        if (free.size() < 2)
            continue;
        const QString name = sqlIdentifier(QStringLiteral("$W%1").arg(terms.columns.size() + 1));
        for (const Occurrence *o : free) {
            taken.insert(o->node);
            Facts facts;
            facts.whole = o->lowered->facts.whole;
            terms.names.insert(o->node, {name, facts});
        }
        terms.columns << text + QStringLiteral(" AS ") + name;
    }
    return terms;
}

// Only the columns of the table that the items and the ordering of b may name,
// also from a sub-select correlated to it, pass through.
QString hoistedFrom(const QueryBlock &b, const std::vector<OrderItem> &order, const SchemaInfo &schema,
                    const QString &exposed, const QString &table, const QString &from, const QString &where,
                    const QStringList &terms)
{
    QStringList names;
    const auto take = [&](const Expr &column) {
        ColumnKind kind = ColumnKind::Text;
        if (!names.contains(column.text) && schema.column(table, column.text, kind))
            names << column.text;
    };
    for (const SelectItem &item : b.items)
        forEachColumn(*item.expr, take);
    for (const OrderItem &o : order)
        forEachColumn(*o.expr, take);
    const QString name = sqlIdentifier(exposed);
    QStringList columns;
    for (const QString &c : names)
        columns << name + QLatin1Char('.') + sqlIdentifier(c);
    return QStringLiteral("(SELECT %1 FROM %2%3 LIMIT -1 OFFSET 0) AS %4")
        .arg((columns + terms).join(QStringLiteral(", ")), from, where, name);
}

} // namespace oracle::rules
