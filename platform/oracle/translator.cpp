#include "platform/oracle/translator.h"

#include "platform/oracle/parser.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <numeric>

namespace oracle {

using namespace ast;

QString sqlLiteral(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString sqlIdentifier(const QString &name)
{
    // Built in one allocation: a long select names thousands of columns.
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('"');
    if (name.contains(QLatin1Char('"')))
        out += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        out += name;
    out += QLatin1Char('"');
    return out;
}

namespace {

using Kind = std::optional<ColumnKind>;

// The tables of one FROM clause, looked through from inner to outer blocks.
struct Scope {
    struct Entry {
        QString exposed;        // alias or table name
        QString table;          // empty for an inline view
        std::vector<QString> names;     // an inline view's columns
        std::vector<Kind> kinds;
        bool hasStar = false;   // an inline view with *: any name may be there
    };
    std::vector<Entry> entries;
    const Scope *parent = nullptr;
};

struct Resolved {
    const Scope *scope = nullptr;
    int entry = -1;
    Kind kind;
};

struct BlockOutput {
    QString sql;
    std::vector<QString> names;
    std::vector<Kind> kinds;
    std::vector<int> kindBinds;     // per column: the bind whose value tells an open kind, or -1
    int starAt = -1;        // the one * item, or -1; -2 when there are several
};

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Oracle names an unaliased expression by its text in upper case, blanks left out.
QString headingFor(const QString &source)
{
    QString out;
    bool inString = false;
    for (QChar c : source) {
        if (c == QLatin1Char('\''))
            inString = !inString;
        if (!inString && c.isSpace())
            continue;
        out += inString ? c : c.toUpper();
    }
    return out;
}

void flattenAnd(const Expr &e, std::vector<const Expr *> &out)
{
    if (e.kind == Expr::Kind::And) {
        for (const ExprPtr &a : e.args)
            flattenAnd(*a, out);
    } else {
        out.push_back(&e);
    }
}

// The (+) columns of e, sub-selects left out.
void outerColumns(const Expr &e, std::vector<const Expr *> &out)
{
    if (e.kind == Expr::Kind::Column && e.outer)
        out.push_back(&e);
    for (const ExprPtr &a : e.args)
        outerColumns(*a, out);
}

void allColumns(const Expr &e, std::vector<const Expr *> &out)
{
    if (e.kind == Expr::Kind::Column)
        out.push_back(&e);
    for (const ExprPtr &a : e.args)
        allColumns(*a, out);
}

bool containsRownum(const Expr &e)
{
    if (e.kind == Expr::Kind::Rownum)
        return true;
    for (const ExprPtr &a : e.args) {
        if (containsRownum(*a))
            return true;
    }
    return false;
}

bool isConstant(const Expr &e)
{
    switch (e.kind) {
    case Expr::Kind::Null:
    case Expr::Kind::Number:
    case Expr::Kind::String:
    case Expr::Kind::Bind:
    case Expr::Kind::Sysdate:
        return true;
    case Expr::Kind::Unary:
    case Expr::Kind::Binary:
        for (const ExprPtr &a : e.args) {
            if (!isConstant(*a))
                return false;
        }
        return true;
    default:
        return false;
    }
}

bool isAggregate(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                        QStringLiteral("MIN"), QStringLiteral("MAX")};
    return names.contains(name);
}

bool containsAggregate(const Expr &e)
{
    if (e.kind == Expr::Kind::Function && isAggregate(e.text))
        return true;
    for (const ExprPtr &a : e.args) {
        if (containsAggregate(*a))
            return true;
    }
    return false;
}

// The first known kind among kinds.
Kind firstKnown(std::initializer_list<Kind> kinds)
{
    for (const Kind &k : kinds) {
        if (k)
            return k;
    }
    return std::nullopt;
}

// '|' || code: a text literal never is NULL nor empty, and nor is a
// concatenation with one, so SQLite's || on the other text (NULL read as '')
// is Oracle's. Anything else keeps Oracle's rules in ora_concat. Empty when
// neither side is such a text.
QString concatenation(bool xSure, const QString &a, const Kind &ka, bool ySure, const QString &b, const Kind &kb)
{
    const bool xText = ka == ColumnKind::Text, yText = kb == ColumnKind::Text;
    if (xSure && ySure)
        return QLatin1Char('(') + a + QStringLiteral(" || ") + b + QLatin1Char(')');
    if (xSure && yText)
        return QLatin1Char('(') + a + QStringLiteral(" || coalesce(") + b + QStringLiteral(", ''))");
    if (ySure && xText)
        return QStringLiteral("(coalesce(") + a + QStringLiteral(", '') || ") + b + QLatin1Char(')');
    return {};
}

// TO_CHAR of a DATE column in a fixed-width numeric picture is a slice of the
// stored 'YYYY-MM-DD HH:MM:SS'; SQLite's substring (not the Oracle SUBSTR
// registered as substr) cuts it out. Empty when the picture is another one.
// The largest magnitude a whole-number expression may reach and still be
// worked out by SQLite's integer operators (far inside 64 bits).
constexpr qint64 kLargestWhole = 1'000'000'000'000;

struct DateSlice {
    int from;
    int length;
    bool digits;    // only digits: TO_NUMBER of it is an integer cast
};

std::optional<DateSlice> dateSlice(const QString &picture)
{
    static const QHash<QString, DateSlice> slices = {
        {QStringLiteral("yyyy-mm-dd hh24:mi:ss"), {1, 19, false}},
        {QStringLiteral("yyyy-mm-dd hh24:mi"), {1, 16, false}},
        {QStringLiteral("yyyy-mm-dd"), {1, 10, false}},
        {QStringLiteral("yyyy-mm"), {1, 7, false}},
        {QStringLiteral("hh24:mi:ss"), {12, 8, false}},
        {QStringLiteral("hh24:mi"), {12, 5, false}},
        {QStringLiteral("yyyy"), {1, 4, true}},
        {QStringLiteral("mm"), {6, 2, true}},
        {QStringLiteral("dd"), {9, 2, true}},
        {QStringLiteral("hh24"), {12, 2, true}},
        {QStringLiteral("mi"), {15, 2, true}},
        {QStringLiteral("ss"), {18, 2, true}},
    };
    const auto it = slices.constFind(picture.toLower());
    if (it == slices.constEnd())
        return std::nullopt;
    return it.value();
}

// An exact quotient of whole numbers, factor·N / (divisor·D), where N and D are
// products of whole expressions (SQL; none: 1) bounded in magnitude. Oracle's
// division is exact to 38 digits, so TRUNC of such a quotient is SQLite's
// integer division of the two products: away from a whole result the digits
// lost cannot move it across one, and at a whole result both are exact.
struct Ratio {
    qint64 factor = 1;          // any sign
    qint64 divisor = 1;         // positive
    QStringList numerator;
    QStringList denominator;
    qint64 numeratorBound = 1;  // |N| at most
    qint64 denominatorBound = 1;
};

class Emitter {
public:
    Emitter(const QString &source, const SchemaInfo &schema, const QString &owner, const Translator::BindShape &shape,
            Error &error)
        : source(source), schema(schema), owner(owner), shape(shape), error(error)
    {
    }

    // The binds asked about by arithmetic that a whole value would simplify.
    const QSet<int> &shapeBinds() const { return askedBinds; }

    bool select(const Select &sel, const Scope *outer, BlockOutput &out);
    bool expr(const Expr &e, const Scope &scope, QString &out, Kind *kind = nullptr);
    bool statement(const ast::Statement &st, Translation &tr);

private:
    bool fail(int code, const QString &detail = {})
    {
        if (error.ok())
            error = oraError(code, detail);
        return false;
    }

    bool block(const QueryBlock &b, const Scope *outer, const std::vector<OrderItem> &order, BlockOutput &out,
               QString &limit);
    QStringList passedColumns(const QueryBlock &b, const std::vector<OrderItem> &order, const QString &table) const;
    bool fromClause(const QueryBlock &b, Scope &scope, std::vector<const Expr *> &where, QString &from);
    bool rownumLimit(const Expr &conjunct, const Scope &scope, QString &limit, bool &taken);
    bool orderBy(const Select &sel, const Scope &scope, bool byPosition, QString &out);
    Resolved resolve(const Expr &column, const Scope &scope) const;
    Resolved columnOf(const Scope::Entry &entry, const QString &name) const;
    bool function(const Expr &e, const Scope &scope, QString &out, Kind &kind);
    bool sliceOfDate(const Expr &e, const QStringList &a, const std::vector<Kind> &k, QString &out) const;
    bool args(const Expr &e, const Scope &scope, QStringList &out, std::vector<Kind> &kinds);
    bool list(const std::vector<ExprPtr> &items, size_t from, const Scope &scope, QString &out);
    bool wholeArithmetic(const Expr &e, const QString &a, const QString &b, QString &out);
    bool wholeRemainder(const Expr &e, const QStringList &a, QString &out);
    std::optional<qint64> whole(const Expr &e);
    void record(const Expr &e, const QString &sql);
    QStringList hoistedTerms();
    bool items(const QueryBlock &b, const Scope &scope, BlockOutput &out, QStringList &items);
    std::optional<Ratio> ratioOf(const Expr &e, const QString &sql);
    void keepRatio(const Expr &e, const QString &a, const QString &b);
    void datePlus(const Expr &e, const QString &a, const Kind &ka, const QString &b, const Kind &kb, QString &out) const;
    bool truncatedRatio(const Expr &e, const QStringList &a, const QString &general, QString &out);
    bool timeLabelPlus(const Expr &e, const QString &general, QString &out);
    QString wholeTimeField(const Expr &e, const QString &sql, qint64 largest);
    QString secondsOf(const Expr &days, const QString &daysSql);

    bool createTable(const ast::Statement &st, Translation &tr);
    bool writeWhere(const ast::Statement &st, const Scope &target, QString &sql, Translation &tr);
    bool columnSql(const QString &table, const ColumnDef &def, QString &out);
    QString scaleTriggers(const QString &table, const std::vector<ColumnDef> &defs) const;

    int firstBind = -1;     // the first bind met since a select item began
    // Expressions known to be whole numbers no larger in magnitude than the
    // value: a small literal, an hour or a minute of a date, sums and products
    // of those. SQLite's own integer operators give Oracle's result on them.
    QHash<const Expr *, qint64> wholeBounds;
    // Products and quotients of whole numbers, for a TRUNC above them.
    QHash<const Expr *, Ratio> ratios;
    QSet<int> askedBinds;
    // Repeated whole-number terms of a block's items, worked out once per row.
    struct Recorded {
        const Expr *node;
        QString sql;
        std::vector<const Expr *> ancestors;
    };
    bool recording = false;
    std::vector<Recorded> recorded;
    std::vector<const Expr *> emitting;
    QHash<const Expr *, QString> hoisted;
    // Concatenations with a text literal: never NULL, never empty.
    QSet<const Expr *> nonEmptyTexts;
    // The arguments of a TO_CHAR(x, picture) or TO_DATE(t, picture) written as a call.
    QHash<const Expr *, QStringList> callArgs;
    // The operands of a ||, / or + as written, for the time-of-day label rewrite.
    QHash<const Expr *, std::pair<QString, QString>> operands;
    const QString &source;
    const SchemaInfo &schema;
    const QString &owner;
    const Translator::BindShape &shape;
    Error &error;
};

// ---------------------------------------------------------------- names

// The table a column belongs to, looking outwards block by block. An
// unqualified name found in two tables of one block is ambiguous (entry -2).
Resolved Emitter::resolve(const Expr &column, const Scope &scope) const
{
    for (const Scope *s = &scope; s; s = s->parent) {
        Resolved found;
        for (int i = 0; i < int(s->entries.size()); ++i) {
            const Scope::Entry &entry = s->entries[size_t(i)];
            if (!column.qualifier.isEmpty() && !sameName(entry.exposed, column.qualifier))
                continue;
            Resolved here = columnOf(entry, column.text);
            if (!column.qualifier.isEmpty())
                return {s, i, here.kind};
            if (here.entry < 0)
                continue;
            if (found.scope)
                return {s, -2, std::nullopt};
            found = {s, i, here.kind};
        }
        if (found.scope)
            return found;
    }
    return {};
}

// Whether one FROM entry has the column (entry 0) and of what kind.
Resolved Emitter::columnOf(const Scope::Entry &entry, const QString &name) const
{
    ColumnKind k = ColumnKind::Text;
    if (!entry.table.isEmpty())
        return schema.column(entry.table, name, k) ? Resolved{nullptr, 0, k} : Resolved{};
    for (size_t n = 0; n < entry.names.size(); ++n) {
        if (sameName(entry.names[n], name))
            return {nullptr, 0, entry.kinds[n]};
    }
    return entry.hasStar ? Resolved{nullptr, 0, std::nullopt} : Resolved{};
}

// ---------------------------------------------------------------- selects

bool Emitter::select(const Select &sel, const Scope *outer, BlockOutput &out)
{
    std::vector<BlockOutput> parts(sel.blocks.size());
    const bool compound = sel.blocks.size() > 1;
    bool wrapped = false;
    for (size_t i = 0; i < sel.blocks.size(); ++i) {
        const QueryBlock &b = sel.blocks[i];
        QString limit;
        if (b.nested) {
            BlockOutput inner;
            if (!select(*b.nested, outer, inner))
                return false;
            parts[i] = inner;
            parts[i].sql = QStringLiteral("SELECT * FROM (") + inner.sql + QLatin1Char(')');
            wrapped = true;
            continue;
        }
        static const std::vector<OrderItem> none;
        if (!block(b, outer, compound ? none : sel.orderBy, parts[i], limit))
            return false;
        if (!limit.isEmpty()) {
            // ROWNUM counts rows before any ordering, as a LIMIT inside does.
            if (compound || !sel.orderBy.empty()) {
                parts[i].sql = QStringLiteral("SELECT * FROM (") + parts[i].sql + QStringLiteral(" LIMIT ")
                               + limit + QLatin1Char(')');
                wrapped = true;
            } else {
                parts[i].sql += QStringLiteral(" LIMIT ") + limit;
            }
        }
    }

    // SQLite joins at most 500 terms in one compound; Oracle's operators all
    // bind left to right, so a long chain nests as (first chunk) op rest.
    QString sql = parts[0].sql;
    int terms = 1;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (terms == Translator::kCompoundChunk) {
            sql = QStringLiteral("SELECT * FROM (") + sql + QLatin1Char(')');
            terms = 1;
        }
        const QString &op = sel.operators[i - 1];
        sql += QLatin1Char(' ') + (op == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : op) + QLatin1Char(' ')
               + parts[i].sql;
        ++terms;
    }
    out.names = parts[0].names;
    out.kinds = parts[0].kinds;
    out.kindBinds = parts[0].kindBinds;
    out.starAt = parts[0].starAt;
    // Kinds the first block leaves open may show in later ones (NULL first).
    for (size_t i = 1; i < parts.size() && out.starAt == -1; ++i) {
        for (size_t c = 0; c < out.kinds.size() && c < parts[i].kinds.size(); ++c) {
            if (!out.kinds[c])
                out.kinds[c] = parts[i].kinds[c];
        }
    }

    if (!sel.orderBy.empty()) {
        // A compound, or a block wrapped for its ROWNUM limit, is ordered by
        // its output columns: by position or by name.
        Scope scope;
        scope.parent = outer;
        QString order;
        if (!orderBy(sel, scope, compound || wrapped, order))
            return false;
        sql += order;
    }
    out.sql = sql;
    return true;
}

bool Emitter::orderBy(const Select &sel, const Scope &scope, bool byPosition, QString &out)
{
    QStringList terms;
    for (const OrderItem &item : sel.orderBy) {
        const Expr &e = *item.expr;
        QString term;
        if (e.kind == Expr::Kind::Number) {
            term = e.text;
        } else if (byPosition) {
            // A compound is ordered by its columns' positions or names only.
            if (e.kind == Expr::Kind::Column && !e.outer) {
                term = sqlIdentifier(e.text);
            } else {
                const QString heading = headingFor(source.mid(e.begin, e.end - e.begin));
                const QueryBlock &first = sel.blocks[0];
                for (size_t i = 0; i < first.items.size() && term.isEmpty(); ++i) {
                    if (headingFor(first.items[i].sourceText) == heading)
                        term = QString::number(i + 1);
                }
                if (term.isEmpty())
                    return fail(1785);
            }
        } else if (e.kind == Expr::Kind::Column && e.qualifier.isEmpty()) {
            // an output alias or a column: SQLite looks for the alias first, as Oracle does
            term = sqlIdentifier(e.text);
        } else if (!expr(e, scope, term)) {
            return false;
        }
        // Text sorts in GBK byte order; ascending puts NULLs last, descending first.
        term += QStringLiteral(" COLLATE GBK");
        if (item.descending)
            term += QStringLiteral(" DESC");
        const bool nullsFirst = item.nulls == OrderItem::Nulls::Default ? item.descending
                                                                        : item.nulls == OrderItem::Nulls::First;
        term += nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        terms << term;
    }
    out = QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    return true;
}

bool Emitter::rownumLimit(const Expr &c, const Scope &scope, QString &limit, bool &taken)
{
    taken = false;
    if (!containsRownum(c))
        return true;
    if (c.kind == Expr::Kind::Compare && c.args.size() == 2) {
        const bool left = c.args[0]->kind == Expr::Kind::Rownum;
        const bool right = c.args[1]->kind == Expr::Kind::Rownum;
        const Expr &bound = left ? *c.args[1] : *c.args[0];
        QString op = c.text;
        if (right) {
            if (op == QLatin1String("<"))
                op = QStringLiteral(">");
            else if (op == QLatin1String(">"))
                op = QStringLiteral("<");
            else if (op == QLatin1String("<="))
                op = QStringLiteral(">=");
            else if (op == QLatin1String(">="))
                op = QStringLiteral("<=");
        }
        if ((left || right) && !containsRownum(bound) && isConstant(bound)) {
            QString value;
            if (!expr(bound, scope, value))
                return false;
            if (op == QLatin1String("<=")) {
                limit = QStringLiteral("max(0, ") + value + QLatin1Char(')');
            } else if (op == QLatin1String("<")) {
                limit = QStringLiteral("max(0, ceil(") + value + QStringLiteral(") - 1)");
            } else if (op == QLatin1String("=") && bound.kind == Expr::Kind::Number && bound.text == QLatin1String("1")) {
                limit = QStringLiteral("1");
            } else {
                return fail(900, QStringLiteral("ROWNUM %1 %2 is not supported").arg(op, bound.text));
            }
            taken = true;
            return true;
        }
    }
    return fail(900, QStringLiteral("ROWNUM is supported in WHERE only as ROWNUM <= n, ROWNUM < n or ROWNUM = 1"));
}

// Comma joins with Oracle's (+): the marked table becomes the right side of a
// LEFT JOIN whose ON takes every condition marked for it, so that a (+) side
// compared with a constant filters the join, not the result.
bool Emitter::fromClause(const QueryBlock &b, Scope &scope, std::vector<const Expr *> &where, QString &from)
{
    std::vector<QString> tableSql;
    for (const TableRef &ref : b.from) {
        Scope::Entry entry;
        entry.exposed = ref.exposedName();
        QString sql;
        if (ref.subquery) {
            BlockOutput inner;
            if (!select(*ref.subquery, scope.parent, inner))
                return false;
            entry.names = inner.names;
            entry.kinds = inner.kinds;
            entry.hasStar = inner.starAt != -1;
            sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
            if (!ref.alias.isEmpty())
                sql += QStringLiteral(" AS ") + sqlIdentifier(ref.alias);
        } else {
            entry.table = ref.name;
            sql = sqlIdentifier(ref.name);
            if (!ref.alias.isEmpty())
                sql += QStringLiteral(" AS ") + sqlIdentifier(ref.alias);
        }
        scope.entries.push_back(entry);
        tableSql.push_back(sql);
    }

    const int n = int(b.from.size());
    std::vector<std::vector<const Expr *>> joinConditions(static_cast<size_t>(n));
    std::vector<QSet<int>> dependsOn(static_cast<size_t>(n));
    std::vector<const Expr *> rest;
    for (const Expr *c : where) {
        std::vector<const Expr *> marked;
        outerColumns(*c, marked);
        if (marked.empty()) {
            rest.push_back(c);
            continue;
        }
        if (c->kind == Expr::Kind::Or || c->kind == Expr::Kind::InList || c->kind == Expr::Kind::InSelect
            || c->kind == Expr::Kind::Not)
            return fail(1719);
        QSet<int> markedEntries;
        for (const Expr *col : marked) {
            const Resolved r = resolve(*col, scope);
            if (r.entry == -2)
                return fail(918);
            if (r.scope != &scope)
                return fail(904, QStringLiteral("\"%1\"").arg(col->text));
            markedEntries.insert(r.entry);
        }
        if (markedEntries.size() > 1)
            return fail(1468);
        const int target = *markedEntries.begin();
        std::vector<const Expr *> columns;
        allColumns(*c, columns);
        QSet<int> deps;
        for (const Expr *col : columns) {
            if (col->outer)
                continue;
            const Resolved r = resolve(*col, scope);
            if (r.scope == &scope && r.entry != target)
                deps.insert(r.entry);
        }
        joinConditions[size_t(target)].push_back(c);
        dependsOn[size_t(target)].unite(deps);
    }

    // A table marked only against constants joins nothing: its conditions filter.
    std::vector<bool> outerJoined(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        if (joinConditions[size_t(i)].empty())
            continue;
        if (dependsOn[size_t(i)].isEmpty()) {
            for (const Expr *c : joinConditions[size_t(i)])
                rest.push_back(c);
            joinConditions[size_t(i)].clear();
        } else {
            outerJoined[size_t(i)] = true;
        }
    }

    QStringList inner;
    QSet<int> placed;
    for (int i = 0; i < n; ++i) {
        if (!outerJoined[size_t(i)]) {
            inner << tableSql[size_t(i)];
            placed.insert(i);
        }
    }
    if (inner.isEmpty())
        return fail(1416);
    from = inner.join(QStringLiteral(", "));
    while (placed.size() < n) {
        int next = -1;
        for (int i = 0; i < n && next < 0; ++i) {
            if (!placed.contains(i) && placed.contains(dependsOn[size_t(i)]))
                next = i;
        }
        if (next < 0)
            return fail(1416);
        QStringList on;
        for (const Expr *c : joinConditions[size_t(next)]) {
            QString sql;
            if (!expr(*c, scope, sql))
                return false;
            on << sql;
        }
        from += QStringLiteral(" LEFT JOIN ") + tableSql[size_t(next)] + QStringLiteral(" ON ")
                + on.join(QStringLiteral(" AND "));
        placed.insert(next);
    }
    where = rest;
    return true;
}

bool Emitter::block(const QueryBlock &b, const Scope *outer, const std::vector<OrderItem> &order, BlockOutput &out,
                    QString &limit)
{
    Scope scope;
    scope.parent = outer;
    std::vector<const Expr *> conjuncts;
    if (b.where)
        flattenAnd(*b.where, conjuncts);

    // ROWNUM bounds become a LIMIT; they count rows before grouping and DISTINCT.
    std::vector<const Expr *> filters;
    for (const Expr *c : conjuncts) {
        bool taken = false;
        if (!rownumLimit(*c, scope, limit, taken))
            return false;
        if (!taken)
            filters.push_back(c);
    }
    if (!limit.isEmpty()) {
        bool aggregates = !b.groupBy.empty() || b.distinct;
        for (const SelectItem &item : b.items)
            aggregates = aggregates || containsAggregate(*item.expr);
        if (aggregates)
            return fail(900, QStringLiteral("ROWNUM limits together with GROUP BY, DISTINCT or aggregates are not supported"));
    }

    QString from;
    if (!fromClause(b, scope, filters, from))
        return false;

    // A block of one table without grouping works out the whole-number terms
    // its items repeat once per row, in a derived table of the same name that
    // SQLite must not flatten (OFFSET), so that the items read them.
    bool hoist = !outer && b.from.size() == 1 && b.groupBy.empty() && !b.having && !b.from[0].subquery;
    for (const SelectItem &item : b.items)
        hoist = hoist && item.expr->kind != Expr::Kind::Star && !containsAggregate(*item.expr);
    QStringList items;
    recording = hoist;
    recorded.clear();
    const bool emitted = this->items(b, scope, out, items);
    recording = false;
    if (!emitted)
        return false;
    QStringList terms;
    if (hoist)
        terms = hoistedTerms();
    if (!terms.isEmpty()) {
        out = BlockOutput();
        items.clear();
        const bool again = this->items(b, scope, out, items);
        hoisted.clear();
        if (!again)
            return false;
    }
    QString where;
    if (!filters.empty()) {
        QStringList conditions;
        for (const Expr *c : filters) {
            QString w;
            if (!expr(*c, scope, w))
                return false;
            conditions << w;
        }
        where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!terms.isEmpty()) {
        const QString name = sqlIdentifier(scope.entries[0].exposed);
        // only the columns the items and the ordering read pass through
        QStringList columns = passedColumns(b, order, scope.entries[0].table);
        for (QString &c : columns)
            c = name + QLatin1Char('.') + sqlIdentifier(c);
        from = QStringLiteral("(SELECT %1 FROM %2%3 LIMIT -1 OFFSET 0) AS %4")
                   .arg((columns + terms).join(QStringLiteral(", ")), from, where, name);
        where.clear();
    }
    QString sql = QStringLiteral("SELECT ");
    if (b.distinct)
        sql += QStringLiteral("DISTINCT ");
    sql += items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from + where;
    if (!b.groupBy.empty()) {
        // A constant term groups nothing, and SQLite would read a number as a
        // column position: leave constants out, keeping one group for an
        // all-constant list (no rows in, no row out, as in Oracle).
        QStringList group;
        for (const ExprPtr &g : b.groupBy) {
            if (isConstant(*g))
                continue;
            QString term;
            if (!expr(*g, scope, term))
                return false;
            group << term;
        }
        if (group.isEmpty())
            group << QStringLiteral("NULL");
        sql += QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
    }
    if (b.having) {
        QString having;
        if (!expr(*b.having, scope, having))
            return false;
        sql += QStringLiteral(" HAVING ") + having;
    }
    out.sql = sql;
    return true;
}

bool Emitter::items(const QueryBlock &b, const Scope &scope, BlockOutput &out, QStringList &items)
{
    for (size_t i = 0; i < b.items.size(); ++i) {
        const SelectItem &item = b.items[i];
        const Expr &e = *item.expr;
        if (e.kind == Expr::Kind::Star) {
            items << (e.qualifier.isEmpty() ? QStringLiteral("*") : sqlIdentifier(e.qualifier) + QStringLiteral(".*"));
            out.starAt = out.starAt == -1 ? int(out.kinds.size()) : -2;
            out.kinds.push_back(std::nullopt);
            out.kindBinds.push_back(-1);
            out.names.push_back(QString());
            continue;
        }
        QString sql;
        Kind kind;
        firstBind = -1;
        if (!expr(e, scope, sql, &kind))
            return false;
        out.kindBinds.push_back(kind ? -1 : firstBind);
        QString name = item.alias;
        if (name.isEmpty())
            name = e.kind == Expr::Kind::Column ? e.text : headingFor(item.sourceText);
        items << sql + QStringLiteral(" AS ") + sqlIdentifier(name);
        out.names.push_back(name);
        out.kinds.push_back(kind);
    }

    return true;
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

// The columns of table that the items and the ordering of b may name, also
// from a sub-select correlated to it: every such name the table has.
QStringList Emitter::passedColumns(const QueryBlock &b, const std::vector<OrderItem> &order, const QString &table) const
{
    QStringList names;
    const auto take = [&](const Expr &column) {
        ColumnKind kind = ColumnKind::Text;
        const QString &name = column.text;
        if (!names.contains(name) && schema.column(table, column.text, kind))
            names << name;
    };
    for (const SelectItem &item : b.items)
        forEachColumn(*item.expr, take);
    for (const OrderItem &o : order)
        forEachColumn(*o.expr, take);
    return names;
}

// ---------------------------------------------------------------- expressions

bool Emitter::list(const std::vector<ExprPtr> &items, size_t from, const Scope &scope, QString &out)
{
    QStringList parts;
    for (size_t i = from; i < items.size(); ++i) {
        QString s;
        if (!expr(*items[i], scope, s))
            return false;
        parts << s;
    }
    out = parts.join(QStringLiteral(", "));
    return true;
}

bool Emitter::args(const Expr &e, const Scope &scope, QStringList &out, std::vector<Kind> &kinds)
{
    for (const ExprPtr &a : e.args) {
        QString s;
        Kind k;
        if (a->kind == Expr::Kind::Star) {
            s = QStringLiteral("*");
        } else if (!expr(*a, scope, s, &k)) {
            return false;
        }
        out << s;
        kinds.push_back(k);
    }
    return true;
}

bool Emitter::expr(const Expr &e, const Scope &scope, QString &out, Kind *kindOut)
{
    if (const auto it = hoisted.constFind(&e); it != hoisted.constEnd()) {
        out = *it;
        if (kindOut)
            *kindOut = ColumnKind::Number;
        return true;
    }
    Kind kind;
    auto sub = [&](const Expr &x, QString &s, Kind *k = nullptr) { return expr(x, scope, s, k); };
    emitting.push_back(&e);
    switch (e.kind) {
    case Expr::Kind::Null:
        out = QStringLiteral("NULL");
        break;
    case Expr::Kind::Number:
        out = e.text;
        kind = ColumnKind::Number;
        if (e.text.size() <= 9 && std::all_of(e.text.begin(), e.text.end(), [](QChar c) { return c.isDigit(); }))
            wholeBounds.insert(&e, e.text.toLongLong());
        break;
    case Expr::Kind::String:
        out = sqlLiteral(e.text);
        kind = ColumnKind::Text;
        break;
    case Expr::Kind::Bind:
        // equal whole numbers are read from one parameter, so that the terms
        // built on them are seen to be the same
        out = QStringLiteral("?%1").arg(size_t(e.bindIndex) < shape.size() && shape[size_t(e.bindIndex)] >= 0
                                            ? shape[size_t(e.bindIndex)] + 1
                                            : e.bindIndex + 1);
        if (firstBind < 0)
            firstBind = e.bindIndex;
        break;
    case Expr::Kind::Column: {
        out = e.qualifier.isEmpty() ? sqlIdentifier(e.text)
                                    : sqlIdentifier(e.qualifier) + QLatin1Char('.') + sqlIdentifier(e.text);
        kind = resolve(e, scope).kind;
        break;
    }
    case Expr::Kind::Star:
        out = QStringLiteral("*");
        break;
    case Expr::Kind::Rownum:
        // In a select list: the row's number in the order rows are produced.
        out = QStringLiteral("row_number() OVER ()");
        kind = ColumnKind::Number;
        break;
    case Expr::Kind::Sysdate:
        out = QStringLiteral("ora_sysdate()");
        kind = ColumnKind::Date;
        break;
    case Expr::Kind::Sequence:
        out = QStringLiteral("ora_%1(%2)").arg(e.text.toLower(), sqlLiteral(e.qualifier));
        kind = ColumnKind::Number;
        break;
    case Expr::Kind::Unary: {
        QString a;
        Kind k;
        if (!sub(*e.args[0], a, &k))
            return false;
        if (e.text == QLatin1String("+")) {
            out = a;
            kind = k;
        } else if (e.args[0]->kind == Expr::Kind::Number) {
            out = QStringLiteral("(-") + a + QLatin1Char(')');
            kind = ColumnKind::Number;
        } else {
            out = QStringLiteral("ora_neg(") + a + QLatin1Char(')');
            kind = ColumnKind::Number;
        }
        break;
    }
    case Expr::Kind::Binary: {
        QString a, b;
        Kind ka, kb;
        if (!sub(*e.args[0], a, &ka) || !sub(*e.args[1], b, &kb))
            return false;
        static const QHash<QString, QString> names = {
            {QStringLiteral("+"), QStringLiteral("ora_add")},    {QStringLiteral("-"), QStringLiteral("ora_sub")},
            {QStringLiteral("*"), QStringLiteral("ora_mul")},    {QStringLiteral("/"), QStringLiteral("ora_div")},
            {QStringLiteral("||"), QStringLiteral("ora_concat")},
        };
        if (wholeArithmetic(e, a, b, out)) {
            kind = ColumnKind::Number;
            break;
        }
        keepRatio(e, a, b);
        if (e.text == QLatin1String("||") || e.text == QLatin1String("/") || e.text == QLatin1String("+"))
            operands.insert(&e, {a, b});
        out = names.value(e.text) + QLatin1Char('(') + a + QStringLiteral(", ") + b + QLatin1Char(')');
        if (e.text == QLatin1String("||")) {
            const auto sure = [&](const Expr &x) { return x.kind == Expr::Kind::String || nonEmptyTexts.contains(&x); };
            const QString direct = concatenation(sure(*e.args[0]), a, ka, sure(*e.args[1]), b, kb);
            if (!direct.isEmpty()) {
                out = direct;
                nonEmptyTexts.insert(&e);
            }
        }
        const bool da = ka == ColumnKind::Date, db = kb == ColumnKind::Date;
        const bool plusMinus = e.text == QLatin1String("+") || e.text == QLatin1String("-");
        if (plusMinus)
            datePlus(e, a, ka, b, kb, out);
        if (e.text == QLatin1String("||"))
            kind = ColumnKind::Text;
        else if (e.text == QLatin1String("+") && (da || db))
            kind = ColumnKind::Date;
        else if (e.text == QLatin1String("-") && da && kb)
            kind = db ? ColumnKind::Number : ColumnKind::Date;
        else if (e.text == QLatin1String("-") && db)
            kind = ColumnKind::Number;
        else if (plusMinus && (!ka || !kb))
            kind = std::nullopt;    // a bind or NULL: a date or a number, as the value shows
        else
            kind = ColumnKind::Number;
        break;
    }
    case Expr::Kind::Compare: {
        QString a, b;
        if (!sub(*e.args[0], a) || !sub(*e.args[1], b))
            return false;
        out = a + QLatin1Char(' ') + e.text + QLatin1Char(' ') + b;
        kind = ColumnKind::Number;
        break;
    }
    case Expr::Kind::And:
    case Expr::Kind::Or: {
        QStringList parts;
        for (const ExprPtr &a : e.args) {
            QString s;
            if (!sub(*a, s))
                return false;
            parts << s;
        }
        out = QLatin1Char('(') + parts.join(e.kind == Expr::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
              + QLatin1Char(')');
        break;
    }
    case Expr::Kind::Not: {
        QString a;
        if (!sub(*e.args[0], a))
            return false;
        out = QStringLiteral("NOT (") + a + QLatin1Char(')');
        break;
    }
    case Expr::Kind::IsNull: {
        QString a;
        if (!sub(*e.args[0], a))
            return false;
        out = QLatin1Char('(') + a + (e.negated ? QStringLiteral(") IS NOT NULL") : QStringLiteral(") IS NULL"));
        break;
    }
    case Expr::Kind::Like: {
        QString a, p, esc;
        if (!sub(*e.args[0], a) || !sub(*e.args[1], p))
            return false;
        out = a + (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + p;
        if (e.args.size() > 2) {
            if (!sub(*e.args[2], esc))
                return false;
            out += QStringLiteral(" ESCAPE ") + esc;
        }
        out = QLatin1Char('(') + out + QLatin1Char(')');
        break;
    }
    case Expr::Kind::Between: {
        QString a, lo, hi;
        if (!sub(*e.args[0], a) || !sub(*e.args[1], lo) || !sub(*e.args[2], hi))
            return false;
        out = QLatin1Char('(') + a + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + lo
              + QStringLiteral(" AND ") + hi + QLatin1Char(')');
        break;
    }
    case Expr::Kind::InList: {
        QString a, items;
        if (!sub(*e.args[0], a) || !list(e.args, 1, scope, items))
            return false;
        out = QLatin1Char('(') + a + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items
              + QStringLiteral("))");
        break;
    }
    case Expr::Kind::InSelect:
    case Expr::Kind::Exists:
    case Expr::Kind::Subquery: {
        BlockOutput inner;
        const bool wasRecording = recording;
        recording = false;      // the sub-select's own rows
        if (!select(*e.select, &scope, inner))
            return false;
        recording = wasRecording;
        if (e.kind == Expr::Kind::Exists) {
            out = QStringLiteral("EXISTS (") + inner.sql + QLatin1Char(')');
        } else if (e.kind == Expr::Kind::Subquery) {
            out = QLatin1Char('(') + inner.sql + QLatin1Char(')');
            if (inner.kinds.size() == 1)
                kind = inner.kinds[0];
        } else {
            QString a;
            if (!sub(*e.args[0], a))
                return false;
            out = QLatin1Char('(') + a + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + inner.sql
                  + QStringLiteral("))");
        }
        break;
    }
    case Expr::Kind::Row: {
        QString items;
        if (!list(e.args, 0, scope, items))
            return false;
        out = QLatin1Char('(') + items + QLatin1Char(')');
        break;
    }
    case Expr::Kind::Case: {
        QString sql = QStringLiteral("CASE");
        size_t i = 0;
        if (e.hasOperand) {
            QString op;
            if (!sub(*e.args[0], op))
                return false;
            sql += QLatin1Char(' ') + op;
            i = 1;
        }
        const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
        for (; i + 1 < pairsEnd; i += 2) {
            QString w, t;
            Kind k;
            if (!sub(*e.args[i], w) || !sub(*e.args[i + 1], t, &k))
                return false;
            sql += QStringLiteral(" WHEN ") + w + QStringLiteral(" THEN ") + t;
            kind = firstKnown({kind, k});
        }
        if (e.hasElse) {
            QString o;
            Kind k;
            if (!sub(*e.args.back(), o, &k))
                return false;
            sql += QStringLiteral(" ELSE ") + o;
            kind = firstKnown({kind, k});
        }
        out = sql + QStringLiteral(" END");
        break;
    }
    case Expr::Kind::Function:
        if (!function(e, scope, out, kind))
            return false;
        break;
    }
    emitting.pop_back();
    if (recording)
        record(e, out);
    if (kindOut)
        *kindOut = kind;
    return true;
}

// A whole-number expression of a select item met outside any condition, for
// hoistedTerms. Literals and binds cost nothing to repeat.
void Emitter::record(const Expr &e, const QString &sql)
{
    if (e.kind == Expr::Kind::Number || e.kind == Expr::Kind::Bind || !wholeBounds.contains(&e))
        return;
    static const QSet<QString> choosing = {QStringLiteral("DECODE"), QStringLiteral("NVL"), QStringLiteral("NVL2"),
                                           QStringLiteral("ISNULL"), QStringLiteral("COALESCE")};
    for (const Expr *a : emitting) {
        // a value worked out only on some rows may fail on the others (ORA-01476)
        if (a->kind == Expr::Kind::Case || a->kind == Expr::Kind::And || a->kind == Expr::Kind::Or
            || (a->kind == Expr::Kind::Function && choosing.contains(a->text)))
            return;
    }
    recorded.push_back({&e, sql, emitting});
}

// The whole-number expressions that the items of one block repeat, each to be
// worked out once per row: the longest first, an occurrence inside one already
// taken not counting. Fills hoisted; returns "sql AS name" per term.
QStringList Emitter::hoistedTerms()
{
    QHash<QString, std::vector<const Recorded *>> byText;
    for (const Recorded &r : recorded)
        byText[r.sql].push_back(&r);
    QStringList texts = byText.keys();
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    QSet<const Expr *> taken;
    QStringList terms;
    for (const QString &text : texts) {
        std::vector<const Expr *> free;
        for (const Recorded *r : byText[text]) {
            if (std::none_of(r->ancestors.begin(), r->ancestors.end(), [&](const Expr *a) { return taken.contains(a); }))
                free.push_back(r->node);
        }
        if (free.size() < 2)
            continue;
        const QString name = sqlIdentifier(QStringLiteral("$W%1").arg(terms.size() + 1));
        for (const Expr *node : free) {
            taken.insert(node);
            hoisted.insert(node, name);
        }
        terms << text + QStringLiteral(" AS ") + name;
    }
    return terms;
}

// Whether a DATE expression's value is text written by this layer's own date
// functions, 'YYYY-MM-DD HH:MM:SS' with every field in its place (a year
// before 1000 or BC aside, which only the year's slice would see).
bool isWrittenDate(const Expr &e)
{
    static const QSet<QString> functions = {QStringLiteral("TO_DATE"), QStringLiteral("ADD_MONTHS"),
                                            QStringLiteral("LAST_DAY"), QStringLiteral("NEXT_DAY")};
    switch (e.kind) {
    case Expr::Kind::Sysdate:
        return true;
    case Expr::Kind::Binary:
        return e.text == QLatin1String("+") || e.text == QLatin1String("-");
    case Expr::Kind::Function:
        return functions.contains(e.text);
    default:
        return false;
    }
}

bool Emitter::sliceOfDate(const Expr &e, const QStringList &a, const std::vector<Kind> &k, QString &out) const
{
    if (e.text != QLatin1String("TO_CHAR") || e.args.size() != 2 || k[0] != ColumnKind::Date
        || e.args[1]->kind != Expr::Kind::String)
        return false;
    const std::optional<DateSlice> slice = dateSlice(e.args[1]->text);
    if (!slice)
        return false;
    if (e.args[0]->kind != Expr::Kind::Column && !(isWrittenDate(*e.args[0]) && slice->from > 4))
        return false;
    out = QStringLiteral("substring(%1, %2, %3)").arg(a[0]).arg(slice->from).arg(slice->length);
    return true;
}

// + - * of two whole numbers small enough that no result leaves SQLite's
// integers: its own operator, without a call per row.
bool Emitter::wholeArithmetic(const Expr &e, const QString &a, const QString &b, QString &out)
{
    const bool product = e.text == QLatin1String("*");
    if (!product && e.text != QLatin1String("+") && e.text != QLatin1String("-"))
        return false;
    const std::optional<qint64> x = whole(*e.args[0]);
    const std::optional<qint64> y = whole(*e.args[1]);
    if (!x || !y)
        return false;
    if (product && *x != 0 && *y > kLargestWhole / *x)
        return false;
    const qint64 bound = product ? *x * *y : *x + *y;
    if (bound > kLargestWhole)
        return false;
    out = QLatin1Char('(') + a + QLatin1Char(' ') + e.text + QLatin1Char(' ') + b + QLatin1Char(')');
    wholeBounds.insert(&e, bound);
    return true;
}

// MOD of a whole number by a positive whole literal: SQLite's % keeps the
// dividend's sign, as Oracle's MOD does, and the divisor is never zero.
bool Emitter::wholeRemainder(const Expr &e, const QStringList &a, QString &out)
{
    if (e.args.size() != 2 || e.args[1]->kind != Expr::Kind::Number)
        return false;
    const std::optional<qint64> x = whole(*e.args[0]);
    const std::optional<qint64> y = whole(*e.args[1]);
    if (!x || !y || *y == 0)
        return false;
    out = QLatin1Char('(') + a[0] + QStringLiteral(" % ") + a[1] + QLatin1Char(')');
    wholeBounds.insert(&e, std::min(*x, *y - 1));
    return true;
}

// The bound of a whole-number expression. A bind is one when the shape being
// translated says its value is; either way the question is kept, so that the
// session knows which values to look at.
std::optional<qint64> Emitter::whole(const Expr &e)
{
    if (e.kind == Expr::Kind::Bind) {
        askedBinds.insert(e.bindIndex);
        if (size_t(e.bindIndex) < shape.size() && shape[size_t(e.bindIndex)] >= 0)
            return Translator::kWholeBind;
        return std::nullopt;
    }
    const auto it = wholeBounds.constFind(&e);
    return it == wholeBounds.constEnd() ? std::nullopt : std::optional<qint64>(*it);
}

std::optional<Ratio> Emitter::ratioOf(const Expr &e, const QString &sql)
{
    if (const auto it = ratios.constFind(&e); it != ratios.constEnd())
        return *it;
    const std::optional<qint64> bound = whole(e);
    if (!bound)
        return std::nullopt;
    Ratio r;
    if (e.kind == Expr::Kind::Number) {
        r.factor = *bound;
    } else {
        r.numerator << sql;
        r.numeratorBound = *bound;
    }
    return r;
}

namespace {

// a·b, or nullopt past kLargestWhole.
std::optional<qint64> boundedProduct(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r) || r > kLargestWhole || r < -kLargestWhole)
        return std::nullopt;
    return r;
}

} // namespace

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

// x * y and x / y of exact quotients, kept for a TRUNC above (the SQL stays
// Oracle's general arithmetic wherever the value itself is used).
void Emitter::keepRatio(const Expr &e, const QString &a, const QString &b)
{
    const bool product = e.text == QLatin1String("*");
    if (!product && e.text != QLatin1String("/"))
        return;
    const std::optional<Ratio> x = ratioOf(*e.args[0], a);
    std::optional<Ratio> y = ratioOf(*e.args[1], b);
    if (!x || !y || (!product && y->factor == 0))
        return;
    if (!product)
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
    ratios.insert(&e, r);
}

// TO_DATE(t, picture) + n, n + TO_DATE(t, picture) and TO_DATE(t, picture) − n
// of a NUMBER n in one call.
void Emitter::datePlus(const Expr &e, const QString &a, const Kind &ka, const QString &b, const Kind &kb,
                       QString &out) const
{
    const auto parsed = [&](const Expr &x) {
        const auto it = callArgs.constFind(&x);
        return x.text == QLatin1String("TO_DATE") && it != callArgs.constEnd() ? *it : QStringList();
    };
    const bool plus = e.text == QLatin1String("+");
    QStringList call = parsed(*e.args[0]);
    QString days = b;
    Kind daysKind = kb;
    if (call.isEmpty() && plus) {
        call = parsed(*e.args[1]);
        days = a;
        daysKind = ka;
    }
    if (call.isEmpty() || daysKind != ColumnKind::Number)
        return;
    out = QStringLiteral("ora_to_date_plus(%1, %2, %3)")
              .arg(call.join(QStringLiteral(", ")), days, plus ? QStringLiteral("1") : QStringLiteral("-1"));
}

// TRUNC(q) or TRUNC(q, 0) of an exact quotient: SQLite's integer division,
// which truncates towards zero as TRUNC does. A denominator that may be zero
// at run time leaves that row to Oracle's arithmetic (ORA-01476, or NULL).
bool Emitter::truncatedRatio(const Expr &e, const QStringList &a, const QString &general, QString &out)
{
    if (e.args.empty() || e.args.size() > 2)
        return false;
    if (e.args.size() == 2 && (e.args[1]->kind != Expr::Kind::Number || e.args[1]->text != QLatin1String("0")))
        return false;
    const std::optional<Ratio> r = ratioOf(*e.args[0], a[0]);
    if (!r)
        return false;
    const auto product = [](qint64 literal, const QStringList &factors) {
        QStringList all = factors;
        if (literal != 1 || all.isEmpty())
            all.prepend(QString::number(literal));
        return QLatin1Char('(') + all.join(QStringLiteral(" * ")) + QLatin1Char(')');
    };
    const QString numerator = product(r->factor, r->numerator);
    if (r->divisor == 1 && r->denominator.isEmpty()) {
        out = numerator;
    } else if (r->denominator.isEmpty()) {
        out = QLatin1Char('(') + numerator + QStringLiteral(" / ") + QString::number(r->divisor) + QLatin1Char(')');
    } else {
        out = QStringLiteral("CASE WHEN ") + product(1, r->denominator) + QStringLiteral(" = 0 THEN ") + general
              + QStringLiteral(" ELSE ") + numerator + QStringLiteral(" / ") + product(r->divisor, r->denominator)
              + QStringLiteral(" END");
    }
    // |N| at most its bound, |D| at least 1 when not zero
    wholeBounds.insert(&e, (r->factor < 0 ? -r->factor : r->factor) * r->numeratorBound / r->divisor);
    return true;
}

namespace {

// The value of a literal whole-number expression such as (24*60).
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

bool isHourMinutePicture(const Expr &e)
{
    return e.kind == Expr::Kind::String && e.text.compare(QLatin1String("hh24:mi"), Qt::CaseInsensitive) == 0;
}

} // namespace

// One side of h || ':' || m as SQLite integer arithmetic can read it: a whole
// number written by TO_CHAR(x, '00') or concatenated as it is. Empty otherwise.
QString Emitter::wholeTimeField(const Expr &e, const QString &sql, qint64 largest)
{
    const Expr *x = &e;
    QString xSql = sql;
    if (e.kind == Expr::Kind::Function && e.text == QLatin1String("TO_CHAR") && e.args.size() == 2) {
        const auto it = callArgs.constFind(&e);
        if (e.args[1]->kind != Expr::Kind::String || e.args[1]->text != QLatin1String("00") || it == callArgs.constEnd())
            return {};
        x = e.args[0].get();
        xSql = it->at(0);
    }
    const std::optional<qint64> bound = whole(*x);
    return bound && *bound <= kLargestWhole / largest ? xSql : QString();
}

// The seconds a whole number of days or minutes (x / (24*60)) moves a date, as
// SQLite integer arithmetic. Empty when they are not exactly that.
QString Emitter::secondsOf(const Expr &days, const QString &daysSql)
{
    constexpr qint64 secondsPerDay = 86400;
    const Expr *x = &days;
    QString xSql = daysSql;
    qint64 perUnit = secondsPerDay;
    if (days.kind == Expr::Kind::Binary && days.text == QLatin1String("/")) {
        const std::optional<qint64> divisor = constantOf(*days.args[1]);
        const auto it = operands.constFind(&days);
        if (!divisor || *divisor <= 0 || secondsPerDay % *divisor != 0 || it == operands.constEnd())
            return {};
        x = days.args[0].get();
        xSql = it->first;
        perUnit = secondsPerDay / *divisor;
    }
    const std::optional<qint64> bound = whole(*x);
    if (!bound || !boundedProduct(*bound, perUnit))
        return {};
    return QStringLiteral("(%1 * %2)").arg(xSql, QString::number(perUnit));
}

// TO_CHAR(TO_DATE(h || ':' || m, 'hh24:mi') + n/(24*60), 'hh24:mi') of whole
// h, m and n: the end of a time-of-day band, worked out in minutes of the day.
// Only rows where TO_DATE reads h and m as they are (0-23, 0-59) and the date
// moves forward by less than a day — never out of the years a DATE holds —
// take it; every other row keeps the general form and with it Oracle's errors.
bool Emitter::timeLabelPlus(const Expr &e, const QString &general, QString &out)
{
    if (e.text != QLatin1String("TO_CHAR") || e.args.size() != 2 || !isHourMinutePicture(*e.args[1]))
        return false;
    const Expr &sum = *e.args[0];
    if (sum.kind != Expr::Kind::Binary || sum.text != QLatin1String("+"))
        return false;
    const auto isTimeOfDay = [](const Expr &x) {
        return x.kind == Expr::Kind::Function && x.text == QLatin1String("TO_DATE") && x.args.size() == 2
               && isHourMinutePicture(*x.args[1]);
    };
    const bool dateFirst = isTimeOfDay(*sum.args[0]);
    const Expr &date = *sum.args[dateFirst ? 0 : 1];
    const auto added = operands.constFind(&sum);
    if (!isTimeOfDay(date) || added == operands.constEnd())
        return false;
    const Expr &text = *date.args[0];
    const auto outer = operands.constFind(&text);
    if (text.kind != Expr::Kind::Binary || text.text != QLatin1String("||") || outer == operands.constEnd())
        return false;
    const Expr &left = *text.args[0];
    const auto inner = operands.constFind(&left);
    if (left.kind != Expr::Kind::Binary || left.text != QLatin1String("||") || inner == operands.constEnd()
        || left.args[1]->kind != Expr::Kind::String || left.args[1]->text != QLatin1String(":"))
        return false;
    const QString h = wholeTimeField(*left.args[0], inner->first, 3600);
    const QString m = wholeTimeField(*text.args[1], outer->second, 60);
    const QString s = secondsOf(*sum.args[dateFirst ? 1 : 0], dateFirst ? added->second : added->first);
    if (h.isEmpty() || m.isEmpty() || s.isEmpty())
        return false;
    const QString ofDay = QStringLiteral("((%1 * 3600 + %2 * 60 + %3) % 86400)").arg(h, m, s);
    // printf's own %02d must not meet QString::arg
    out = QStringLiteral("CASE WHEN %1 BETWEEN 0 AND 23 AND %2 BETWEEN 0 AND 59 AND %3 BETWEEN 0 AND 86399 THEN ")
              .arg(h, m, s)
          + QStringLiteral("printf('%02d:%02d', ") + ofDay + QStringLiteral(" / 3600, ") + ofDay
          + QStringLiteral(" % 3600 / 60) ELSE ") + general + QStringLiteral(" END");
    return true;
}

bool Emitter::function(const Expr &e, const Scope &scope, QString &out, Kind &kind)
{
    QStringList a;
    std::vector<Kind> k;
    if (!args(e, scope, a, k))
        return false;
    const QString &name = e.text;
    const int n = int(a.size());
    auto arity = [&](int min, int max) {
        if (n < min)
            return fail(938, name);
        if (n > max)
            return fail(939, name);
        return true;
    };
    auto argKind = [&](int i) { return i < n ? k[size_t(i)] : std::nullopt; };

    if (name == QLatin1String("DECODE")) {
        // DECODE matches NULL with NULL, which = never does.
        if (!arity(3, 1000))
            return false;
        QString sql = QStringLiteral("CASE");
        int i = 1;
        for (; i + 1 < n; i += 2) {
            sql += QStringLiteral(" WHEN ") + a[0] + QStringLiteral(" IS ") + a[i] + QStringLiteral(" THEN ") + a[i + 1];
            kind = firstKnown({kind, k[size_t(i + 1)]});
        }
        if (i < n) {
            sql += QStringLiteral(" ELSE ") + a[i];
            kind = firstKnown({kind, k[size_t(i)]});
        }
        out = sql + QStringLiteral(" END");
        return true;
    }
    if (name == QLatin1String("NVL") || name == QLatin1String("ISNULL")) {
        if (!arity(2, 2))
            return false;
        out = QStringLiteral("coalesce(") + a.join(QStringLiteral(", ")) + QLatin1Char(')');
        kind = firstKnown({k[0], k[1]});
        return true;
    }
    if (name == QLatin1String("NVL2")) {
        if (!arity(3, 3))
            return false;
        out = QStringLiteral("CASE WHEN ") + a[0] + QStringLiteral(" IS NOT NULL THEN ") + a[1] + QStringLiteral(" ELSE ")
              + a[2] + QStringLiteral(" END");
        kind = firstKnown({k[1], k[2]});
        return true;
    }
    if (isAggregate(name)) {
        if (!arity(1, 1))
            return false;
        out = name.toLower() + QLatin1Char('(') + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + a[0]
              + QLatin1Char(')');
        if (name == QLatin1String("MIN") || name == QLatin1String("MAX"))
            kind = k[0];
        else
            kind = ColumnKind::Number;
        return true;
    }
    if (e.distinct)
        return fail(900, QStringLiteral("DISTINCT in %1").arg(name));
    if (sliceOfDate(e, a, k, out)) {
        kind = ColumnKind::Text;
        timeLabelPlus(e, out, out);
        return true;
    }
    if (name == QLatin1String("TO_NUMBER") && n == 1 && e.args[0]->kind == Expr::Kind::Function
        && e.args[0]->text == QLatin1String("TO_CHAR") && e.args[0]->args.size() == 2
        && e.args[0]->args[1]->kind == Expr::Kind::String) {
        const std::optional<DateSlice> slice = dateSlice(e.args[0]->args[1]->text);
        if (slice && slice->digits && a[0].startsWith(QLatin1String("substring("))) {
            out = QStringLiteral("CAST(") + a[0] + QStringLiteral(" AS INTEGER)");
            kind = ColumnKind::Number;
            qint64 largest = 1;
            for (int i = 0; i < slice->length; ++i)
                largest *= 10;
            wholeBounds.insert(&e, largest - 1);
            return true;
        }
    }
    if (name == QLatin1String("MOD") && wholeRemainder(e, a, out)) {
        kind = ColumnKind::Number;
        return true;
    }
    const QString general = name.toLower() + QLatin1Char('(') + a.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (name == QLatin1String("TRUNC") && truncatedRatio(e, a, general, out)) {
        kind = ColumnKind::Number;
        return true;
    }

    static const QSet<QString> dates = {QStringLiteral("TO_DATE"), QStringLiteral("ADD_MONTHS"),
                                        QStringLiteral("LAST_DAY"), QStringLiteral("NEXT_DAY")};
    static const QSet<QString> texts = {
        QStringLiteral("TO_CHAR"), QStringLiteral("SUBSTR"), QStringLiteral("SUBSTRB"), QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),   QStringLiteral("TRIM"),   QStringLiteral("LTRIM"),   QStringLiteral("RTRIM"),
        QStringLiteral("LPAD"),    QStringLiteral("RPAD"),   QStringLiteral("REPLACE"), QStringLiteral("CHR"),
        QStringLiteral("INITCAP"), QStringLiteral("CONCAT"), QStringLiteral("UF_GET_YJFJ"),
    };
    static const QSet<QString> follows = {QStringLiteral("TRUNC"), QStringLiteral("ROUND"),
                                          QStringLiteral("GREATEST"), QStringLiteral("LEAST"),
                                          QStringLiteral("COALESCE")};
    if (dates.contains(name))
        kind = ColumnKind::Date;
    else if (texts.contains(name))
        kind = ColumnKind::Text;
    else if (follows.contains(name))
        kind = argKind(0) ? argKind(0) : (name == QLatin1String("TRUNC") || name == QLatin1String("ROUND") ? Kind() : argKind(1));
    else
        kind = ColumnKind::Number;
    if (name == QLatin1String("SYSDATE"))
        kind = ColumnKind::Date;
    out = general;
    if ((name == QLatin1String("TO_CHAR") || name == QLatin1String("TO_DATE")) && n == 2)
        callArgs.insert(&e, a);
    if (name == QLatin1String("SUBSTR") && (n == 2 || n == 3)) {
        // SUBSTR(TO_CHAR(x, picture), …): one call instead of two
        if (const auto it = callArgs.constFind(e.args[0].get());
            it != callArgs.constEnd() && e.args[0]->text == QLatin1String("TO_CHAR"))
            out = QStringLiteral("ora_to_char_substr(") + (*it + a.mid(1)).join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return true;
}

// ---------------------------------------------------------------- statements

QString Emitter::scaleTriggers(const QString &table, const std::vector<ColumnDef> &defs) const
{
    QStringList sets, reals;
    for (const ColumnDef &def : defs) {
        if (def.type != QLatin1String("NUMBER") && def.type != QLatin1String("DECIMAL")
            && def.type != QLatin1String("NUMERIC"))
            continue;
        if (def.length < 0)
            continue;   // NUMBER without precision keeps every digit
        const int scale = def.scale < 0 ? 0 : def.scale;
        const QString col = sqlIdentifier(def.name);
        const QString rounded = scale == 0 ? QStringLiteral("CAST(round(NEW.%1) AS INTEGER)").arg(col)
                                           : QStringLiteral("round(NEW.%1, %2)").arg(col).arg(scale);
        sets << QStringLiteral("%1 = CASE WHEN typeof(NEW.%1) = 'real' THEN %2 ELSE NEW.%1 END").arg(col, rounded);
        reals << QStringLiteral("typeof(NEW.%1) = 'real'").arg(col);
    }
    if (sets.isEmpty())
        return {};
    // NUMBER(p, s) keeps s decimals: the stored value is rounded, as Oracle does on store.
    const QString base = QString(table).remove(QLatin1Char('"'));
    const QString body = QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                             .arg(reals.join(QStringLiteral(" OR ")), sqlIdentifier(table),
                                  sets.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2%3;\n").arg(sqlIdentifier(base + QStringLiteral("$ORA_SCALE_I")), sqlIdentifier(table), body)
           + QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2%3")
                 .arg(sqlIdentifier(base + QStringLiteral("$ORA_SCALE_U")), sqlIdentifier(table), body);
}

bool Emitter::columnSql(const QString &table, const ColumnDef &def, QString &out)
{
    static const QSet<QString> widthTexts = {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
                                             QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"),
                                             QStringLiteral("NCHAR")};
    static const QSet<QString> otherTexts = {QStringLiteral("CLOB"), QStringLiteral("NCLOB"), QStringLiteral("LONG")};
    static const QSet<QString> numbers = {QStringLiteral("NUMBER"), QStringLiteral("INTEGER"), QStringLiteral("INT"),
                                          QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"),
                                          QStringLiteral("DECIMAL"), QStringLiteral("NUMERIC"),
                                          QStringLiteral("REAL"), QStringLiteral("DOUBLE")};
    static const QSet<QString> blobs = {QStringLiteral("BLOB"), QStringLiteral("RAW"), QStringLiteral("LONG RAW")};
    QString type = def.type;
    if (def.length >= 0)
        type += def.scale >= 0 ? QStringLiteral("(%1,%2)").arg(def.length).arg(def.scale)
                               : QStringLiteral("(%1)").arg(def.length);
    const bool isText = widthTexts.contains(def.type) || otherTexts.contains(def.type);
    if (def.type == QLatin1String("TIMESTAMP"))
        type = QStringLiteral("DATE");
    else if (blobs.contains(def.type))
        type = QStringLiteral("BLOB");
    else if (!isText && !numbers.contains(def.type) && def.type != QLatin1String("DATE"))
        return fail(902, def.type);
    out = sqlIdentifier(def.name) + QLatin1Char(' ') + type;
    if (isText)
        out += QStringLiteral(" COLLATE GBK");
    if (def.defaultValue && def.defaultValue->kind != Expr::Kind::Null) {
        QString value;
        Scope none;
        if (!expr(*def.defaultValue, none, value))
            return false;
        out += QStringLiteral(" DEFAULT (") + value + QLatin1Char(')');
    }
    out += def.constraints;
    if (widthTexts.contains(def.type) && def.length > 0) {
        // Widths count GBK bytes (or characters for n CHAR), and a value too
        // wide fails with Oracle's ORA-12899 naming the column.
        const QString column = QStringLiteral("%1.%2.%3")
                                   .arg(sqlIdentifier(owner.toUpper()), sqlIdentifier(table), sqlIdentifier(def.name));
        out += QStringLiteral(" CHECK (ora_check_width(%1, %2, %3, %4))")
                   .arg(sqlIdentifier(def.name))
                   .arg(def.length)
                   .arg(sqlLiteral(column))
                   .arg(def.lengthInChars ? 1 : 0);
    }
    return true;
}

bool Emitter::createTable(const ast::Statement &st, Translation &tr)
{
    QStringList parts;
    // SQLite lets NULL into a primary key; Oracle's keys are NOT NULL.
    QSet<QString> keyColumns;
    static const QRegularExpression primaryKey(QStringLiteral("PRIMARY\\s+KEY\\s*\\(([^)]*)\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString &c : st.tableConstraints) {
        if (const auto m = primaryKey.match(c); m.hasMatch()) {
            for (const QString &name : m.captured(1).split(QLatin1Char(',')))
                keyColumns.insert(name.trimmed().remove(QLatin1Char('"')).toUpper());
        }
    }
    for (const ColumnDef &def : st.columnDefs) {
        QString col;
        if (!columnSql(st.table, def, col))
            return false;
        const bool key = keyColumns.contains(def.name.toUpper())
                         || def.constraints.contains(QLatin1String("PRIMARY"), Qt::CaseInsensitive);
        if (key && !def.constraints.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive))
            col += QStringLiteral(" NOT NULL");
        parts << col;
    }
    for (const QString &c : st.tableConstraints)
        parts << c;
    tr.script << QStringLiteral("CREATE TABLE %1 (%2)").arg(sqlIdentifier(st.table), parts.join(QStringLiteral(", ")));
    const QString triggers = scaleTriggers(st.table, st.columnDefs);
    if (!triggers.isEmpty())
        tr.script << triggers.split(QStringLiteral(";\n"));
    return true;
}

// The WHERE of an UPDATE or DELETE, and the statement is done.
bool Emitter::writeWhere(const ast::Statement &st, const Scope &target, QString &sql, Translation &tr)
{
    if (st.where) {
        QString w;
        if (!expr(*st.where, target, w))
            return false;
        sql += QStringLiteral(" WHERE ") + w;
    }
    tr.script << sql;
    tr.writes = true;
    return true;
}

bool Emitter::statement(const ast::Statement &st, Translation &tr)
{
    using K = ast::Statement::Kind;
    Scope target;
    if (!st.table.isEmpty())
        target.entries.push_back({st.alias.isEmpty() ? st.table : st.alias, st.table, {}, {}, false});
    switch (st.kind) {
    case K::Select: {
        BlockOutput out;
        if (!select(*st.select, nullptr, out))
            return false;
        tr.script << out.sql;
        tr.columnKinds = out.kinds;
        tr.kindBinds = out.kindBinds;
        tr.starAt = out.starAt;
        tr.writes = st.select->forUpdate;
        return true;
    }
    case K::Insert: {
        QString sql = QStringLiteral("INSERT INTO ") + sqlIdentifier(st.table);
        if (!st.columns.empty()) {
            QStringList cols;
            for (const QString &c : st.columns)
                cols << sqlIdentifier(c);
            sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        if (st.select) {
            BlockOutput out;
            if (!select(*st.select, nullptr, out))
                return false;
            sql += QLatin1Char(' ') + out.sql;
        } else {
            QString values;
            Scope none;
            if (!list(st.values, 0, none, values))
                return false;
            sql += QStringLiteral(" VALUES (") + values + QLatin1Char(')');
        }
        tr.script << sql;
        tr.writes = true;
        return true;
    }
    case K::Update: {
        QString sql = QStringLiteral("UPDATE ") + sqlIdentifier(st.table);
        if (!st.alias.isEmpty())
            sql += QStringLiteral(" AS ") + sqlIdentifier(st.alias);
        QStringList sets;
        for (const Assignment &a : st.assignments) {
            QString v;
            if (!expr(*a.value, target, v))
                return false;
            sets << sqlIdentifier(a.column) + QStringLiteral(" = ") + v;
        }
        sql += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        return writeWhere(st, target, sql, tr);
    }
    case K::Delete: {
        QString sql = QStringLiteral("DELETE FROM ") + sqlIdentifier(st.table);
        if (!st.alias.isEmpty())
            sql += QStringLiteral(" AS ") + sqlIdentifier(st.alias);
        return writeWhere(st, target, sql, tr);
    }
    case K::CreateTable:
        tr.changesSchema = true;
        return createTable(st, tr);
    case K::CreateTableAs: {
        BlockOutput out;
        if (!select(*st.select, nullptr, out))
            return false;
        tr.script << QStringLiteral("CREATE TABLE %1 AS %2").arg(sqlIdentifier(st.table), out.sql);
        tr.query = out.sql;
        tr.changesSchema = true;
        return true;
    }
    case K::CreateIndex: {
        QStringList cols;
        for (const QString &c : st.columns) {
            const bool desc = c.endsWith(QLatin1String(" DESC"));
            cols << sqlIdentifier(desc ? c.chopped(5) : c) + (desc ? QStringLiteral(" DESC") : QString());
        }
        tr.script << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                         .arg(st.unique ? QStringLiteral("UNIQUE ") : QString(), sqlIdentifier(st.name),
                              sqlIdentifier(st.table), cols.join(QStringLiteral(", ")));
        tr.changesSchema = true;
        return true;
    }
    case K::CreateView: {
        BlockOutput out;
        if (!select(*st.select, nullptr, out))
            return false;
        if (st.orReplace)
            tr.script << QStringLiteral("DROP VIEW IF EXISTS %1").arg(sqlIdentifier(st.name));
        tr.script << QStringLiteral("CREATE VIEW %1 AS %2").arg(sqlIdentifier(st.name), out.sql);
        tr.query = out.sql;
        tr.changesSchema = true;
        return true;
    }
    case K::Drop:
        tr.changesSchema = true;
        if (st.objectType != QLatin1String("SEQUENCE"))
            tr.script << QStringLiteral("DROP %1 %2").arg(st.objectType, sqlIdentifier(st.name));
        return true;
    case K::AlterTableAdd:
        for (const ColumnDef &def : st.columnDefs) {
            QString col;
            if (!columnSql(st.table, def, col))
                return false;
            tr.script << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(sqlIdentifier(st.table), col);
        }
        tr.changesSchema = true;
        return true;
    case K::Truncate:
        // TRUNCATE cannot be rolled back: it commits like DDL.
        tr.script << QStringLiteral("DELETE FROM ") + sqlIdentifier(st.table);
        tr.changesSchema = true;
        return true;
    case K::CreateSequence:
    case K::CommentOn:
    case K::Analyze:
        tr.changesSchema = true;
        return true;
    case K::SetClock:
    case K::Commit:
    case K::Rollback:
        return true;
    }
    return fail(900);
}

} // namespace

Translator::Translator(const SchemaInfo &schema, QString owner) : m_schema(schema), m_owner(std::move(owner)) {}

std::shared_ptr<const Translation> Translator::translate(const QString &oracleSql, Error &error)
{
    return translate(oracleSql, BindShape(), error);
}

std::shared_ptr<const Translation> Translator::translate(const QString &oracleSql, const BindShape &wholeBinds,
                                                         Error &error)
{
    const bool shaped = std::any_of(wholeBinds.begin(), wholeBinds.end(), [](int b) { return b >= 0; });
    QString key = oracleSql;
    if (shaped) {
        key += QChar(0);
        for (int b : wholeBinds)
            key += QString::number(b) + QLatin1Char(',');
    }
    if (auto hit = m_cache.constFind(key); hit != m_cache.constEnd())
        return hit.value();
    auto statement = std::make_shared<ast::Statement>();
    auto tr = std::make_shared<Translation>();
    if (!Parser::parse(oracleSql, *statement, tr->parameterNames, error))
        return nullptr;
    Error emitError;
    const BindShape shape = shaped ? wholeBinds : BindShape();
    Emitter emitter(oracleSql, m_schema, m_owner, shape, emitError);
    if (!emitter.statement(*statement, *tr)) {
        error = emitError.ok() ? oraError(900) : emitError;
        return nullptr;
    }
    tr->statement = statement;
    tr->shapeBinds = {emitter.shapeBinds().begin(), emitter.shapeBinds().end()};
    std::sort(tr->shapeBinds.begin(), tr->shapeBinds.end());
    if (m_cache.size() > 2000)
        m_cache.clear();
    if (!tr->changesSchema)
        m_cache.insert(key, tr);
    return tr;
}

} // namespace oracle
