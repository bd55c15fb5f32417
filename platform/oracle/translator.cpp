#include "platform/oracle/translator.h"

#include <QRegularExpression>

#include "platform/oracle/parser.h"
#include "platform/oracle/pgpictures.h"
#include "platform/oracle/rules/rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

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
    return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return containsRownum(*a); });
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
        return std::all_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return isConstant(*a); });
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

bool containsAnalytic(const Expr &e)
{
    if (e.over)
        return true;
    return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return containsAnalytic(*a); });
}

bool containsAggregate(const Expr &e)
{
    if (e.kind == Expr::Kind::Function && isAggregate(e.text))
        return true;
    return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return containsAggregate(*a); });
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

// Text sorts in GBK byte order. Numbers and dates (stored as digits in
// place) sort the same under any collation, and a term SQLite may read from
// an index must not name another collation than the index has.
bool sortsAsText(const Kind &kind)
{
    return kind != ColumnKind::Number && kind != ColumnKind::Date;
}

// Whether operands compare as texts: one is a text, none a number or a date
// (Oracle reads a text against those as a number or a date).
bool comparesAsText(const std::vector<Kind> &kinds)
{
    return std::any_of(kinds.begin(), kinds.end(), [](const Kind &k) { return k == ColumnKind::Text; })
           && std::all_of(kinds.begin(), kinds.end(), [](const Kind &k) { return !k || k == ColumnKind::Text; });
}

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
}

// TO_CHAR of a date through a picture of digit fields alone ('hh24',
// 'yyyymmdd' …): its text is always a whole number. With separators, of
// digit fields and ASCII separators ('yyyy-mm-dd', 'hh24:mi:ss'): its text
// holds digits and separators alone.
bool isDigitFields(const Expr &call, bool separators = false)
{
    static const QString fields = QStringLiteral("YYYY|YYY|YY|Y|MM|DDD|DD|D|HH24|HH12|HH|MI|SSSSS|SS|J|IW|WW|W|Q");
    static const QRegularExpression digits(QStringLiteral("^(FM)?(%1)+$").arg(fields),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separated(QStringLiteral("^(FM)?(%1|[-/:., ])+$").arg(fields),
                                              QRegularExpression::CaseInsensitiveOption);
    return call.kind == Expr::Kind::Function && call.text == QLatin1String("TO_CHAR") && call.args.size() == 2
           && call.args[1]->kind == Expr::Kind::String
           && (separators ? separated : digits).match(call.args[1]->text).hasMatch();
}

bool isDateDigits(const Expr &call, const Emitted &lowered)
{
    return isDigitFields(call) && lowered.parts.size() == 2 && lowered.parts[0].kind == ColumnKind::Date;
}

// A text of ASCII characters alone: a literal of them, or TO_CHAR through a
// picture of a date's digit fields.
bool isAsciiText(const Expr &e)
{
    if (e.kind == Expr::Kind::String)
        return std::all_of(e.text.begin(), e.text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return isDigitFields(e);
}

// Whether an ordering test (<, >, BETWEEN …) compares ASCII texts alone,
// which GBK writes in the same single bytes as UTF-8 and orders alike:
// PostgreSQL's "C" order is then GBK's, without converting every row's text
// (the daily window of the monthly triage figures, TO_CHAR(rysj,'hh24miss')
// BETWEEN '080000' AND '120000').
bool postgresComparesAscii(const Expr &e)
{
    return std::all_of(e.args.begin(), e.args.end(), [](const ExprPtr &arg) { return isAsciiText(*arg); });
}

struct Arity {
    int least;
    int most;
};

// The functions a statement may call by name, with the numbers of arguments
// each takes: Oracle's that the stand-in defines (registered on each
// connection or lowered here) and the database's own. Any other name is an
// unknown identifier, as in Oracle: SQLite's own functions and the helpers
// this emitter writes (ora_add, ora_to_char_substr …) are out of a
// statement's reach.
const QHash<QString, Arity> &callable()
{
    static const QHash<QString, Arity> functions = {
        {QStringLiteral("DECODE"), {3, 1000}},      {QStringLiteral("NVL"), {2, 2}},
        {QStringLiteral("ISNULL"), {2, 2}},         {QStringLiteral("NVL2"), {3, 3}},
        {QStringLiteral("COALESCE"), {2, 1000}},    {QStringLiteral("NULLIF"), {2, 2}},
        {QStringLiteral("COUNT"), {1, 1}},          {QStringLiteral("SUM"), {1, 1}},
        {QStringLiteral("AVG"), {1, 1}},            {QStringLiteral("MIN"), {1, 1}},
        {QStringLiteral("MAX"), {1, 1}},            {QStringLiteral("GREATEST"), {1, 1000}},
        {QStringLiteral("LEAST"), {1, 1000}},       {QStringLiteral("TO_CHAR"), {1, 3}},
        {QStringLiteral("TO_DATE"), {1, 3}},        {QStringLiteral("TO_NUMBER"), {1, 3}},
        {QStringLiteral("ADD_MONTHS"), {2, 2}},     {QStringLiteral("LAST_DAY"), {1, 1}},
        {QStringLiteral("MONTHS_BETWEEN"), {2, 2}}, {QStringLiteral("NEXT_DAY"), {2, 2}},
        {QStringLiteral("TRUNC"), {1, 2}},          {QStringLiteral("ROUND"), {1, 2}},
        {QStringLiteral("CEIL"), {1, 1}},           {QStringLiteral("FLOOR"), {1, 1}},
        {QStringLiteral("MOD"), {2, 2}},            {QStringLiteral("SIGN"), {1, 1}},
        {QStringLiteral("ABS"), {1, 1}},            {QStringLiteral("POWER"), {2, 2}},
        {QStringLiteral("SQRT"), {1, 1}},           {QStringLiteral("SUBSTR"), {2, 3}},
        {QStringLiteral("SUBSTRB"), {2, 3}},        {QStringLiteral("INSTR"), {2, 4}},
        {QStringLiteral("LENGTH"), {1, 1}},         {QStringLiteral("LENGTHB"), {1, 1}},
        {QStringLiteral("UPPER"), {1, 1}},          {QStringLiteral("LOWER"), {1, 1}},
        {QStringLiteral("INITCAP"), {1, 1}},        {QStringLiteral("TRIM"), {1, 2}},
        {QStringLiteral("LTRIM"), {1, 2}},          {QStringLiteral("RTRIM"), {1, 2}},
        {QStringLiteral("LPAD"), {2, 3}},           {QStringLiteral("RPAD"), {2, 3}},
        {QStringLiteral("REPLACE"), {2, 3}},        {QStringLiteral("TRANSLATE"), {3, 3}},
        {QStringLiteral("CHR"), {1, 1}},            {QStringLiteral("ASCII"), {1, 1}},
        {QStringLiteral("TO_SINGLE_BYTE"), {1, 1}}, {QStringLiteral("UF_GET_EWS"), {6, 6}},
        {QStringLiteral("UF_GET_YJFJ"), {9, 9}},    {QStringLiteral("UF_GET_AGE"), {3, 3}},
        {QStringLiteral("LEAD"), {1, 3}},           {QStringLiteral("LAG"), {1, 3}},
    };
    return functions;
}

// The Oracle type a function's value has, where its name tells it.
Kind kindOfCall(const QString &name, const std::vector<Emitted> &args)
{
    static const QSet<QString> dates = {QStringLiteral("TO_DATE"), QStringLiteral("ADD_MONTHS"),
                                        QStringLiteral("LAST_DAY"), QStringLiteral("NEXT_DAY")};
    static const QSet<QString> texts = {
        QStringLiteral("TO_CHAR"),     QStringLiteral("SUBSTR"),         QStringLiteral("SUBSTRB"),
        QStringLiteral("UPPER"),       QStringLiteral("LOWER"),          QStringLiteral("TRIM"),
        QStringLiteral("LTRIM"),       QStringLiteral("RTRIM"),          QStringLiteral("LPAD"),
        QStringLiteral("RPAD"),        QStringLiteral("REPLACE"),        QStringLiteral("CHR"),
        QStringLiteral("INITCAP"),     QStringLiteral("TRANSLATE"),      QStringLiteral("TO_SINGLE_BYTE"),
        QStringLiteral("UF_GET_YJFJ"),
    };
    // the value is one of the arguments
    static const QSet<QString> follows = {QStringLiteral("TRUNC"),    QStringLiteral("ROUND"),
                                          QStringLiteral("GREATEST"), QStringLiteral("LEAST"),
                                          QStringLiteral("COALESCE"), QStringLiteral("NULLIF")};
    const auto argKind = [&](size_t i) { return i < args.size() ? args[i].kind : std::nullopt; };
    if (dates.contains(name))
        return ColumnKind::Date;
    if (texts.contains(name))
        return ColumnKind::Text;
    if (!follows.contains(name))
        return ColumnKind::Number;
    if (argKind(0))
        return argKind(0);
    // TRUNC(x, 'MM') is a date or a number as x is
    return name == QLatin1String("TRUNC") || name == QLatin1String("ROUND") ? Kind() : argKind(1);
}

class Emitter {
public:
    Emitter(const QString &source, const SchemaInfo &schema, const QString &owner, SpeedRules &rules,
            const Dialect &dialect, Error &error)
        : source(source), schema(schema), owner(owner), rules(rules), dialect(dialect), error(error)
    {
    }

    bool statement(const ast::Statement &st, Translation &tr);

    // The deepest the emitter follows a tree, past what the parser takes.
    static constexpr int kMaxDepth = 3 * Parser::kMaxDepth;

private:
    bool fail(int code, const QString &detail = {})
    {
        if (error.ok())
            error = oraError(code, detail);
        return false;
    }

    // One level deeper into the tree, undone when it goes out of scope.
    class Depth {
    public:
        explicit Depth(Emitter &e) : e(e) { ++e.depth; }
        ~Depth() { --e.depth; }
        Depth(const Depth &) = delete;
        Depth &operator=(const Depth &) = delete;
        bool ok() const
        {
            return e.depth <= kMaxDepth
                   || e.fail(900, QStringLiteral("statement nested more than %1 levels deep").arg(Parser::kMaxDepth));
        }

    private:
        Emitter &e;
    };

    bool select(const Select &sel, const Scope *outer, BlockOutput &out);
    // A factored subquery of a WITH clause, in view of the select being
    // written and of the factored subqueries after it.
    struct FactoredName {
        const ast::Factored *def = nullptr;
        enum class State { Pending, Writing, Written } state = State::Pending;
        std::vector<QString> names;
        std::vector<Kind> kinds;
        bool hasStar = false;
        int reads = 0;      // FROM entries that name it
    };
    bool factoredSelect(const Select &sel, const Scope *outer, BlockOutput &out);
    void textsAsNumbers(std::vector<Kind> &kinds, QStringList &operands, const Expr *bindsOf = nullptr) const;
    bool isLiteralRowsOfDual(const Select &sel);
    bool postgresLiteralRows(const Select &sel, const Scope *outer, BlockOutput &out);
    bool postgresCompoundNulls(const Select &sel, const Scope *outer, const std::vector<Kind> &kinds,
                               std::vector<BlockOutput> &parts);
    bool factoredBody(size_t at, QString &sql);
    QString factoredHead(const FactoredName &f, const QString &body) const;
    FactoredName *factoredFor(const TableRef &ref);
    bool readFactored(FactoredName &f, Scope::Entry &entry);
    QString namedTableSql(const TableRef &ref) const;
    bool block(const QueryBlock &b, const Scope *outer, const std::vector<OrderItem> &order, bool member,
               BlockOutput &out);
    bool fromClause(const QueryBlock &b, Scope &scope, std::vector<const Expr *> &where, QString &from);
    bool rownumLimit(const Expr &conjunct, const Scope &scope, QString &limit, bool &taken);
    bool items(const QueryBlock &b, const Scope &scope, BlockOutput &out, std::vector<QString> &sql,
               std::vector<Emitted> *lowered);
    bool blockOrder(const QueryBlock &b, const std::vector<OrderItem> &order, const Scope &scope,
                    const BlockOutput &out, const std::vector<const Expr *> &where, QString &sql);
    bool limitedOrder(const QueryBlock &b, const std::vector<OrderItem> &order, const Scope &scope,
                      const BlockOutput &out, const std::vector<QString> &items, const QString &rest,
                      const QString &limit, QString &sql);
    bool outputOrder(const Select &sel, const BlockOutput &out, QString &sql);
    bool postgresOutputTerm(const QueryBlock &b, size_t at, const Kind &kind, const Scope &scope, QString &term);
    bool postgresOutputOrder(const QueryBlock &first, const std::vector<OrderItem> &order, const BlockOutput &out,
                             QString &sql);
    QString orderTerm(const QString &term, const Kind &kind, const OrderItem &item, bool nullsAnywhere,
                      bool ascii = false) const;
    Resolved resolve(const Expr &column, const Scope &scope) const;
    Resolved columnOf(const Scope::Entry &entry, const QString &name) const;
    bool sameColumn(const Expr &a, const Expr &b, const Scope &scope) const;

    bool expr(const Expr &e, const Scope &scope, Emitted &out);
    bool exprSql(const Expr &e, const Scope &scope, QString &out);
    bool operatorExpr(const Expr &e, const Scope &scope, Emitted &out);
    bool subselect(const Expr &e, const Scope &scope, Emitted &out);
    bool caseExpr(const Expr &e, const Scope &scope, Emitted &out);
    bool function(const Expr &e, const Scope &scope, Emitted &out);
    bool analyticCall(const Expr &e, const Scope &scope, Emitted &out);
    bool analyticWindow(const ast::Analytic &over, const Scope &scope, QString &sql);
    bool list(const std::vector<ExprPtr> &items, size_t from, const Scope &scope, QString &out);
    // A table, view or sequence by name: on PostgreSQL always in the
    // department's schema, never one of the engine's own.
    QString objectSql(const QString &name) const;
    // The name a table of rows worked out in a FROM needs on PostgreSQL.
    // One of the functions the initialising step installs on PostgreSQL.
    QString systemCall(const QString &call) const { return sqlIdentifier(dialect.systemSchema) + QLatin1Char('.') + call; }
    // SYSDATE on PostgreSQL: the server clock read once for the statement,
    // as Oracle gives one SYSDATE to all of a statement's rows, rather than
    // called again for every row (a call of the clock's function costs far
    // more than the rest of a plain row).
    QString postgresSysdate() const
    {
        const QString clock = systemCall(QStringLiteral("ora_sysdate()"));
        return inColumnDefault ? clock : QStringLiteral("(SELECT %1)").arg(clock);
    }
    bool postgresDateCall(const QString &name, Emitted &out);
    bool postgresDateText(const QString &picture, const QString &date, QString &sql);
    bool postgresToDate(Emitted &out);
    QString postgresPictureToNumber(const std::vector<Emitted> &a) const;
    QString postgresNumberPicture(const QString &number, const PgNumberModel &model) const;
    bool postgresNoNumberPicture(Emitted &out);
    QString derivedAlias() const { return dialect.isPostgreSql() ? QStringLiteral(" AS \"ORA$D\"") : QString(); }
    void postgresOperator(const Expr &e, Emitted &out) const;
    QString postgresConcat(const Expr &e, const Emitted &out) const;
    bool postgresFunction(const QString &name, Emitted &out);
    void postgresOwnFunction(const QString &name, Emitted &out) const;
    bool postgresOracleCall(const QString &name, Emitted &out, bool &handled);
    bool postgresNvlEquals(const Expr &e, const Scope &scope, Emitted &out, bool &handled);
    // Whether arg, the first argument of TO_NUMBER, is TO_CHAR of a date
    // through a picture of digit fields alone (YYYY, MM, DD, HH24, MI, SS):
    // digits or NULL, which the engine's cast reads as Oracle's TO_NUMBER
    // does, where the general reading checks every text once a row.
    bool isDigitsOfDate(const Emitted &arg) const;
    QString postgresSubstr(const std::vector<Emitted> &a) const;
    QString postgresInstr(const std::vector<Emitted> &a) const;
    bool postgresTruncatedQuotient(Emitted &out) const;
    bool postgresWholeOfDays(const QString &name, Emitted &out) const;
    void postgresSecondsProduct(const Expr &e, Emitted &out) const;
    std::optional<QString> postgresStayComparison(const Expr &e, const std::vector<Emitted> &operands,
                                                  const QStringList &a) const;
    bool postgresRoundedDays(Emitted &out) const;
    bool postgresFloorOfDays(Emitted &out) const;
    static QString postgresDateDigits(const QString &picture, const Emitted &toChar);
    static QString postgresPlainNumberPicture(const QString &number, const QString &picture);
    bool postgresExtremes(const QString &name, Emitted &out);
    void postgresDecodeTypes(std::vector<Emitted> &args) const;
    void postgresTypeOpen(std::vector<Emitted> &args, const Kind &kind) const;
    static QString postgresTypeOf(const Kind &kind);
    QString postgresGbk(const QString &text) const { return systemCall(QStringLiteral("ora_gbk(%1)").arg(text)); }
    QString textArgument(const Emitted &arg) const;
    QString numberArgument(const Emitted &arg) const;
    bool postgresColumnType(const ColumnDef &def, QString &type);

    bool createTable(const ast::Statement &st, Translation &tr);
    bool columnSql(const QString &table, const ColumnDef &def, QString &out);
    bool constraintSql(const QString &table, const Constraint &c, bool tableLevel, QString &out);
    bool writeWhere(const ast::Statement &st, const Scope &target, QString &sql, Translation &tr);
    QString scaleTriggers(const QString &table, const std::vector<ColumnDef> &defs) const;

    // Whether an analytic function may stand where the emitter is: in a
    // block's select list and ORDER BY, outside any other analytic call.
    class AnalyticPlace {
    public:
        AnalyticPlace(Emitter &e, bool allowed) : e(e), was(e.analyticHere) { e.analyticHere = allowed; }
        ~AnalyticPlace() { e.analyticHere = was; }
        AnalyticPlace(const AnalyticPlace &) = delete;
        AnalyticPlace &operator=(const AnalyticPlace &) = delete;

    private:
        Emitter &e;
        bool was;
    };
    bool analyticHere = false;
    std::vector<FactoredName> factored;     // in view, the innermost WITH clause's last
    const Select *withWritten = nullptr;    // the select whose WITH clause is being written around it
    int firstBind = -1;     // the first bind met since a select item began
    std::vector<const Expr *> pictureArgs;  // the arguments of the call being lowered for PostgreSQL
    // A compound's member written again with its NULL items typed as their columns (PostgreSQL).
    const QueryBlock *typedMember = nullptr;
    const std::vector<Kind> *memberKinds = nullptr;
    int depth = 0;
    // A column's DEFAULT is being written, where PostgreSQL takes no subquery.
    bool inColumnDefault = false;
    // Occurrences read from a derived table instead of worked out again.
    const QHash<const Expr *, std::pair<QString, Facts>> *substitutions = nullptr;
    const QString &source;
    const SchemaInfo &schema;
    const QString &owner;
    SpeedRules &rules;
    const Dialect &dialect;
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

bool Emitter::sameColumn(const Expr &a, const Expr &b, const Scope &scope) const
{
    if (!sameName(a.text, b.text))
        return false;
    const Resolved x = resolve(a, scope);
    const Resolved y = resolve(b, scope);
    return x.scope && x.entry >= 0 && x.scope == y.scope && x.entry == y.entry;
}

// ---------------------------------------------------------------- selects

bool Emitter::select(const Select &sel, const Scope *outer, BlockOutput &out)
{
    const Depth level(*this);
    if (!level.ok())
        return false;
    if (!sel.with.empty() && withWritten != &sel)
        return factoredSelect(sel, outer, out);
    if (sel.blocks.size() == 1 && !sel.blocks[0].nested)
        return block(sel.blocks[0], outer, sel.orderBy, false, out);
    if (dialect.isPostgreSql() && isLiteralRowsOfDual(sel))
        return postgresLiteralRows(sel, outer, out);

    std::vector<BlockOutput> parts(sel.blocks.size());
    for (size_t i = 0; i < sel.blocks.size(); ++i) {
        const QueryBlock &b = sel.blocks[i];
        if (!b.nested) {
            if (!block(b, outer, {}, true, parts[i]))
                return false;
            continue;
        }
        BlockOutput inner;
        if (!select(*b.nested, outer, inner))
            return false;
        parts[i] = inner;
        parts[i].sql = QStringLiteral("SELECT * FROM (") + inner.sql + QLatin1Char(')') + derivedAlias();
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
    if (dialect.isPostgreSql() && out.starAt == -1 && !postgresCompoundNulls(sel, outer, out.kinds, parts))
        return false;

    // SQLite joins at most 500 terms in one compound; Oracle's operators all
    // bind left to right, so a long chain nests as (first chunk) op rest.
    QString sql = parts[0].sql;
    int terms = 1;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (terms == Translator::kCompoundChunk) {
            sql = QStringLiteral("SELECT * FROM (") + sql + QLatin1Char(')') + derivedAlias();
            terms = 1;
        }
        const QString &op = sel.operators[i - 1];
        sql += QLatin1Char(' ') + (op == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : op) + QLatin1Char(' ')
               + parts[i].sql;
        ++terms;
    }
    if (!sel.orderBy.empty() && dialect.isPostgreSql()) {
        if (!postgresOutputOrder(sel.blocks[0], sel.orderBy, out, sql))
            return false;
    } else if (!sel.orderBy.empty()) {
        QString order;
        if (!outputOrder(sel, out, order))
            return false;
        sql += order;
    }
    out.sql = sql;
    return true;
}

// A UNION ALL of members that each select literal numbers from DUAL, one
// row apiece: a list of numbers written out (the day numbers of a period).
bool Emitter::isLiteralRowsOfDual(const Select &sel)
{
    if (sel.blocks.size() < 2 || !sel.orderBy.empty()
        || std::any_of(sel.operators.begin(), sel.operators.end(),
                       [](const QString &op) { return op != QLatin1String("UNION ALL"); }))
        return false;
    const size_t columns = sel.blocks[0].items.size();
    for (const QueryBlock &b : sel.blocks) {
        if (b.nested || b.distinct || b.where || !b.groupBy.empty() || b.having || b.from.size() != 1
            || b.items.size() != columns)
            return false;
        const TableRef &from = b.from[0];
        if (from.subquery || from.qualified || !sameName(from.name, QStringLiteral("DUAL")) || factoredFor(from))
            return false;
        if (std::any_of(b.items.begin(), b.items.end(),
                        [](const SelectItem &item) { return item.expr->kind != Expr::Kind::Number; }))
            return false;
    }
    return true;
}

// Those rows as one list of VALUES, named and typed as the first member
// names and types them. PostgreSQL plans every member of a compound on its
// own: a year's calendar of 367 members took longer to plan than the
// statement's work took to run.
bool Emitter::postgresLiteralRows(const Select &sel, const Scope *outer, BlockOutput &out)
{
    if (!block(sel.blocks[0], outer, {}, false, out))
        return false;
    QStringList rows;
    for (const QueryBlock &b : sel.blocks) {
        QStringList values;
        for (const SelectItem &item : b.items)
            values << item.expr->text;
        rows << QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    QStringList columns;
    for (size_t c = 0; c < out.names.size(); ++c)
        columns << QStringLiteral("column%1 AS %2").arg(c + 1).arg(sqlIdentifier(out.names[c]));
    out.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (VALUES ")
              + rows.join(QStringLiteral(", ")) + QLatin1Char(')') + derivedAlias();
    return true;
}

// PostgreSQL types a compound's columns member by member from the left and
// takes two NULLs in a row as texts, which a number after them then does not
// match (Oracle takes the column's type from its other members). A member
// with a NULL item in a column of known type is written again with that
// NULL typed.
bool Emitter::postgresCompoundNulls(const Select &sel, const Scope *outer, const std::vector<Kind> &kinds,
                                    std::vector<BlockOutput> &parts)
{
    for (size_t i = 0; i < parts.size(); ++i) {
        const QueryBlock &b = sel.blocks[i];
        if (b.nested || parts[i].starAt != -1)
            continue;
        bool open = false;
        for (size_t c = 0; c < b.items.size() && c < kinds.size(); ++c)
            open = open || (b.items[c].expr->kind == Expr::Kind::Null && !postgresTypeOf(kinds[c]).isEmpty());
        if (!open)
            continue;
        // a compound inside this member types its own members meanwhile
        const QueryBlock *const savedMember = std::exchange(typedMember, &b);
        const std::vector<Kind> *const savedKinds = std::exchange(memberKinds, &kinds);
        BlockOutput typed;
        const bool ok = block(b, outer, {}, true, typed);
        typedMember = savedMember;
        memberKinds = savedKinds;
        if (!ok)
            return false;
        parts[i] = std::move(typed);
    }
    return true;
}

// WITH name [(columns)] AS (select), … select: each factored subquery is
// written with those before it in view, then the select with all of them. One
// read more than once is MATERIALIZED, so that the engine works its rows out
// once instead of once per reading.
bool Emitter::factoredSelect(const Select &sel, const Scope *outer, BlockOutput &out)
{
    const size_t base = factored.size();
    for (const ast::Factored &def : sel.with) {
        FactoredName f;
        f.def = &def;
        factored.push_back(std::move(f));
    }
    QStringList bodies;
    bool ok = true;
    for (size_t i = 0; ok && i < sel.with.size(); ++i) {
        QString body;
        ok = factoredBody(base + i, body);
        bodies << body;
    }
    if (ok) {
        const Select *enclosing = withWritten;
        withWritten = &sel;
        ok = select(sel, outer, out);
        withWritten = enclosing;
    }
    if (ok) {
        QStringList heads;
        for (size_t i = 0; i < sel.with.size(); ++i)
            heads << factoredHead(factored[base + i], bodies[qsizetype(i)]);
        out.sql = QStringLiteral("WITH ") + heads.join(QStringLiteral(", ")) + QLatin1Char(' ') + out.sql;
    }
    factored.resize(base);
    return ok;
}

// A factored subquery's select sees no column of the select that names it.
bool Emitter::factoredBody(size_t at, QString &sql)
{
    factored[at].state = FactoredName::State::Writing;
    BlockOutput body;
    if (!select(*factored[at].def->select, nullptr, body))
        return false;
    // the select may have put factored subqueries of its own in view and out again
    FactoredName &f = factored[at];
    f.state = FactoredName::State::Written;
    f.names = body.names;
    f.kinds = body.kinds;
    f.hasStar = body.starAt != -1;
    const std::vector<QString> &columns = f.def->columns;
    if (!columns.empty()) {
        if (!f.hasStar && columns.size() != body.names.size())
            return fail(32038, QStringLiteral("\"%1\"").arg(f.def->name));
        if (f.hasStar)
            f.kinds.assign(columns.size(), std::nullopt);
        f.names = columns;
        f.hasStar = false;
    }
    sql = body.sql;
    return true;
}

QString Emitter::factoredHead(const FactoredName &f, const QString &body) const
{
    QString head = sqlIdentifier(f.def->name);
    if (!f.def->columns.empty()) {
        QStringList columns;
        for (const QString &c : f.def->columns)
            columns << sqlIdentifier(c);
        head += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    head += f.reads > 1 ? QStringLiteral(" AS MATERIALIZED (") : QStringLiteral(" AS (");
    return head + body + QLatin1Char(')');
}

// The factored subquery a FROM entry names, the innermost of that name; a
// schema's name before it names a table.
Emitter::FactoredName *Emitter::factoredFor(const TableRef &ref)
{
    if (ref.qualified)
        return nullptr;
    for (auto f = factored.rbegin(); f != factored.rend(); ++f) {
        if (sameName(f->def->name, ref.name))
            return &*f;
    }
    return nullptr;
}

// Read like an inline view, by the names its select gives. One named in its
// own select would make the WITH clause recursive; one named before its turn
// is not there yet.
bool Emitter::readFactored(FactoredName &f, Scope::Entry &entry)
{
    if (f.state == FactoredName::State::Writing)
        return fail(3001, QStringLiteral("recursive WITH clause: \"%1\" names itself").arg(f.def->name));
    if (f.state == FactoredName::State::Pending)
        return fail(942, QStringLiteral("\"%1\" is named before the WITH clause defines it").arg(f.def->name));
    ++f.reads;
    entry.names = f.names;
    entry.kinds = f.kinds;
    entry.hasStar = f.hasStar;
    return true;
}

// SQLite takes a factored subquery for the table of its name unless the
// table is named with its database.
QString Emitter::namedTableSql(const TableRef &ref) const
{
    const bool hidden = !dialect.isPostgreSql() && std::any_of(factored.begin(), factored.end(), [&](const FactoredName &f) {
        return sameName(f.def->name, ref.name);
    });
    return hidden ? QStringLiteral("main.") + objectSql(ref.name) : objectSql(ref.name);
}

QString selectList(const std::vector<QString> &items, const std::vector<QString> &names)
{
    QString out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += QStringLiteral(", ");
        out += items[i];
        if (!names[i].isEmpty())
            out += QStringLiteral(" AS ") + sqlIdentifier(names[i]);
    }
    return out;
}

// One SELECT … FROM … WHERE … GROUP BY … HAVING block with its ordering; a
// member of a compound has none of its own.
bool Emitter::block(const QueryBlock &b, const Scope *outer, const std::vector<OrderItem> &order, bool member,
                    BlockOutput &out)
{
    const AnalyticPlace elsewhere(*this, false);
    Scope scope;
    scope.parent = outer;
    std::vector<const Expr *> conjuncts;
    if (b.where)
        flattenAnd(*b.where, conjuncts);

    // ROWNUM bounds become a LIMIT; they count rows before grouping and DISTINCT.
    QString limit;
    std::vector<const Expr *> filters;
    for (const Expr *c : conjuncts) {
        bool taken = false;
        if (!rownumLimit(*c, scope, limit, taken))
            return false;
        if (!taken)
            filters.push_back(c);
    }
    if (!limit.isEmpty()) {
        // ROWNUM limits the rows an analytic function reads; a LIMIT would only cut its results
        if (std::any_of(b.items.begin(), b.items.end(), [](const SelectItem &item) { return containsAnalytic(*item.expr); }))
            return fail(3001, QStringLiteral("ROWNUM limits together with analytic functions"));
        bool aggregates = !b.groupBy.empty() || b.distinct;
        for (const SelectItem &item : b.items)
            aggregates = aggregates || containsAggregate(*item.expr);
        if (aggregates)
            return fail(900, QStringLiteral("ROWNUM limits together with GROUP BY, DISTINCT or aggregates are not supported"));
    }

    QString from;
    if (!fromClause(b, scope, filters, from))
        return false;

    // a factored subquery's columns are not the schema's to pass through
    const bool hoist = rules.has(Rule::HoistWholeTerms) && rules::mayHoist(b, !outer)
                       && !scope.entries.front().table.isEmpty();
    std::vector<QString> items;
    std::vector<Emitted> lowered;
    const auto listItems = [&](std::vector<Emitted> *into) {
        const AnalyticPlace here(*this, true);
        return this->items(b, scope, out, items, into);
    };
    if (!listItems(hoist ? &lowered : nullptr))
        return false;
    rules::HoistedTerms terms;
    if (hoist)
        terms = rules::repeatedWholeTerms(b, lowered);
    if (!terms.columns.isEmpty()) {
        out = BlockOutput();
        items.clear();
        substitutions = &terms.names;
        const bool again = listItems(nullptr);
        substitutions = nullptr;
        if (!again)
            return false;
    }
    QString where;
    if (!filters.empty()) {
        QStringList conditions;
        for (const Expr *c : filters) {
            QString w;
            if (!exprSql(*c, scope, w))
                return false;
            conditions << w;
        }
        where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!terms.columns.isEmpty()) {
        from = rules::hoistedFrom(b, order, schema, scope.entries[0].exposed, scope.entries[0].table, from, where,
                                  terms.columns);
        where.clear();
    }
    QString rest = QStringLiteral(" FROM ") + from + where;
    if (!b.groupBy.empty()) {
        // A constant term groups nothing, and SQLite would read a number as a
        // column position: leave constants out, keeping one group for an
        // all-constant list (no rows in, no row out, as in Oracle).
        QStringList group;
        for (const ExprPtr &g : b.groupBy) {
            if (isConstant(*g))
                continue;
            QString term;
            if (!exprSql(*g, scope, term))
                return false;
            group << term;
        }
        // (PostgreSQL takes no plain NULL there, a typed one as a constant)
        if (group.isEmpty())
            group << (dialect.isPostgreSql() ? QStringLiteral("CAST(NULL AS integer)") : QStringLiteral("NULL"));
        rest += QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
    }
    if (b.having) {
        QString having;
        if (!exprSql(*b.having, scope, having))
            return false;
        rest += QStringLiteral(" HAVING ") + having;
    }
    const QString head = b.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    out.sql = head + selectList(items, out.names) + rest;
    const AnalyticPlace ordering(*this, true);
    if (limit.isEmpty() && dialect.isPostgreSql() && b.distinct && !order.empty()) {
        // SELECT DISTINCT orders only by what it selects
        return postgresOutputOrder(b, order, out, out.sql);
    } else if (limit.isEmpty()) {
        QString ordering;
        if (!order.empty() && !blockOrder(b, order, scope, out, filters, ordering))
            return false;
        out.sql += ordering;
    } else if (member) {
        // a LIMIT of a compound's term would limit the whole compound
        out.sql = QStringLiteral("SELECT * FROM (") + out.sql + QStringLiteral(" LIMIT ") + limit + QLatin1Char(')')
                  + derivedAlias();
    } else if (order.empty()) {
        out.sql += QStringLiteral(" LIMIT ") + limit;
    } else {
        return limitedOrder(b, order, scope, out, items, rest, limit, out.sql);
    }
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
            if (!exprSql(bound, scope, value))
                return false;
            if (op == QLatin1String("<=") && dialect.isPostgreSql()) {
                limit = QStringLiteral("CAST(greatest(0, floor(") + value + QStringLiteral(")) AS bigint)");
            } else if (op == QLatin1String("<") && dialect.isPostgreSql()) {
                limit = QStringLiteral("CAST(greatest(0, ceil(") + value + QStringLiteral(") - 1) AS bigint)");
            } else if (op == QLatin1String("<=")) {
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
        } else if (FactoredName *f = factoredFor(ref)) {
            if (!readFactored(*f, entry))
                return false;
            sql = sqlIdentifier(f->def->name);
            if (!ref.alias.isEmpty())
                sql += QStringLiteral(" AS ") + sqlIdentifier(ref.alias);
        } else {
            entry.table = ref.name;
            sql = namedTableSql(ref);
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
    // PostgreSQL binds a JOIN tighter than a comma: an outer join's condition
    // on any of the tables before it needs them joined first
    from = inner.join(dialect.isPostgreSql() && placed.size() < n ? QStringLiteral(" CROSS JOIN ") : QStringLiteral(", "));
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
            if (!exprSql(*c, scope, sql))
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

bool Emitter::items(const QueryBlock &b, const Scope &scope, BlockOutput &out, std::vector<QString> &sql,
                    std::vector<Emitted> *lowered)
{
    for (const SelectItem &item : b.items) {
        const Expr &e = *item.expr;
        if (e.kind == Expr::Kind::Star) {
            sql.push_back(e.qualifier.isEmpty() ? QStringLiteral("*") : sqlIdentifier(e.qualifier) + QStringLiteral(".*"));
            out.starAt = out.starAt == -1 ? int(out.kinds.size()) : -2;
            out.kinds.push_back(std::nullopt);
            out.kindBinds.push_back(-1);
            out.names.push_back(QString());
            if (lowered)
                lowered->emplace_back();
            continue;
        }
        Emitted em;
        firstBind = -1;
        if (!expr(e, scope, em))
            return false;
        const size_t at = out.kinds.size();
        if (&b == typedMember && e.kind == Expr::Kind::Null && at < memberKinds->size()
            && !postgresTypeOf((*memberKinds)[at]).isEmpty()) {
            em.kind = (*memberKinds)[at];
            em.sql = QStringLiteral("CAST(NULL AS %1)").arg(postgresTypeOf(em.kind));
        }
        out.kindBinds.push_back(em.kind ? -1 : firstBind);
        QString name = item.alias;
        if (name.isEmpty())
            name = e.kind == Expr::Kind::Column ? e.text : headingFor(item.sourceText);
        sql.push_back(em.sql);
        out.names.push_back(name);
        out.kinds.push_back(em.kind);
        if (lowered)
            lowered->push_back(std::move(em));
    }
    return true;
}

// ---------------------------------------------------------------- ordering

// Ascending puts NULLs last, descending first, as Oracle does, unless the
// rows can hold none.
QString Emitter::orderTerm(const QString &term, const Kind &kind, const OrderItem &item, bool nullsAnywhere,
                           bool ascii) const
{
    QString out = term;
    // PostgreSQL has no GBK collation: the GBK bytes of the text sort the same.
    // A text of ASCII alone by its form (a date's digits and separators) is
    // written in GBK in the same bytes as in UTF-8: its "C" order is GBK's,
    // without converting every row's text.
    if (dialect.isPostgreSql()) {
        if (kind == ColumnKind::Text && ascii)
            out = QStringLiteral("(%1) COLLATE \"C\"").arg(term);
        else if (kind == ColumnKind::Text)
            out = postgresGbk(term);
    } else if (sortsAsText(kind))
        out += QStringLiteral(" COLLATE GBK");
    if (item.descending)
        out += QStringLiteral(" DESC");
    if (nullsAnywhere && item.nulls == OrderItem::Nulls::Default)
        return out;
    const bool nullsFirst = item.nulls == OrderItem::Nulls::Default ? item.descending : item.nulls == OrderItem::Nulls::First;
    return out + (nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"));
}

// The output column an ORDER BY name stands for: an alias or a column name
// of the select list, which Oracle looks for before the tables' columns.
int outputColumn(const BlockOutput &out, const QString &name)
{
    for (size_t i = 0; i < out.names.size(); ++i) {
        if (sameName(out.names[i], name))
            return int(i);
    }
    return -1;
}

// A position of the select list: with a "*" among the items the positions of
// the items are not those of the columns.
int outputPosition(const BlockOutput &out, const Expr &e)
{
    bool ok = false;
    const int position = e.text.toInt(&ok);
    if (!ok || out.starAt != -1 || position < 1 || position > int(out.kinds.size()))
        return -1;
    return position - 1;
}

// The ordering of one block, in the block's own scope.
bool Emitter::blockOrder(const QueryBlock &b, const std::vector<OrderItem> &order, const Scope &scope,
                         const BlockOutput &out, const std::vector<const Expr *> &where, QString &sql)
{
    QStringList terms;
    for (const OrderItem &item : order) {
        const Expr &e = *item.expr;
        QString term;
        Kind kind;
        const Expr *column = &e;
        if (e.kind == Expr::Kind::Number) {
            term = e.text;
            const int at = outputPosition(out, e);
            kind = at >= 0 ? out.kinds[size_t(at)] : std::nullopt;
            column = at >= 0 ? b.items[size_t(at)].expr.get() : nullptr;
            if (at >= 0 && !postgresOutputTerm(b, size_t(at), kind, scope, term))
                return false;
        } else if (e.kind == Expr::Kind::Column && e.qualifier.isEmpty() && !e.outer) {
            // SQLite too looks for an output alias first
            term = sqlIdentifier(e.text);
            const int at = outputColumn(out, e.text);
            kind = at >= 0 ? out.kinds[size_t(at)] : resolve(e, scope).kind;
            if (at >= 0)
                column = b.items[size_t(at)].expr.get();
            if (at >= 0 && !postgresOutputTerm(b, size_t(at), kind, scope, term))
                return false;
        } else {
            Emitted em;
            if (!expr(e, scope, em))
                return false;
            term = em.sql;
            kind = em.kind;
        }
        const bool noNulls = rules.has(Rule::NullsOrderFromWhere) && column
                             && rules::keptFromNull(*column, where, [&](const Expr &x, const Expr &y) {
                                    return sameColumn(x, y, scope);
                                });
        const bool ascii = column && (isAsciiText(*column) || isDigitFields(*column, true));
        terms << orderTerm(term, kind, item, noNulls, ascii);
    }
    sql = QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    return true;
}

// ROWNUM counts the rows before they are ordered: the first rows are taken,
// then sorted. The ordering reads the limited rows' columns; a term that is
// none of them (a column not selected, an expression) is worked out by the
// limited select as a column of its own that the result leaves out. The
// OFFSET keeps SQLite from flattening the two selects into one, which would
// take the first rows in the order asked for.
bool Emitter::limitedOrder(const QueryBlock &b, const std::vector<OrderItem> &order, const Scope &scope,
                           const BlockOutput &out, const std::vector<QString> &items, const QString &rest,
                           const QString &limit, QString &sql)
{
    const QString head = (b.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT "));
    QStringList terms;
    if (out.starAt != -1) {
        // the columns of a "*" are not known here: the terms read them by name
        for (const OrderItem &item : order) {
            const Expr &e = *item.expr;
            if (e.kind == Expr::Kind::Number)
                terms << orderTerm(e.text, std::nullopt, item, false);
            else if (e.kind == Expr::Kind::Column && e.qualifier.isEmpty() && !e.outer)
                terms << orderTerm(sqlIdentifier(e.text), std::nullopt, item, false);
            else
                return fail(1785);
        }
        sql = QStringLiteral("SELECT * FROM (") + head + selectList(items, out.names) + rest + QStringLiteral(" LIMIT ")
              + limit + QStringLiteral(" OFFSET 0)") + derivedAlias() + QStringLiteral(" ORDER BY ")
              + terms.join(QStringLiteral(", "));
        return true;
    }
    // The limited select names its columns by position, so that two items of
    // one name stay two; the result gives them their names again.
    std::vector<QString> inner = items;
    std::vector<QString> innerNames;
    QStringList columns;
    for (size_t i = 0; i < items.size(); ++i) {
        innerNames.push_back(QStringLiteral("$C%1").arg(i + 1));
        columns << sqlIdentifier(innerNames.back()) + QStringLiteral(" AS ") + sqlIdentifier(out.names[i]);
    }
    for (const OrderItem &item : order) {
        const Expr &e = *item.expr;
        if (e.kind == Expr::Kind::Number) {
            const int at = outputPosition(out, e);
            terms << orderTerm(e.text, at >= 0 ? out.kinds[size_t(at)] : std::nullopt, item, false);
            continue;
        }
        int at = -1;
        if (e.kind == Expr::Kind::Column && e.qualifier.isEmpty() && !e.outer) {
            at = outputColumn(out, e.text);
        } else {
            const QString heading = headingFor(source.mid(e.begin, e.end - e.begin));
            for (size_t i = 0; i < b.items.size() && at < 0; ++i) {
                if (headingFor(b.items[i].sourceText) == heading)
                    at = int(i);
            }
        }
        if (at >= 0) {
            terms << orderTerm(sqlIdentifier(innerNames[size_t(at)]), out.kinds[size_t(at)], item, false);
            continue;
        }
        Emitted em;
        if (!expr(e, scope, em))
            return false;
        inner.push_back(em.sql);
        innerNames.push_back(QStringLiteral("$O%1").arg(inner.size() - items.size()));
        terms << orderTerm(sqlIdentifier(innerNames.back()), em.kind, item, false);
    }
    sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + head
          + selectList(inner, innerNames) + rest + QStringLiteral(" LIMIT ") + limit + QStringLiteral(" OFFSET 0)")
          + derivedAlias() + QStringLiteral(" ORDER BY ")
          + terms.join(QStringLiteral(", "));
    return true;
}

// A compound, or a parenthesised select, is ordered by its output columns:
// by position or by name.
bool Emitter::outputOrder(const Select &sel, const BlockOutput &out, QString &sql)
{
    QStringList terms;
    for (const OrderItem &item : sel.orderBy) {
        const Expr &e = *item.expr;
        QString term;
        int at = -1;
        if (e.kind == Expr::Kind::Number) {
            term = e.text;
            at = outputPosition(out, e);
        } else if (e.kind == Expr::Kind::Column && !e.outer) {
            term = sqlIdentifier(e.text);
            at = outputColumn(out, e.text);
        } else {
            const QString heading = headingFor(source.mid(e.begin, e.end - e.begin));
            const QueryBlock &first = sel.blocks[0];
            for (size_t i = 0; i < first.items.size() && term.isEmpty(); ++i) {
                if (headingFor(first.items[i].sourceText) == heading) {
                    term = QString::number(i + 1);
                    at = int(i);
                }
            }
            if (term.isEmpty())
                return fail(1785);
        }
        const Kind kind = at >= 0 && size_t(at) < out.kinds.size() && out.starAt == -1 ? out.kinds[size_t(at)] : Kind();
        terms << orderTerm(term, kind, item, false);
    }
    sql = QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    return true;
}

// A text output column ordered on PostgreSQL: PostgreSQL orders by its GBK
// bytes only through the item's own expression (an output name inside an
// expression would be read as a table's column).
bool Emitter::postgresOutputTerm(const QueryBlock &b, size_t at, const Kind &kind, const Scope &scope, QString &term)
{
    if (!dialect.isPostgreSql() || kind != ColumnKind::Text)
        return true;
    return exprSql(*b.items[at].expr, scope, term);
}

// A compound or a SELECT DISTINCT ordered on PostgreSQL, which orders them
// only by bare output columns: the rows become a table of numbered columns,
// ordered by them (texts by their GBK bytes) and given their names again.
bool Emitter::postgresOutputOrder(const QueryBlock &first, const std::vector<OrderItem> &order,
                                  const BlockOutput &out, QString &sql)
{
    if (out.starAt != -1)
        return fail(3001, QStringLiteral("ORDER BY a compound with * on a PostgreSQL server"));
    QStringList numbered, named, terms;
    for (size_t i = 0; i < out.names.size(); ++i) {
        numbered << sqlIdentifier(QStringLiteral("$C%1").arg(i + 1));
        named << numbered.back() + QStringLiteral(" AS ") + sqlIdentifier(out.names[i]);
    }
    for (const OrderItem &item : order) {
        const Expr &e = *item.expr;
        int at = -1;
        if (e.kind == Expr::Kind::Number) {
            at = outputPosition(out, e);
        } else if (e.kind == Expr::Kind::Column && !e.outer) {
            at = outputColumn(out, e.text);
        } else {
            const QString heading = headingFor(source.mid(e.begin, e.end - e.begin));
            for (size_t i = 0; i < first.items.size() && at < 0; ++i) {
                if (headingFor(first.items[i].sourceText) == heading)
                    at = int(i);
            }
        }
        if (at < 0)
            return fail(1785);
        terms << orderTerm(numbered[at], out.kinds[size_t(at)], item, false);
    }
    sql = QStringLiteral("SELECT %1 FROM (%2) AS \"ORA$D\"(%3) ORDER BY %4")
              .arg(named.join(QStringLiteral(", ")), sql, numbered.join(QStringLiteral(", ")),
                   terms.join(QStringLiteral(", ")));
    return true;
}

// ---------------------------------------------------------------- expressions

bool Emitter::exprSql(const Expr &e, const Scope &scope, QString &out)
{
    Emitted em;
    if (!expr(e, scope, em))
        return false;
    out = std::move(em.sql);
    return true;
}

bool Emitter::list(const std::vector<ExprPtr> &items, size_t from, const Scope &scope, QString &out)
{
    QStringList parts;
    for (size_t i = from; i < items.size(); ++i) {
        QString s;
        if (!exprSql(*items[i], scope, s))
            return false;
        parts << s;
    }
    out = parts.join(QStringLiteral(", "));
    return true;
}

bool Emitter::expr(const Expr &e, const Scope &scope, Emitted &out)
{
    const Depth level(*this);
    if (!level.ok())
        return false;
    if (substitutions) {
        if (const auto it = substitutions->constFind(&e); it != substitutions->constEnd()) {
            out.sql = it->first;
            out.kind = ColumnKind::Number;
            out.facts = it->second;
            return true;
        }
    }
    switch (e.kind) {
    case Expr::Kind::Null:
        out.sql = QStringLiteral("NULL");
        break;
    case Expr::Kind::Number:
        out.sql = e.text;
        out.kind = ColumnKind::Number;
        out.facts.wholeOnPostgres = dialect.isPostgreSql() && isDigits(e.text);
        break;
    case Expr::Kind::String:
        // Oracle's '' is NULL; the stand-in's own functions read it so.
        out.sql = dialect.isPostgreSql() && e.text.isEmpty() ? QStringLiteral("NULL") : sqlLiteral(e.text);
        out.kind = ColumnKind::Text;
        break;
    case Expr::Kind::Bind:
        out.sql = (dialect.isPostgreSql() ? QStringLiteral("$%1") : QStringLiteral("?%1")).arg(e.bindIndex + 1);
        if (firstBind < 0)
            firstBind = e.bindIndex;
        break;
    case Expr::Kind::Column:
        out.sql = e.qualifier.isEmpty() ? sqlIdentifier(e.text)
                                        : sqlIdentifier(e.qualifier) + QLatin1Char('.') + sqlIdentifier(e.text);
        out.kind = resolve(e, scope).kind;
        break;
    case Expr::Kind::Star:
        out.sql = QStringLiteral("*");
        break;
    case Expr::Kind::Rownum:
        // In a select list: the row's number in the order rows are produced.
        out.sql = QStringLiteral("row_number() OVER ()");
        out.kind = ColumnKind::Number;
        break;
    case Expr::Kind::Sysdate:
        out.sql = dialect.isPostgreSql() ? postgresSysdate() : QStringLiteral("ora_sysdate()");
        out.kind = ColumnKind::Date;
        break;
    case Expr::Kind::Sequence:
        out.sql = dialect.isPostgreSql()
                      ? QStringLiteral("%1(%2)").arg(e.text.toLower(), sqlLiteral(objectSql(e.qualifier)))
                      : QStringLiteral("ora_%1(%2)").arg(e.text.toLower(), sqlLiteral(e.qualifier));
        out.kind = ColumnKind::Number;
        break;
    case Expr::Kind::Unary:
    case Expr::Kind::Binary:
        if (!operatorExpr(e, scope, out))
            return false;
        break;
    case Expr::Kind::InSelect:
    case Expr::Kind::Exists:
    case Expr::Kind::Subquery:
        if (!subselect(e, scope, out))
            return false;
        break;
    case Expr::Kind::Case:
        if (!caseExpr(e, scope, out))
            return false;
        break;
    case Expr::Kind::Function:
        if (!function(e, scope, out))
            return false;
        break;
    case Expr::Kind::Compare:
    case Expr::Kind::Like:
    case Expr::Kind::Between: {
        if (dialect.isPostgreSql() && e.kind == Expr::Kind::Compare) {
            bool handled = false;
            if (!postgresNvlEquals(e, scope, out, handled))
                return false;
            if (handled)
                break;
        }
        QStringList a;
        std::vector<Kind> kinds;
        std::vector<Emitted> operands;
        for (const ExprPtr &arg : e.args) {
            Emitted em;
            if (!expr(*arg, scope, em))
                return false;
            a << em.sql;
            kinds.push_back(em.kind);
            operands.push_back(std::move(em));
        }
        static const QSet<QString> ordering = {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                                               QStringLiteral(">=")};
        const bool ordered = e.kind == Expr::Kind::Between || (e.kind == Expr::Kind::Compare && ordering.contains(e.text));
        // PostgreSQL has no operator for a text and a number at all; SQLite
        // compares them as texts, which only equality survives.
        if (e.kind != Expr::Kind::Like && (ordered || dialect.isPostgreSql()))
            textsAsNumbers(kinds, a, ordered && !dialect.isPostgreSql() ? &e : nullptr);
        if (dialect.isPostgreSql() && ordered && comparesAsText(kinds)) {
            if (postgresComparesAscii(e)) {
                a[0] = QStringLiteral("(%1) COLLATE \"C\"").arg(a[0]);
            } else {
                // PostgreSQL has no GBK collation: the GBK bytes of the texts compare the same
                for (QString &operand : a)
                    operand = postgresGbk(operand);
            }
        }
        if (e.kind == Expr::Kind::Compare) {
            out.sql = a[0] + QLatin1Char(' ') + e.text + QLatin1Char(' ') + a[1];
            out.kind = ColumnKind::Number;
        } else if (e.kind == Expr::Kind::Like) {
            out.sql = QLatin1Char('(') + a[0] + (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE "))
                      + a[1] + (a.size() > 2 ? QStringLiteral(" ESCAPE ") + a[2] : QString()) + QLatin1Char(')');
        } else {
            out.sql = QLatin1Char('(') + a[0] + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
                      + a[1] + QStringLiteral(" AND ") + a[2] + QLatin1Char(')');
        }
        if (dialect.isPostgreSql() && e.kind != Expr::Kind::Like)
            out.sql = postgresStayComparison(e, operands, a).value_or(out.sql);
        break;
    }
    case Expr::Kind::And:
    case Expr::Kind::Or: {
        QStringList parts;
        for (const ExprPtr &a : e.args) {
            QString s;
            if (!exprSql(*a, scope, s))
                return false;
            parts << s;
        }
        out.sql = QLatin1Char('(')
                  + parts.join(e.kind == Expr::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
                  + QLatin1Char(')');
        break;
    }
    case Expr::Kind::Not: {
        QString a;
        if (!exprSql(*e.args[0], scope, a))
            return false;
        out.sql = QStringLiteral("NOT (") + a + QLatin1Char(')');
        break;
    }
    case Expr::Kind::IsNull: {
        QString a;
        if (!exprSql(*e.args[0], scope, a))
            return false;
        out.sql = QLatin1Char('(') + a + (e.negated ? QStringLiteral(") IS NOT NULL") : QStringLiteral(") IS NULL"));
        break;
    }
    case Expr::Kind::InList: {
        QString a, items;
        if (!exprSql(*e.args[0], scope, a) || !list(e.args, 1, scope, items))
            return false;
        out.sql = QLatin1Char('(') + a + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items
                  + QStringLiteral("))");
        break;
    }
    case Expr::Kind::Row: {
        QString items;
        if (!list(e.args, 0, scope, items))
            return false;
        out.sql = QLatin1Char('(') + items + QLatin1Char(')');
        break;
    }
    }
    if (rules.any())
        rules::lowered(e, out, rules);
    return true;
}

// Oracle's arithmetic follows the types of the values at run time (a date
// plus days, a date minus a date in days, exact division) and || skips NULL:
// each operator is a function of the layer.
bool Emitter::operatorExpr(const Expr &e, const Scope &scope, Emitted &out)
{
    out.parts.reserve(e.args.size());
    for (const ExprPtr &a : e.args) {
        Emitted em;
        if (!expr(*a, scope, em))
            return false;
        out.parts.push_back(std::move(em));
    }
    const Emitted &x = out.parts[0];
    if (e.kind == Expr::Kind::Unary) {
        if (e.text == QLatin1String("+")) {
            out.sql = x.sql;
            out.kind = x.kind;
        } else {
            out.sql = e.args[0]->kind == Expr::Kind::Number || dialect.isPostgreSql()
                          ? QStringLiteral("(-") + x.sql + QLatin1Char(')')
                                                            : QStringLiteral("ora_neg(") + x.sql + QLatin1Char(')');
            out.kind = ColumnKind::Number;
            out.facts.wholeOnPostgres = x.facts.wholeOnPostgres;
        }
        return true;
    }
    static const QHash<QString, QString> names = {
        {QStringLiteral("+"), QStringLiteral("ora_add")},    {QStringLiteral("-"), QStringLiteral("ora_sub")},
        {QStringLiteral("*"), QStringLiteral("ora_mul")},    {QStringLiteral("/"), QStringLiteral("ora_div")},
        {QStringLiteral("||"), QStringLiteral("ora_concat")},
    };
    const Emitted &y = out.parts[1];
    if (dialect.isPostgreSql())
        postgresOperator(e, out);
    else
        out.sql = names.value(e.text) + QLatin1Char('(') + x.sql + QStringLiteral(", ") + y.sql + QLatin1Char(')');
    const bool dx = x.kind == ColumnKind::Date, dy = y.kind == ColumnKind::Date;
    const bool plusMinus = e.text == QLatin1String("+") || e.text == QLatin1String("-");
    if (e.text == QLatin1String("||"))
        out.kind = ColumnKind::Text;
    else if (e.text == QLatin1String("+") && (dx || dy))
        out.kind = ColumnKind::Date;
    else if (e.text == QLatin1String("-") && dx && y.kind)
        out.kind = dy ? ColumnKind::Number : ColumnKind::Date;
    else if (e.text == QLatin1String("-") && dy)
        out.kind = ColumnKind::Number;
    else if (plusMinus && (!x.kind || !y.kind))
        out.kind = std::nullopt;    // a bind or NULL: a date or a number, as the value shows
    else
        out.kind = ColumnKind::Number;
    return true;
}

bool Emitter::subselect(const Expr &e, const Scope &scope, Emitted &out)
{
    BlockOutput inner;
    if (!select(*e.select, &scope, inner))
        return false;
    if (e.kind == Expr::Kind::Exists) {
        out.sql = QStringLiteral("EXISTS (") + inner.sql + QLatin1Char(')');
    } else if (e.kind == Expr::Kind::Subquery) {
        out.sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
        if (inner.kinds.size() == 1)
            out.kind = inner.kinds[0];
    } else {
        QString a;
        if (!exprSql(*e.args[0], scope, a))
            return false;
        out.sql = QLatin1Char('(') + a + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + inner.sql
                  + QStringLiteral("))");
    }
    return true;
}

bool Emitter::caseExpr(const Expr &e, const Scope &scope, Emitted &out)
{
    QString sql = QStringLiteral("CASE");
    size_t i = 0;
    if (e.hasOperand) {
        QString op;
        if (!exprSql(*e.args[0], scope, op))
            return false;
        sql += QLatin1Char(' ') + op;
        i = 1;
    }
    const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
    for (; i + 1 < pairsEnd; i += 2) {
        QString w;
        Emitted t;
        if (!exprSql(*e.args[i], scope, w) || !expr(*e.args[i + 1], scope, t))
            return false;
        sql += QStringLiteral(" WHEN ") + w + QStringLiteral(" THEN ") + t.sql;
        out.kind = firstKnown({out.kind, t.kind});
    }
    if (e.hasElse) {
        Emitted o;
        if (!expr(*e.args.back(), scope, o))
            return false;
        sql += QStringLiteral(" ELSE ") + o.sql;
        out.kind = firstKnown({out.kind, o.kind});
    }
    out.sql = sql + QStringLiteral(" END");
    return true;
}

bool Emitter::function(const Expr &e, const Scope &scope, Emitted &out)
{
    const QString &name = e.text;
    const auto known = callable().constFind(name);
    if (known == callable().constEnd())
        return fail(904, QLatin1Char('"') + name + QLatin1Char('"'));
    const int n = int(e.args.size());
    if (n < known->least)
        return fail(938, name);
    if (n > known->most)
        return fail(939, name);
    if (e.over)
        return analyticCall(e, scope, out);
    if (name == QLatin1String("LEAD") || name == QLatin1String("LAG"))
        return fail(30484, name);
    out.parts.reserve(e.args.size());
    for (const ExprPtr &arg : e.args) {
        Emitted em;
        if (arg->kind == Expr::Kind::Star) {
            // only COUNT(*)
            if (name != QLatin1String("COUNT"))
                return fail(936, name);
            em.sql = QStringLiteral("*");
        } else if (!expr(*arg, scope, em)) {
            return false;
        }
        out.parts.push_back(std::move(em));
    }
    const std::vector<Emitted> &a = out.parts;

    if (name == QLatin1String("DECODE")) {
        if (dialect.isPostgreSql())
            postgresDecodeTypes(out.parts);
        // DECODE matches NULL with NULL, which = never does.
        QString sql = QStringLiteral("CASE");
        int i = 1;
        for (; i + 1 < n; i += 2) {
            sql += QStringLiteral(" WHEN ") + a[0].sql
                   + (dialect.isPostgreSql() ? QStringLiteral(" IS NOT DISTINCT FROM ") : QStringLiteral(" IS "))
                   + a[size_t(i)].sql
                   + QStringLiteral(" THEN ") + a[size_t(i + 1)].sql;
            out.kind = firstKnown({out.kind, a[size_t(i + 1)].kind});
        }
        if (i < n) {
            sql += QStringLiteral(" ELSE ") + a[size_t(i)].sql;
            out.kind = firstKnown({out.kind, a[size_t(i)].kind});
        }
        out.sql = sql + QStringLiteral(" END");
        return true;
    }
    if (name == QLatin1String("NVL") || name == QLatin1String("ISNULL")) {
        out.kind = firstKnown({a[0].kind, a[1].kind});
        if (dialect.isPostgreSql())
            postgresTypeOpen(out.parts, out.kind);
        out.sql = QStringLiteral("coalesce(") + a[0].sql + QStringLiteral(", ") + a[1].sql + QLatin1Char(')');
        return true;
    }
    if (name == QLatin1String("NVL2")) {
        out.sql = QStringLiteral("CASE WHEN ") + a[0].sql + QStringLiteral(" IS NOT NULL THEN ") + a[1].sql
                  + QStringLiteral(" ELSE ") + a[2].sql + QStringLiteral(" END");
        out.kind = firstKnown({a[1].kind, a[2].kind});
        return true;
    }
    if (isAggregate(name)) {
        out.sql = name.toLower() + QLatin1Char('(') + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + a[0].sql
                  + QLatin1Char(')');
        // the least and greatest text in GBK order
        if (dialect.isPostgreSql() && a[0].kind == ColumnKind::Text
            && (name == QLatin1String("MIN") || name == QLatin1String("MAX")))
            out.sql = QStringLiteral("(array_agg(%1 ORDER BY %2%3) FILTER (WHERE %1 IS NOT NULL))[1]")
                          .arg(a[0].sql, postgresGbk(a[0].sql),
                               name == QLatin1String("MAX") ? QStringLiteral(" DESC") : QString());
        out.kind = name == QLatin1String("MIN") || name == QLatin1String("MAX") ? a[0].kind : Kind(ColumnKind::Number);
        return true;
    }
    if (e.distinct)
        return fail(900, QStringLiteral("DISTINCT in %1").arg(name));
    if (dialect.isPostgreSql()) {
        pictureArgs.clear();
        for (const ExprPtr &arg : e.args)
            pictureArgs.push_back(arg.get());
        return postgresFunction(name, out);
    }
    QStringList sql;
    for (const Emitted &arg : a)
        sql << arg.sql;
    out.sql = name.toLower() + QLatin1Char('(') + sql.join(QStringLiteral(", ")) + QLatin1Char(')');
    out.kind = kindOfCall(name, a);
    return true;
}

// ---------------------------------------------------------------- analytic functions

// SUM, COUNT, LEAD and LAG over a window: the engines' own window functions,
// whose frame without a windowing clause is Oracle's (the partition, or with
// ORDER BY its rows up to the current one and its ties). Oracle allows them
// only in a select list and its ORDER BY, never one inside another.
bool Emitter::analyticCall(const Expr &e, const Scope &scope, Emitted &out)
{
    const QString &name = e.text;
    if (!analyticHere)
        return fail(30483, name);
    const bool shifting = name == QLatin1String("LEAD") || name == QLatin1String("LAG");
    if (!shifting && name != QLatin1String("SUM") && name != QLatin1String("COUNT"))
        return fail(3001, QStringLiteral("%1 as an analytic function").arg(name));
    // neither engine takes DISTINCT in a window function
    if (e.distinct)
        return fail(3001, QStringLiteral("DISTINCT in the analytic function %1").arg(name));
    if (shifting && e.over->orderBy.empty())
        return fail(30485, name);
    // PostgreSQL's offset is a whole number of rows; the system shifts by literal counts only
    static const QRegularExpression rows(QStringLiteral("^[0-9]{1,9}$"));
    if (shifting && e.args.size() > 1
        && (e.args[1]->kind != Expr::Kind::Number || !rows.match(e.args[1]->text).hasMatch()))
        return fail(3001, QStringLiteral("%1 by an offset other than a whole number literal").arg(name));

    const AnalyticPlace inside(*this, false);
    QStringList args;
    for (const ExprPtr &arg : e.args) {
        Emitted em;
        if (arg->kind == Expr::Kind::Star && name == QLatin1String("COUNT"))
            em.sql = QStringLiteral("*");
        else if (arg->kind == Expr::Kind::Star)
            return fail(936, name);
        else if (!expr(*arg, scope, em))
            return false;
        args << em.sql;
        out.parts.push_back(std::move(em));
    }
    if (shifting) {
        out.kind = firstKnown({out.parts[0].kind, out.parts.size() > 2 ? out.parts[2].kind : Kind()});
        // PostgreSQL types the default as the value
        if (dialect.isPostgreSql() && out.parts.size() > 2 && out.parts[2].kind != out.kind
            && !postgresTypeOf(out.kind).isEmpty())
            args[2] = QStringLiteral("CAST(%1 AS %2)").arg(args[2], postgresTypeOf(out.kind));
    } else {
        out.kind = ColumnKind::Number;
    }
    QString window;
    if (!analyticWindow(*e.over, scope, window))
        return false;
    out.sql = name.toLower() + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QStringLiteral(") OVER (") + window
              + QLatin1Char(')');
    return true;
}

// PARTITION BY and ORDER BY of a window, the order with Oracle's NULL
// placement and text in GBK order as a select's ORDER BY has them.
bool Emitter::analyticWindow(const ast::Analytic &over, const Scope &scope, QString &sql)
{
    QStringList clauses;
    if (!over.partitionBy.empty()) {
        QString partition;
        if (!list(over.partitionBy, 0, scope, partition))
            return false;
        clauses << QStringLiteral("PARTITION BY ") + partition;
    }
    QStringList terms;
    for (const OrderItem &item : over.orderBy) {
        Emitted em;
        if (!expr(*item.expr, scope, em))
            return false;
        terms << orderTerm(em.sql, em.kind, item, false);
    }
    if (!terms.isEmpty())
        clauses << QStringLiteral("ORDER BY ") + terms.join(QStringLiteral(", "));
    sql = clauses.join(QLatin1Char(' '));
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

bool Emitter::constraintSql(const QString &table, const Constraint &c, bool tableLevel, QString &out)
{
    using K = Constraint::Kind;
    const auto names = [](const std::vector<QString> &columns) {
        QStringList quoted;
        for (const QString &c : columns)
            quoted << sqlIdentifier(c);
        return QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    out = c.name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + sqlIdentifier(c.name) + QLatin1Char(' ');
    switch (c.kind) {
    case K::NotNull:
        out += QStringLiteral("NOT NULL");
        return true;
    case K::PrimaryKey:
        out += QStringLiteral("PRIMARY KEY") + (tableLevel ? names(c.columns) : QString());
        return true;
    case K::Unique:
        out += QStringLiteral("UNIQUE") + (tableLevel ? names(c.columns) : QString());
        return true;
    case K::Check: {
        Scope own;
        own.entries.push_back({table, table, {}, {}, false});
        QString condition;
        if (!exprSql(*c.check, own, condition))
            return false;
        out += QStringLiteral("CHECK (") + condition + QLatin1Char(')');
        return true;
    }
    case K::ForeignKey:
        if (tableLevel)
            out += QStringLiteral("FOREIGN KEY") + names(c.columns) + QLatin1Char(' ');
        out += QStringLiteral("REFERENCES ") + objectSql(c.parent);
        if (!c.parentColumns.empty())
            out += names(c.parentColumns);
        if (c.onDelete == Constraint::OnDelete::Cascade)
            out += QStringLiteral(" ON DELETE CASCADE");
        else if (c.onDelete == Constraint::OnDelete::SetNull)
            out += QStringLiteral(" ON DELETE SET NULL");
        return true;
    }
    return fail(900);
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
    if (dialect.isPostgreSql()) {
        if (!postgresColumnType(def, type))
            return false;
    } else if (def.length >= 0)
        type += def.scale >= 0 ? QStringLiteral("(%1,%2)").arg(def.length).arg(def.scale)
                               : QStringLiteral("(%1)").arg(def.length);
    const bool isText = widthTexts.contains(def.type) || otherTexts.contains(def.type);
    if (!dialect.isPostgreSql()) {
        if (def.type == QLatin1String("TIMESTAMP"))
            type = QStringLiteral("DATE");
        else if (blobs.contains(def.type))
            type = QStringLiteral("BLOB");
        else if (!isText && !numbers.contains(def.type) && def.type != QLatin1String("DATE"))
            return fail(902, def.type);
    }
    out = sqlIdentifier(def.name) + QLatin1Char(' ') + type;
    if (isText && !dialect.isPostgreSql())
        out += QStringLiteral(" COLLATE GBK");
    if (def.defaultValue && def.defaultValue->kind != Expr::Kind::Null) {
        QString value;
        Scope none;
        inColumnDefault = true;
        const bool written = exprSql(*def.defaultValue, none, value);
        inColumnDefault = false;
        if (!written)
            return false;
        out += QStringLiteral(" DEFAULT (") + value + QLatin1Char(')');
    }
    for (const Constraint &c : def.constraints) {
        QString sql;
        if (!constraintSql(table, c, false, sql))
            return false;
        out += QLatin1Char(' ') + sql;
    }
    if (widthTexts.contains(def.type) && def.length > 0) {
        // Widths count GBK bytes (or characters for n CHAR), and a value too
        // wide fails with Oracle's ORA-12899 naming the column.
        const QString column = QStringLiteral("%1.%2.%3")
                                   .arg(sqlIdentifier(owner.toUpper()), sqlIdentifier(table), sqlIdentifier(def.name));
        const QString check = dialect.isPostgreSql() ? systemCall(QStringLiteral("ora_check_width"))
                                                     : QStringLiteral("ora_check_width");
        const QString inChars = dialect.isPostgreSql()
                                    ? (def.lengthInChars ? QStringLiteral("true") : QStringLiteral("false"))
                                    : QString::number(def.lengthInChars ? 1 : 0);
        // one pass: a quoted name holding "%5" stays as it is
        out += QStringLiteral(" CHECK (%5(%1, %2, %3, %4))")
                   .arg(sqlIdentifier(def.name), QString::number(def.length), sqlLiteral(column), inChars, check);
    }
    return true;
}

// ---------------------------------------------------------------- PostgreSQL

QString Emitter::objectSql(const QString &name) const
{
    if (!dialect.isPostgreSql())
        return sqlIdentifier(name);
    return sqlIdentifier(dialect.tableSchema) + QLatin1Char('.') + sqlIdentifier(name);
}

// Oracle's arithmetic where the operands' types are known: a date and days,
// the days between two dates, exact division (PostgreSQL divides whole
// numbers as whole numbers), and || that skips NULL. A DATE keeps whole seconds.
void Emitter::postgresOperator(const Expr &e, Emitted &out) const
{
    const Emitted &x = out.parts[0], &y = out.parts[1];
    const bool dx = x.kind == ColumnKind::Date, dy = y.kind == ColumnKind::Date;
    const QString days = QStringLiteral(" * interval '1 day'");
    const bool open = !x.kind || !y.kind;
    if (e.text == QLatin1String("||"))
        out.sql = postgresConcat(e, out);
    else if (open && (e.text == QLatin1String("+") || e.text == QLatin1String("-")))
        // a date or a number, as the bound value's type shows
        out.sql = systemCall(QStringLiteral("%1(%2, %3)")
                                 .arg(e.text == QLatin1String("+") ? QStringLiteral("ora_add") : QStringLiteral("ora_sub"),
                                      x.sql, y.sql));
    else if (e.text != QLatin1String("/") && x.facts.wholeOnPostgres && y.facts.wholeOnPostgres) {
        // whole numbers add, subtract and multiply exactly in the engine's decimals (a
        // literal alone would be its 32-bit integer, which overflows)
        out.sql = QStringLiteral("(CAST(%1 AS numeric) %2 %3)").arg(x.sql, e.text, y.sql);
        out.facts.wholeOnPostgres = true;
    } else if (e.text == QLatin1String("/") || e.text == QLatin1String("*")) {
        out.sql = systemCall(QStringLiteral("%1(%2, %3)")
                                 .arg(e.text == QLatin1String("/") ? QStringLiteral("ora_div") : QStringLiteral("ora_mul"),
                                      x.sql, y.sql));
        if (e.text == QLatin1String("*"))
            postgresSecondsProduct(e, out);
    } else if (e.text == QLatin1String("-") && dx && dy)
        out.sql = QStringLiteral("(EXTRACT(EPOCH FROM (%1 - %2)) / 86400)").arg(x.sql, y.sql);
    else if (e.text == QLatin1String("+") && dx && !dy)
        out.sql = QStringLiteral("CAST(%1 + (%2)%3 AS timestamp(0))").arg(x.sql, y.sql, days);
    else if (e.text == QLatin1String("+") && dy && !dx)
        out.sql = QStringLiteral("CAST(%2 + (%1)%3 AS timestamp(0))").arg(x.sql, y.sql, days);
    else if (e.text == QLatin1String("-") && dx)
        out.sql = QStringLiteral("CAST(%1 - (%2)%3 AS timestamp(0))").arg(x.sql, y.sql, days);
    else
        out.sql = QLatin1Char('(') + x.sql + QLatin1Char(' ') + e.text + QLatin1Char(' ') + y.sql + QLatin1Char(')');
}

// NVL(column, c) = c with c a literal: the column is c or NULL, written so
// on PostgreSQL. The planner then estimates the rows kept from the column's
// statistics, where it takes any test of a coalesce() to keep one in two
// hundred: the centre's sixteen departments (NVL(ksdmb.zfpb, 0) = 0) were
// estimated as one, which put them outside a nested loop that read the
// year's registrations once for each of them. Other literals, and columns
// of another kind than the literal (compared after a conversion), keep the
// call. False only when the column cannot be emitted.
bool Emitter::postgresNvlEquals(const Expr &e, const Scope &scope, Emitted &out, bool &handled)
{
    handled = false;
    if (e.text != QLatin1String("=") || e.args.size() != 2)
        return true;
    const auto isNvl = [](const Expr &x) {
        return x.kind == Expr::Kind::Function && x.text == QLatin1String("NVL") && x.args.size() == 2;
    };
    const bool nvlFirst = isNvl(*e.args[0]);
    const Expr &nvl = *e.args[nvlFirst ? 0 : 1], &other = *e.args[nvlFirst ? 1 : 0];
    if (!isNvl(nvl))
        return true;
    const Expr &column = *nvl.args[0], &fallback = *nvl.args[1];
    // '' is NULL, which no test of = meets
    const bool literal = fallback.kind == Expr::Kind::Number
                         || (fallback.kind == Expr::Kind::String && !fallback.text.isEmpty());
    if (column.kind != Expr::Kind::Column || !literal || other.kind != fallback.kind || other.text != fallback.text)
        return true;
    Emitted c, v;
    if (!expr(column, scope, c) || !expr(other, scope, v))
        return false;
    if (c.kind != v.kind)
        return true;
    out.sql = QStringLiteral("(%1 IS NULL OR %1 = %2)").arg(c.sql, v.sql);
    out.kind = ColumnKind::Number;
    handled = true;
    return true;
}

namespace {

// The operands of a chain of || (a || b || c, however bracketed), left to
// right, each with what it was emitted as.
void concatOperands(const Expr &e, const Emitted &em, std::vector<std::pair<const Expr *, const Emitted *>> &operands)
{
    for (size_t i = 0; i < 2; ++i) {
        const Expr &arg = *e.args[i];
        const Emitted &part = em.parts[i];
        if (arg.kind == Expr::Kind::Binary && arg.text == QLatin1String("||") && part.parts.size() == 2)
            concatOperands(arg, part, operands);
        else
            operands.emplace_back(&arg, &part);
    }
}

} // namespace

// Oracle's || skips NULL and gives NULL for an empty result. A chain of
// texts and numbers is the engine's own || over each operand or '', once
// for the whole chain, and needs no test for an empty result when a literal
// that is not empty stands in it: '|' || ksmc || '|', which the visit graphs
// test once for every registration and department, costs the engine no more
// than a hand-written '|' || ksmc || '|'. Any other operand (a date, a bind
// of either kind) takes concat(), which writes each as its type's text.
QString Emitter::postgresConcat(const Expr &e, const Emitted &out) const
{
    std::vector<std::pair<const Expr *, const Emitted *>> operands;
    concatOperands(e, out, operands);
    QStringList terms;
    bool neverEmpty = false;
    for (const auto &[x, em] : operands) {
        if (x->kind == Expr::Kind::String && !x->text.isEmpty()) {
            terms << em->sql;
            neverEmpty = true;
        } else if (em->kind == ColumnKind::Text || em->kind == ColumnKind::Number) {
            terms << QStringLiteral("coalesce(%1, '')").arg(textArgument(*em));
        } else {
            // a number joins as Oracle writes it (0.5 as ".5", 12.50 as "12.5")
            const auto text = [this](const Emitted &v) {
                return v.kind == ColumnKind::Number ? textArgument(v) : v.sql;
            };
            return QStringLiteral("nullif(concat(%1, %2), '')").arg(text(out.parts[0]), text(out.parts[1]));
        }
    }
    const QString chain = QLatin1Char('(') + terms.join(QStringLiteral(" || ")) + QLatin1Char(')');
    return neverEmpty ? chain : QStringLiteral("nullif(%1, '')").arg(chain);
}

// The calls PostgreSQL's own functions answer as Oracle's do. Any other
// function the system may call fails here rather than run with other results.
bool Emitter::postgresFunction(const QString &name, Emitted &out)
{
    static const QSet<QString> same = {QStringLiteral("COALESCE"), QStringLiteral("NULLIF"), QStringLiteral("ABS"),
                                       QStringLiteral("SIGN"),     QStringLiteral("CEIL"),   QStringLiteral("FLOOR"),
                                       QStringLiteral("POWER"),    QStringLiteral("SQRT"),
                                       QStringLiteral("UPPER"),    QStringLiteral("LOWER")};
    static const QSet<QString> numeric = {QStringLiteral("TRUNC"), QStringLiteral("ROUND")};
    const std::vector<Emitted> &a = out.parts;
    if (name.startsWith(QLatin1String("UF_GET_"))) {
        postgresOwnFunction(name, out);
        return true;
    }
    bool handled = false;
    if (!postgresOracleCall(name, out, handled))
        return false;
    if (handled) {
        out.kind = kindOfCall(name, a);
        return true;
    }
    QStringList sql;
    for (const Emitted &arg : a)
        sql << arg.sql;
    if (name == QLatin1String("TO_CHAR") || name == QLatin1String("TO_DATE")
        || (name == QLatin1String("TRUNC") && a[0].kind != ColumnKind::Number))
        return postgresDateCall(name, out);
    if (name == QLatin1String("TRUNC") && postgresTruncatedQuotient(out))
        return true;
    if ((name == QLatin1String("TRUNC") || name == QLatin1String("FLOOR")) && postgresWholeOfDays(name, out))
        return true;
    if (name == QLatin1String("ROUND") && postgresRoundedDays(out))
        return true;
    if (name == QLatin1String("FLOOR") && postgresFloorOfDays(out))
        return true;
    if (numeric.contains(name) && a[0].kind == ColumnKind::Number)
        sql[0] = QStringLiteral("CAST(%1 AS numeric)").arg(sql[0]);
    else if (!same.contains(name))
        return fail(3001, QStringLiteral("%1 on a PostgreSQL server").arg(name));
    out.sql = name.toLower() + QLatin1Char('(') + sql.join(QStringLiteral(", ")) + QLatin1Char(')');
    out.kind = kindOfCall(name, a);
    return true;
}

// TRUNC of a quotient (to no decimals): of whole numbers, the engine's exact
// whole quotient, which is the stand-in's truncated binary one (a quotient of
// whole numbers below 2^53 is never within a binary rounding of the next whole
// number), without a call of the division function once a row. Operands not
// known to be whole are tested on the row, and a fraction among them takes the
// division function.
bool Emitter::postgresTruncatedQuotient(Emitted &out) const
{
    const std::vector<Emitted> &a = out.parts;
    const bool toWhole = a.size() == 1
                         || (pictureArgs.size() == 2 && pictureArgs[1]->kind == Expr::Kind::Number
                             && pictureArgs[1]->text == QLatin1String("0"));
    const Expr &arg = *pictureArgs[0];
    if (!toWhole || arg.kind != Expr::Kind::Binary || arg.text != QLatin1String("/") || a[0].parts.size() != 2)
        return false;
    QStringList operands, tests;
    for (const Emitted &operand : a[0].parts) {
        if (operand.kind && operand.kind != ColumnKind::Number)
            return false;
        const QString number = QStringLiteral("CAST(%1 AS numeric)").arg(operand.sql);
        operands << number;
        if (!operand.facts.wholeOnPostgres)
            tests << QStringLiteral("%1 = trunc(%1)").arg(number);
    }
    const QString quotient = QStringLiteral("div(%1, %2)").arg(operands[0], operands[1]);
    out.sql = tests.isEmpty() ? quotient
                              : QStringLiteral("CASE WHEN %1 THEN %2 ELSE trunc(CAST(%3 AS numeric)) END")
                                    .arg(tests.join(QStringLiteral(" AND ")), quotient, a[0].sql);
    out.kind = ColumnKind::Number;
    out.facts.wholeOnPostgres = true;
    return true;
}

// TO_NUMBER of a date's digit fields: a field alone is the engine's EXTRACT of
// it, which makes no text; several are the engine's text read as a number.
QString Emitter::postgresDateDigits(const QString &picture, const Emitted &toChar)
{
    static const QHash<QString, QString> fields = {
        {QStringLiteral("YYYY"), QStringLiteral("YEAR")}, {QStringLiteral("MM"), QStringLiteral("MONTH")},
        {QStringLiteral("DD"), QStringLiteral("DAY")},    {QStringLiteral("HH24"), QStringLiteral("HOUR")},
        {QStringLiteral("MI"), QStringLiteral("MINUTE")},
    };
    QString field = picture.toUpper();
    if (field.startsWith(QLatin1String("FM")))
        field.remove(0, 2);
    if (const auto it = fields.constFind(field); it != fields.constEnd())
        return QStringLiteral("EXTRACT(%1 FROM %2)").arg(*it, toChar.parts[0].sql);
    return QStringLiteral("CAST(%1 AS numeric)").arg(toChar.sql);
}

// FLOOR or TRUNC of the days between two dates times a whole number (a
// stay's whole hours: (left - entered) * 24), from the seconds between them
// in the engine's exact decimals, without the multiplication function once a
// row. A DATE holds whole seconds, so the product is a whole number exactly
// when the seconds times the factor make whole days, where the stand-in's
// binary product is cleaned to that number too; any other product is at least
// 1/86400 from a whole number, beyond a binary rounding, and both take it down
// alike.
bool Emitter::postgresWholeOfDays(const QString &name, Emitted &out) const
{
    if (out.parts.size() != 1)
        return false;
    const Expr *arg = pictureArgs[0];
    const Emitted *product = &out.parts[0];
    // TO_NUMBER of a number is that number
    if (arg->kind == Expr::Kind::Function && arg->text == QLatin1String("TO_NUMBER") && arg->args.size() == 1
        && product->parts.size() == 1 && product->parts[0].kind == ColumnKind::Number) {
        arg = arg->args[0].get();
        product = &product->parts[0];
    }
    if (arg->kind != Expr::Kind::Binary || arg->text != QLatin1String("*") || product->parts.size() != 2)
        return false;
    for (size_t i = 0; i < 2; ++i) {
        const Expr &days = *arg->args[i];
        const Emitted &between = product->parts[i], &factor = product->parts[1 - i];
        if (days.kind == Expr::Kind::Binary && days.text == QLatin1String("-") && between.parts.size() == 2
            && between.parts[0].kind == ColumnKind::Date && between.parts[1].kind == ColumnKind::Date
            && factor.facts.wholeOnPostgres) {
            out.sql = QStringLiteral("%1(EXTRACT(EPOCH FROM (%2 - %3)) * %4 / 86400)")
                          .arg(name.toLower(), between.parts[0].sql, between.parts[1].sql, factor.sql);
            out.kind = ColumnKind::Number;
            out.facts.wholeOnPostgres = true;
            return true;
        }
    }
    return false;
}

// (date - date) times a whole number literal, either way round: besides the
// stand-in's binary product, the exact seconds between the dates times the
// literal, for a comparison or ROUND above it to decide from where it can.
void Emitter::postgresSecondsProduct(const Expr &e, Emitted &out) const
{
    for (size_t i = 0; i < 2; ++i) {
        const Expr &days = *e.args[i], &factor = *e.args[1 - i];
        const Emitted &between = out.parts[i];
        bool whole = false;
        const qint64 n = factor.text.toLongLong(&whole);
        if (days.kind == Expr::Kind::Binary && days.text == QLatin1String("-") && between.parts.size() == 2
            && between.parts[0].kind == ColumnKind::Date && between.parts[1].kind == ColumnKind::Date
            && factor.kind == Expr::Kind::Number && whole && n > 0 && n <= 1000000) {
            out.facts.secondsProduct = QStringLiteral("(EXTRACT(EPOCH FROM (%1 - %2)) * %3)")
                                           .arg(between.parts[0].sql, between.parts[1].sql, factor.text);
            return;
        }
    }
}

// A comparison or BETWEEN of such a product with numbers: the stand-in's
// product lies within 6e-15 of itself from the exact one (two binary
// roundings and the cleaning to 15 digits), so where every other operand is
// further from the exact product than 1e-14 of it, the exact seconds against
// the operands in seconds decide alike, without the binary product and its
// cleaning once a row. Nearer (a bound typed to 15 digits of a repeating
// fraction) or NULL, the stand-in's comparison decides as before. Nothing
// when no operand or more than one is such a product, or another is no number.
std::optional<QString> Emitter::postgresStayComparison(const Expr &e, const std::vector<Emitted> &operands,
                                                       const QStringList &a) const
{
    int product = -1;
    for (size_t i = 0; i < operands.size(); ++i) {
        if (!operands[i].facts.secondsProduct.isEmpty()) {
            if (product >= 0)
                return std::nullopt;
            product = int(i);
        } else if (operands[i].kind && operands[i].kind != ColumnKind::Number) {
            return std::nullopt;
        }
    }
    if (product < 0 || (e.kind == Expr::Kind::Between && product != 0))
        return std::nullopt;
    const QString exact = operands[size_t(product)].facts.secondsProduct;
    QStringList inSeconds, apart;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (i == product) {
            inSeconds << exact;
            continue;
        }
        // numeric times a bind: a bind of a text is read as a number, as the
        // comparison itself reads it
        inSeconds << QStringLiteral("(CAST(86400 AS numeric) * (%1))").arg(a[i]);
        apart << QStringLiteral("abs(%1 - %2) > 1e-14 * abs(%1)").arg(exact, inSeconds.last());
    }
    const auto comparison = [&](const QStringList &x) {
        if (e.kind == Expr::Kind::Compare)
            return x[0] + QLatin1Char(' ') + e.text + QLatin1Char(' ') + x[1];
        return QLatin1Char('(') + x[0] + (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + x[1]
               + QStringLiteral(" AND ") + x[2] + QLatin1Char(')');
    };
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)")
        .arg(apart.join(QStringLiteral(" AND ")), comparison(inSeconds), comparison(a));
}

// ROUND of such a product to a literal number of places p (a stay's hours to
// two): the exact seconds / 86400 rounded. A product N / 86400 with a whole N
// that is no rounding boundary lies at least 1 / (172800 * 10^p) from one, and
// the stand-in's product is within 6e-15 of itself from it: below 10^13 / 10^p
// for |N| both round alike. One on a boundary has at most 10 digits, which the
// stand-in's product keeps exactly. Larger products round as before.
bool Emitter::postgresRoundedDays(Emitted &out) const
{
    const std::vector<Emitted> &a = out.parts;
    if (a.empty() || a.size() > 2 || a[0].facts.secondsProduct.isEmpty())
        return false;
    int places = 0;
    if (a.size() == 2) {
        const Expr &p = *pictureArgs[1];
        bool whole = false;
        places = p.text.toInt(&whole);
        if (p.kind != Expr::Kind::Number || !whole || places < 0 || places > 6)
            return false;
    }
    const QString exact = a[0].facts.secondsProduct;
    out.sql = QStringLiteral("(CASE WHEN abs(%1) < 1e%2 THEN round(%1 / 86400, %3) ELSE round(CAST(%4 AS numeric), %3) END)")
                  .arg(exact)
                  .arg(13 - places)
                  .arg(places)
                  .arg(a[0].sql);
    out.kind = ColumnKind::Number;
    return true;
}

// FLOOR of a date minus a date, or minus a value whose type only its bound
// value shows (a stay's day after the period's first, FLOOR(lqsj - :RQ1)):
// the whole days between them from their days and times in whole numbers
// (ora_floor_days), rather than their seconds in decimals, once a row. A
// value bound as a number makes the difference a date, which FLOOR does not
// take, as on the stand-in.
bool Emitter::postgresFloorOfDays(Emitted &out) const
{
    const Expr &arg = *pictureArgs[0];
    if (out.parts.size() != 1 || arg.kind != Expr::Kind::Binary || arg.text != QLatin1String("-")
        || out.parts[0].parts.size() != 2)
        return false;
    const Emitted &later = out.parts[0].parts[0], &earlier = out.parts[0].parts[1];
    if (later.kind != ColumnKind::Date || (earlier.kind && earlier.kind != ColumnKind::Date))
        return false;
    out.sql = systemCall(QStringLiteral("ora_floor_days(%1, %2)").arg(later.sql, earlier.sql));
    out.kind = ColumnKind::Number;
    out.facts.wholeOnPostgres = true;
    return true;
}

// The database's own functions, installed in the system schema
// (pgfunctions.cpp). A sign goes as a number: a stored number as it is, any
// other value read as the stand-in reads it (a text that is no number is no
// sign), so that a year's rows need no text conversions; complaints and
// consciousness go as texts.
void Emitter::postgresOwnFunction(const QString &name, Emitted &out) const
{
    // the arguments that are no signs: the age's dates and unit, the complaint, consciousness
    static const QHash<QString, QHash<size_t, QString>> others = {
        {QStringLiteral("UF_GET_AGE"),
         {{0, QStringLiteral("timestamp")}, {1, QStringLiteral("timestamp")}, {2, QStringLiteral("numeric")}}},
        {QStringLiteral("UF_GET_EWS"), {{5, QStringLiteral("text")}}},
        {QStringLiteral("UF_GET_YJFJ"), {{0, QStringLiteral("text")}, {5, QStringLiteral("text")}}}};
    const QHash<size_t, QString> types = others.value(name);
    QStringList sql;
    for (size_t i = 0; i < out.parts.size(); ++i) {
        const Emitted &arg = out.parts[i];
        if (types.contains(i))
            sql << QStringLiteral("CAST(%1 AS %2)").arg(arg.sql, types.value(i));
        else if (arg.kind == ColumnKind::Number)
            sql << QStringLiteral("CAST(%1 AS numeric)").arg(arg.sql);
        else
            sql << systemCall(QStringLiteral("ora_vital(CAST(%1 AS text))").arg(arg.sql));
    }
    out.sql = systemCall(name.toLower() + QLatin1Char('(') + sql.join(QStringLiteral(", ")) + QLatin1Char(')'));
    out.kind = kindOfCall(name, out.parts);
}

// An argument Oracle reads as a text: a number as Oracle writes it (0.5 as ".5").
QString Emitter::textArgument(const Emitted &arg) const
{
    if (arg.kind == ColumnKind::Number)
        return systemCall(QStringLiteral("ora_number_text(%1)").arg(arg.sql));
    return QStringLiteral("CAST(%1 AS text)").arg(arg.sql);
}

// Oracle compares a text with a number as numbers, the text read as one (a
// text that is none is ORA-01722). With the comparison given, its binds are
// read so too: SQLite orders a bound text after every number whatever it
// holds (:t = '1.5' met no `x * 24 BETWEEN :t AND 26`), and to_number leaves
// a bound number or NULL as it is. PostgreSQL types a parameter from the
// other side itself.
void Emitter::textsAsNumbers(std::vector<Kind> &kinds, QStringList &operands, const Expr *bindsOf) const
{
    if (std::none_of(kinds.begin(), kinds.end(), [](const Kind &k) { return k == ColumnKind::Number; }))
        return;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool bind = bindsOf && !kinds[i] && bindsOf->args[i]->kind == Expr::Kind::Bind;
        if (kinds[i] != ColumnKind::Text && !bind)
            continue;
        operands[qsizetype(i)] = dialect.isPostgreSql()
                                     ? systemCall(QStringLiteral("ora_to_number(%1)").arg(operands[qsizetype(i)]))
                                     : QStringLiteral("to_number(%1)").arg(operands[qsizetype(i)]);
        kinds[i] = ColumnKind::Number;
    }
}

// An argument Oracle reads as a number: a text that is none is ORA-01722.
QString Emitter::numberArgument(const Emitted &arg) const
{
    if (arg.kind == ColumnKind::Text)
        return systemCall(QStringLiteral("ora_to_number(%1)").arg(arg.sql));
    return QStringLiteral("CAST(%1 AS numeric)").arg(arg.sql);
}

// Oracle's text, number and month calls whose meaning PostgreSQL's functions
// of the same names do not give (positions, NULL for an empty result, widths
// in GBK bytes, month ends): the functions the initialising step installs
// (pgfunctions.cpp) or expressions of PostgreSQL's own. handled stays false
// for any other name.
bool Emitter::postgresOracleCall(const QString &name, Emitted &out, bool &handled)
{
    const std::vector<Emitted> &a = out.parts;
    const size_t n = a.size();
    const auto text = [&](size_t i) { return textArgument(a[i]); };
    const auto number = [&](size_t i) { return numberArgument(a[i]); };
    const auto date = [&](size_t i) { return QStringLiteral("CAST(%1 AS timestamp)").arg(a[i].sql); };
    const auto call = [&](const QString &function, const QStringList &args) {
        return systemCall(function + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')'));
    };
    handled = true;
    if (name == QLatin1String("SUBSTR")) {
        out.sql = postgresSubstr(a);
    } else if (name == QLatin1String("INSTR")) {
        out.sql = postgresInstr(a);
    } else if (name == QLatin1String("TRIM") || name == QLatin1String("LTRIM") || name == QLatin1String("RTRIM")) {
        const QString function = name == QLatin1String("TRIM") ? QStringLiteral("btrim") : name.toLower();
        out.sql = QStringLiteral("nullif(%1(%2), '')")
                      .arg(function, n > 1 ? text(0) + QStringLiteral(", ") + text(1) : text(0));
    } else if (name == QLatin1String("LPAD") || name == QLatin1String("RPAD")) {
        out.sql = call(QStringLiteral("ora_pad"),
                       {text(0), number(1), n > 2 ? text(2) : QStringLiteral("NULL"),
                        n > 2 ? QStringLiteral("true") : QStringLiteral("false"),
                        name == QLatin1String("LPAD") ? QStringLiteral("true") : QStringLiteral("false")});
    } else if (name == QLatin1String("REPLACE")) {
        // a NULL search text leaves the text alone, a NULL replacement removes
        out.sql = QStringLiteral("nullif(replace(%1, coalesce(%2, ''), coalesce(%3, '')), '')")
                      .arg(text(0), text(1), n > 2 ? text(2) : QStringLiteral("NULL"));
    } else if (name == QLatin1String("LENGTH")) {
        out.sql = QStringLiteral("length(%1)").arg(text(0));
    } else if (name == QLatin1String("TO_NUMBER")) {
        if (n > 1) {
            out.sql = postgresPictureToNumber(a);
        } else if (isDateDigits(*pictureArgs[0], a[0])) {
            out.sql = postgresDateDigits(pictureArgs[0]->args[1]->text, a[0]);
            out.facts.wholeOnPostgres = true;
        } else if (a[0].kind == ColumnKind::Number) {
            out.sql = a[0].sql;
        } else if (isDigitsOfDate(a[0])) {
            out.sql = QStringLiteral("CAST(%1 AS numeric)").arg(a[0].sql);
        } else {
            out.sql = call(QStringLiteral("ora_to_number"), {text(0)});
        }
    } else if (name == QLatin1String("MOD")) {
        // only a divisor of 0 needs Oracle's own rule; by a literal other than 0 it is
        // the engine's mod, which the planner need not call once a row
        const bool byNonZero = pictureArgs[1]->kind == Expr::Kind::Number && pictureArgs[1]->text.toDouble() != 0;
        out.sql = byNonZero ? QStringLiteral("mod(%1, %2)").arg(number(0), number(1))
                            : call(QStringLiteral("ora_mod"), {number(0), number(1)});
        out.facts.wholeOnPostgres = a[0].facts.wholeOnPostgres && a[1].facts.wholeOnPostgres;
    } else if (name == QLatin1String("ADD_MONTHS")) {
        out.sql = call(QStringLiteral("ora_add_months"), {date(0), number(1)});
    } else if (name == QLatin1String("LAST_DAY")) {
        out.sql = call(QStringLiteral("ora_last_day"), {date(0)});
    } else if (name == QLatin1String("MONTHS_BETWEEN")) {
        out.sql = call(QStringLiteral("ora_months_between"), {date(0), date(1)});
    } else if (name == QLatin1String("GREATEST") || name == QLatin1String("LEAST")) {
        return postgresExtremes(name, out);
    } else {
        handled = false;
    }
    return true;
}

// SUBSTR from a literal start of 1 or more, for a literal count of 1 or more
// if any, is substr, which counts characters and gives '' (NULL here) past
// the end as Oracle does, without a call of the general function once a row.
// Other starts and counts (0, negative, fractions, expressions) take the
// general function.
QString Emitter::postgresSubstr(const std::vector<Emitted> &a) const
{
    static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]{0,8}$"));
    const auto positive = [this](size_t i) {
        return i < pictureArgs.size() && pictureArgs[i]->kind == Expr::Kind::Number
               && whole.match(pictureArgs[i]->text).hasMatch();
    };
    if (positive(1) && (a.size() < 3 || positive(2))) {
        QStringList args = {textArgument(a[0]), pictureArgs[1]->text};
        if (a.size() > 2)
            args << pictureArgs[2]->text;
        return QStringLiteral("nullif(substr(%1), '')").arg(args.join(QStringLiteral(", ")));
    }
    return systemCall(QStringLiteral("ora_substr(%1, %2, %3, %4)")
                          .arg(textArgument(a[0]), numberArgument(a[1]),
                               a.size() > 2 ? numberArgument(a[2]) : QStringLiteral("NULL"),
                               a.size() > 2 ? QStringLiteral("true") : QStringLiteral("false")));
}

// INSTR from the first character for the first match is strpos, which counts
// characters and gives NULL for NULL and 0 for no match as Oracle does, and
// costs no call of the general function once a row. A start or occurrence
// other than a literal 1 takes the general function (backwards search,
// overlapping matches, ORA-01428).
QString Emitter::postgresInstr(const std::vector<Emitted> &a) const
{
    const auto one = [this](size_t i) {
        return i >= pictureArgs.size()
               || (pictureArgs[i]->kind == Expr::Kind::Number && pictureArgs[i]->text == QLatin1String("1"));
    };
    if (one(2) && one(3))
        return QStringLiteral("strpos(%1, %2)").arg(textArgument(a[0]), textArgument(a[1]));
    return systemCall(QStringLiteral("ora_instr(%1, %2, %3, %4)")
                          .arg(textArgument(a[0]), textArgument(a[1]),
                               a.size() > 2 ? numberArgument(a[2]) : QStringLiteral("1"),
                               a.size() > 3 ? numberArgument(a[3]) : QStringLiteral("1")));
}

// DECODE compares its value and searches as the first search's type and
// answers its results as the first result's, as Oracle converts them;
// PostgreSQL would compare a text with a number not at all.
void Emitter::postgresDecodeTypes(std::vector<Emitted> &args) const
{
    const auto convert = [this](Emitted &arg, const Kind &to) {
        if (!arg.kind || !to || arg.kind == to)
            return;
        if (to == ColumnKind::Text && arg.kind == ColumnKind::Number)
            arg.sql = textArgument(arg);
        else if (to == ColumnKind::Number && arg.kind == ColumnKind::Text)
            arg.sql = numberArgument(arg);
        else
            return;
        arg.kind = to;
    };
    const size_t n = args.size();
    const Kind search = args[1].kind;
    convert(args[0], search);
    for (size_t i = 1; i + 1 < n; i += 2)
        convert(args[i], search);
    const Kind result = args[2].kind;
    for (size_t i = 2; i < n; i += 2)
        convert(args[i], result);
    if (n % 2 == 0)
        convert(args[n - 1], result);
}

// Arguments of open type (NULL, NVL of NULLs) read as the type the call has,
// which PostgreSQL would otherwise take as a text and refuse beside a number.
void Emitter::postgresTypeOpen(std::vector<Emitted> &args, const Kind &kind) const
{
    const QString type = postgresTypeOf(kind);
    if (type.isEmpty())
        return;
    for (Emitted &arg : args) {
        if (!arg.kind)
            arg.sql = QStringLiteral("CAST(%1 AS %2)").arg(arg.sql, type);
    }
}

// The engine's type of a value of this kind, or empty for an open kind or a blob.
QString Emitter::postgresTypeOf(const Kind &kind)
{
    static const QHash<ColumnKind, QString> types = {{ColumnKind::Number, QStringLiteral("numeric")},
                                                     {ColumnKind::Text, QStringLiteral("text")},
                                                     {ColumnKind::Date, QStringLiteral("timestamp(0)")}};
    return kind ? types.value(*kind) : QString();
}

bool Emitter::isDigitsOfDate(const Emitted &arg) const
{
    static const QRegularExpression digitFields(QStringLiteral("^(YYYY|MM|DD|HH24|MI|SS)+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const Expr *call = pictureArgs.empty() ? nullptr : pictureArgs[0];
    return call && call->kind == Expr::Kind::Function && call->text == QLatin1String("TO_CHAR") && call->args.size() == 2
           && call->args[1]->kind == Expr::Kind::String && digitFields.match(call->args[1]->text).hasMatch()
           && arg.parts.size() == 2 && arg.parts[0].kind == ColumnKind::Date;
}

// GREATEST and LEAST: NULL when any argument is, every argument read as the
// first one's type, texts compared in GBK order.
bool Emitter::postgresExtremes(const QString &name, Emitted &out)
{
    const std::vector<Emitted> &a = out.parts;
    const Kind kind = a[0].kind;
    if (!pictureArgs.empty() && pictureArgs[0]->kind == Expr::Kind::Null) {
        out.sql = QStringLiteral("NULL");
        return true;
    }
    if (!kind || *kind == ColumnKind::Blob)
        return fail(3001, QStringLiteral("%1 of a first argument of open type on a PostgreSQL server").arg(name));
    QStringList all, typed, texts;
    for (const Emitted &arg : a) {
        all << arg.sql;
        texts << textArgument(arg);
        if (kind == ColumnKind::Number)
            typed << numberArgument(arg);
        else if (kind == ColumnKind::Date)
            typed << QStringLiteral("CAST(%1 AS timestamp(0))").arg(arg.sql);
        else
            typed << postgresGbk(texts.last());
    }
    QString pick = name.toLower() + QLatin1Char('(') + typed.join(QStringLiteral(", ")) + QLatin1Char(')');
    // the first text of the greatest or least GBK bytes: those of texts
    // holding characters GBK lacks stand for more than one text
    if (kind == ColumnKind::Text)
        pick = QStringLiteral("(ARRAY[%1])[array_position(ARRAY[%2], %3)]")
                   .arg(texts.join(QStringLiteral(", ")), typed.join(QStringLiteral(", ")), pick);
    out.sql = QStringLiteral("CASE WHEN num_nulls(%1) > 0 THEN NULL ELSE %2 END").arg(all.join(QStringLiteral(", ")), pick);
    return true;
}

// The fields of Oracle's date pictures, longest first ("MONTH" before "MON",
// "DDD" before "DD" and "D"), with the to_char field of PostgreSQL that writes
// each alike, or empty for the names, which Oracle writes in the database's
// language and PostgreSQL in English.
struct DateField {
    const char *oracle;
    const char *postgres;
};
constexpr DateField kDateFields[] = {
    {"SSSSS", "SSSS"}, {"MONTH", ""},    {"YYYY", "YYYY"}, {"RRRR", "YYYY"}, {"HH24", "HH24"}, {"HH12", "HH12"},
    {"A.M.", ""},      {"P.M.", ""},     {"YYY", "YYY"},   {"MON", ""},      {"DDD", "DDD"},   {"DAY", ""},
    {"YY", "YY"},      {"RR", "YY"},     {"MM", "MM"},     {"MI", "MI"},     {"SS", "SS"},     {"DD", "DD"},
    {"DY", ""},        {"HH", "HH12"},   {"AM", ""},       {"PM", ""},       {"WW", "WW"},     {"IW", "IW"},
    {"FM", ""},        {"FX", ""},       {"Y", "Y"},       {"D", "D"},       {"Q", "Q"},       {"W", "W"},
    {"J", "J"},
};

// A date through an Oracle picture as the stand-in writes it (format_date.cpp):
// numbers by to_char, each with its own fill mode; day names (星期日), month
// names (1月, padded to the widest unless FM), 上午/下午 and quoted text as
// texts of their own. An unknown field is ORA-01821, as there.
bool Emitter::postgresDateText(const QString &picture, const QString &date, QString &sql)
{
    QStringList parts;
    QString run;    // the to_char picture being gathered
    bool endsInField = false;
    const auto flush = [&] {
        if (!run.isEmpty())
            parts << QStringLiteral("to_char(%1, %2)").arg(date, sqlLiteral(run));
        run.clear();
        endsInField = false;
    };
    const auto literal = [&](const QString &text) {
        QString quoted = text;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        run += QLatin1Char('"') + quoted + QLatin1Char('"');
        endsInField = false;
    };
    bool fill = false;
    for (qsizetype p = 0; p < picture.size();) {
        const QChar c = picture[p];
        if (c == QLatin1Char('"')) {
            const qsizetype close = picture.indexOf(QLatin1Char('"'), p + 1);
            if (close < 0)
                return fail(1821);
            literal(picture.mid(p + 1, close - p - 1));
            p = close + 1;
            continue;
        }
        if (c.unicode() < 0x80 && !c.isLetterOrNumber()) {
            literal(QString(c));
            ++p;
            continue;
        }
        const DateField *field = nullptr;
        for (const DateField &f : kDateFields) {
            if (picture.mid(p, qsizetype(qstrlen(f.oracle))).compare(QLatin1String(f.oracle), Qt::CaseInsensitive) == 0) {
                field = &f;
                break;
            }
        }
        if (!field)
            return fail(1821);
        const QLatin1String code(field->oracle);
        p += code.size();
        if (code == QLatin1String("FM")) {
            fill = !fill;
        } else if (code == QLatin1String("FX")) {
        } else if (*field->postgres) {
            const QLatin1String pg(field->postgres);
            // PostgreSQL leaves seconds of the day unpadded
            if (pg == QLatin1String("SSSS") && !fill) {
                flush();
                parts << QStringLiteral("lpad(to_char(%1, 'SSSS'), 5, '0')").arg(date);
            } else {
                // fields next to each other ("SS" "SS") would read as another
                // field of PostgreSQL's ("SSSS"): an empty quoted text, which
                // writes nothing, keeps them apart in one to_char (hh24miss
                // once a row is one call, not three)
                if (endsInField)
                    run += QStringLiteral("\"\"");
                run += (fill ? QStringLiteral("FM") : QString()) + pg;
                endsInField = true;
            }
        } else {
            flush();
            if (code == QLatin1String("MONTH") || code == QLatin1String("MON"))
                parts << (fill ? QStringLiteral("(to_char(%1, 'FMMM') || '月')")
                               : QStringLiteral("rpad(to_char(%1, 'FMMM') || '月', 3)")).arg(date);
            else if (code == QLatin1String("DAY") || code == QLatin1String("DY"))
                parts << QStringLiteral("(ARRAY['星期日', '星期一', '星期二', '星期三', '星期四', '星期五', '星期六'])"
                                        "[CAST(EXTRACT(DOW FROM %1) AS integer) + 1]").arg(date);
            else
                parts << QStringLiteral("(ARRAY['上午', '下午'])[CAST(EXTRACT(HOUR FROM %1) AS integer) / 12 + 1]")
                             .arg(date);
        }
    }
    flush();
    if (parts.isEmpty())
        sql = QStringLiteral("CAST(NULL AS text)");
    else
        sql = QStringLiteral("nullif(%1, '')").arg(parts.join(QStringLiteral(" || ")));
    return true;
}

// TO_CHAR of a number through a picture of digits: a number too wide for it
// is the picture's width and its sign's in '#', as Oracle writes it (the
// engine leaves the sign's place blank). The engine's text is made once, in
// the row's expression, without a function call.
QString Emitter::postgresPlainNumberPicture(const QString &number, const QString &picture)
{
    const qsizetype width = picture.size() - (picture.startsWith(QLatin1String("FM")) ? 2 : 0);
    return QStringLiteral("regexp_replace(to_char(%1, %2), '^.*#.*$', %3)")
        .arg(number, sqlLiteral(picture), sqlLiteral(QString(width + 1, QLatin1Char('#'))));
}

// TO_CHAR, TO_DATE and TRUNC of dates; TO_CHAR of a number or text.
bool Emitter::postgresDateCall(const QString &name, Emitted &out)
{
    const std::vector<Emitted> &a = out.parts;
    const Expr *picture = pictureArgs.size() > 1 ? pictureArgs[1] : nullptr;
    const auto refuse = [&] {
        return fail(3001, QStringLiteral("%1 of this kind or picture on a PostgreSQL server").arg(name));
    };
    if (name == QLatin1String("TO_CHAR")) {
        out.kind = ColumnKind::Text;
        if (a.size() == 1 && a[0].kind == ColumnKind::Number)
            out.sql = systemCall(QStringLiteral("ora_number_text(%1)").arg(a[0].sql));
        else if (a.size() == 1 && a[0].kind == ColumnKind::Text)
            out.sql = a[0].sql;
        else if (pictureArgs[0]->kind == Expr::Kind::Null)
            out.sql = QStringLiteral("CAST(NULL AS text)");
        else if (a.size() == 1 && !a[0].kind)
            out.sql = systemCall(QStringLiteral("ora_to_char(%1)").arg(a[0].sql));
        else if (a.size() == 2 && a[0].kind != ColumnKind::Date && picture->kind == Expr::Kind::String
                 && pgNumberModel(picture->text))
            out.sql = postgresNumberPicture(numberArgument(a[0]), *pgNumberModel(picture->text));
        else if (a.size() == 2 && a[0].kind && a[0].kind != ColumnKind::Date && picture->kind == Expr::Kind::String)
            return postgresNoNumberPicture(out);
        else if (a.size() == 2 && (!a[0].kind || a[0].kind == ColumnKind::Date) && picture->kind == Expr::Kind::String
                 && !picture->text.isEmpty())
            // a value of open type (:RQ1 + 1) must be a date, as its bound type shows
            return postgresDateText(picture->text,
                                    a[0].kind ? a[0].sql : systemCall(QStringLiteral("ora_date_of(%1)").arg(a[0].sql)),
                                    out.sql);
        else
            return refuse();
        return true;
    }
    if (name == QLatin1String("TO_DATE"))
        return postgresToDate(out);
    // TRUNC of a date: to the day, or to the unit its picture names
    static const QHash<QString, QString> units = {
        {QStringLiteral("DD"), QStringLiteral("day")},     {QStringLiteral("DDD"), QStringLiteral("day")},
        {QStringLiteral("J"), QStringLiteral("day")},      {QStringLiteral("MM"), QStringLiteral("month")},
        {QStringLiteral("MON"), QStringLiteral("month")},  {QStringLiteral("MONTH"), QStringLiteral("month")},
        {QStringLiteral("YYYY"), QStringLiteral("year")},  {QStringLiteral("YEAR"), QStringLiteral("year")},
        {QStringLiteral("YY"), QStringLiteral("year")},    {QStringLiteral("Q"), QStringLiteral("quarter")},
        {QStringLiteral("HH"), QStringLiteral("hour")},    {QStringLiteral("HH24"), QStringLiteral("hour")},
        {QStringLiteral("MI"), QStringLiteral("minute")},
    };
    if (!a[0].kind && !picture) {
        // a value of open type (:adt_end) is a date or a number as its bound value is
        out.kind = std::nullopt;
        out.sql = systemCall(QStringLiteral("ora_trunc(%1)").arg(a[0].sql));
        return true;
    }
    if (!a[0].kind && picture->kind == Expr::Kind::String && !units.contains(picture->text.toUpper()))
        return refuse();
    if (!a[0].kind) {
        // a unit for a date, places for a number, as the bound value is
        out.kind = std::nullopt;
        out.sql = systemCall(QStringLiteral("ora_trunc(%1, %2)")
                                 .arg(a[0].sql, picture->kind == Expr::Kind::String
                                                    ? QStringLiteral("CAST(%1 AS text)")
                                                          .arg(sqlLiteral(units.value(picture->text.toUpper())))
                                                    : numberArgument(a[1])));
        return true;
    }
    QString unit = QStringLiteral("day");
    if (picture) {
        if (picture->kind != Expr::Kind::String || !units.contains(picture->text.toUpper()))
            return refuse();
        unit = units.value(picture->text.toUpper());
    }
    if (a[0].kind != ColumnKind::Date)
        return refuse();
    out.kind = ColumnKind::Date;
    out.sql = QStringLiteral("date_trunc('%1', %2)").arg(unit, a[0].sql);
    return true;
}

// TO_CHAR of a number through a picture that is none of numbers: ORA-01481
// for a value, as for a number through a picture of dates. A literal number
// is refused at once, before any other argument is read, as the stand-in
// reads this call first.
bool Emitter::postgresNoNumberPicture(Emitted &out)
{
    const Expr &value = *pictureArgs[0];
    const bool literal = value.kind == Expr::Kind::Number
                         || (value.kind == Expr::Kind::Unary && value.args[0]->kind == Expr::Kind::Number);
    if (literal)
        return fail(1481);
    out.sql = QStringLiteral("CAST(%1 AS text)")
                  .arg(systemCall(QStringLiteral("ora_date_of(%1)").arg(numberArgument(out.parts[0]))));
    return true;
}

// TO_DATE of a text through a literal picture, or in the stored form
// without one, read as the stand-in reads it (ora_to_date). Its input is
// mostly a constant or a bind: then it is read once for the statement. A
// text of each row in one of the common pictures is read by the engine
// where the pattern of its form shows that it gives the same date.
bool Emitter::postgresToDate(Emitted &out)
{
    const std::vector<Emitted> &a = out.parts;
    const Expr *picture = pictureArgs.size() > 1 ? pictureArgs[1] : nullptr;
    out.kind = ColumnKind::Date;
    if (a.size() == 1 && a[0].kind == ColumnKind::Date) {
        out.sql = a[0].sql;
        return true;
    }
    if (a.size() > 2 || (picture && picture->kind != Expr::Kind::String))
        return fail(3001, QStringLiteral("TO_DATE of this picture on a PostgreSQL server"));
    QStringList elements;
    int code = 0;
    if (!pgDateElements(picture ? picture->text : QStringLiteral("YYYY-MM-DD HH24:MI:SS"), elements, code))
        return fail(code, QStringLiteral("TO_DATE of this picture on a PostgreSQL server"));
    QStringList literals;
    for (const QString &e : elements)
        literals << sqlLiteral(e);
    const QString text = textArgument(a[0]);
    const QString now = QStringLiteral("(SELECT %1)").arg(systemCall(QStringLiteral("ora_sysdate()")));
    out.sql = systemCall(QStringLiteral("ora_to_date(%1, CAST(ARRAY[%2] AS text[]), %3)")
                             .arg(text, literals.join(QStringLiteral(", ")), now));
    const std::optional<PgDateFastForm> fast = pgDateFastForm(picture ? picture->text : QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
    if (sameForEveryRow(*pictureArgs[0]))
        out.sql = QStringLiteral("(SELECT %1)").arg(out.sql);
    else if (fast && fast->timeOnly)
        out.sql = QStringLiteral("CASE WHEN %1 ~ %2 THEN CAST(date_trunc('month', %3) + CAST(replace(%1, ' ', '') AS time) "
                                 "AS timestamp(0)) ELSE %4 END")
                      .arg(text, sqlLiteral(fast->pattern), now, out.sql);
    else if (fast)
        out.sql = QStringLiteral("CASE WHEN %1 ~ %2 THEN CAST(CAST(%1 AS timestamp) AS timestamp(0)) ELSE %3 END")
                      .arg(text, sqlLiteral(fast->pattern), out.sql);
    return true;
}

// TO_NUMBER with a picture: the picture says only how the text is laid out,
// so its group commas and $ carry no value.
QString Emitter::postgresPictureToNumber(const std::vector<Emitted> &a) const
{
    const QString value = a[0].kind == ColumnKind::Number
                              ? a[0].sql
                              : systemCall(QStringLiteral("ora_to_number(translate(%1, ',$', ''))").arg(textArgument(a[0])));
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE %2 END").arg(a[1].sql, value);
}

// TO_CHAR of a number through a picture: one of digits alone as the
// engine's to_char writes it; one with a sign mark, a $ or a point at either
// end through ora_number_model.
QString Emitter::postgresNumberPicture(const QString &number, const PgNumberModel &model) const
{
    if (model.plain())
        return postgresPlainNumberPicture(number, (model.fill ? QStringLiteral("FM") : QString()) + model.digits);
    const auto boolean = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return systemCall(QStringLiteral("ora_number_model(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                          .arg(number, sqlLiteral(model.digits), QString::number(model.places), boolean(model.bare),
                               boolean(model.point), boolean(model.fill), sqlLiteral(model.sign), boolean(model.dollar),
                               QString::number(model.width)));
}

// Texts carry their width as a check (see columnSql), numbers are exact, a
// DATE keeps whole seconds.
bool Emitter::postgresColumnType(const ColumnDef &def, QString &type)
{
    static const QSet<QString> texts = {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
                                        QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"),
                                        QStringLiteral("NCHAR"),    QStringLiteral("CLOB"),
                                        QStringLiteral("NCLOB"),    QStringLiteral("LONG")};
    static const QSet<QString> decimals = {QStringLiteral("NUMBER"), QStringLiteral("DECIMAL"),
                                           QStringLiteral("NUMERIC")};
    static const QSet<QString> wholes = {QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("SMALLINT")};
    static const QSet<QString> floats = {QStringLiteral("FLOAT"), QStringLiteral("REAL"), QStringLiteral("DOUBLE")};
    static const QSet<QString> blobs = {QStringLiteral("BLOB"), QStringLiteral("RAW"), QStringLiteral("LONG RAW")};
    if (texts.contains(def.type))
        type = QStringLiteral("text");
    else if (decimals.contains(def.type) && def.length >= 0)
        type = QStringLiteral("numeric(%1,%2)").arg(def.length).arg(std::max(def.scale, 0));
    else if (decimals.contains(def.type) || floats.contains(def.type))
        type = QStringLiteral("numeric");
    else if (wholes.contains(def.type))
        type = QStringLiteral("numeric(38,0)");
    else if (def.type == QLatin1String("DATE") || def.type == QLatin1String("TIMESTAMP"))
        type = QStringLiteral("timestamp(0)");
    else if (blobs.contains(def.type))
        type = QStringLiteral("bytea");
    else
        return fail(902, def.type);
    return true;
}

bool Emitter::createTable(const ast::Statement &st, Translation &tr)
{
    using K = Constraint::Kind;
    const auto has = [](const std::vector<Constraint> &all, K kind) {
        return std::any_of(all.begin(), all.end(), [&](const Constraint &c) { return c.kind == kind; });
    };
    // SQLite lets NULL into a primary key; Oracle's keys are NOT NULL.
    QSet<QString> keyColumns;
    for (const Constraint &c : st.tableConstraints) {
        if (c.kind == K::PrimaryKey) {
            for (const QString &name : c.columns)
                keyColumns.insert(name.toUpper());
        }
    }
    QStringList parts;
    for (const ColumnDef &def : st.columnDefs) {
        QString col;
        if (!columnSql(st.table, def, col))
            return false;
        const bool key = keyColumns.contains(def.name.toUpper()) || has(def.constraints, K::PrimaryKey);
        if (key && !has(def.constraints, K::NotNull))
            col += QStringLiteral(" NOT NULL");
        parts << col;
    }
    for (const Constraint &c : st.tableConstraints) {
        QString sql;
        if (!constraintSql(st.table, c, true, sql))
            return false;
        parts << sql;
    }
    tr.script << QStringLiteral("CREATE TABLE %1 (%2)").arg(objectSql(st.table), parts.join(QStringLiteral(", ")));
    // PostgreSQL's numeric(p, s) rounds on store itself.
    const QString triggers = dialect.isPostgreSql() ? QString() : scaleTriggers(st.table, st.columnDefs);
    if (!triggers.isEmpty())
        tr.script << triggers.split(QStringLiteral(";\n"));
    return true;
}

// The WHERE of an UPDATE or DELETE, and the statement is done.
bool Emitter::writeWhere(const ast::Statement &st, const Scope &target, QString &sql, Translation &tr)
{
    if (st.where) {
        QString w;
        if (!exprSql(*st.where, target, w))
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
        QString sql = QStringLiteral("INSERT INTO ") + objectSql(st.table);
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
        QString sql = QStringLiteral("UPDATE ") + objectSql(st.table);
        if (!st.alias.isEmpty())
            sql += QStringLiteral(" AS ") + sqlIdentifier(st.alias);
        QStringList sets;
        for (const Assignment &a : st.assignments) {
            QString v;
            if (!exprSql(*a.value, target, v))
                return false;
            sets << sqlIdentifier(a.column) + QStringLiteral(" = ") + v;
        }
        sql += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        return writeWhere(st, target, sql, tr);
    }
    case K::Delete: {
        QString sql = QStringLiteral("DELETE FROM ") + objectSql(st.table);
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
        tr.script << QStringLiteral("CREATE TABLE %1 AS %2").arg(objectSql(st.table), out.sql);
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
                              objectSql(st.table), cols.join(QStringLiteral(", ")));
        tr.changesSchema = true;
        return true;
    }
    case K::CreateView: {
        BlockOutput out;
        if (!select(*st.select, nullptr, out))
            return false;
        if (st.orReplace)
            tr.script << QStringLiteral("DROP VIEW IF EXISTS %1").arg(objectSql(st.name));
        tr.script << QStringLiteral("CREATE VIEW %1 AS %2").arg(objectSql(st.name), out.sql);
        tr.query = out.sql;
        tr.changesSchema = true;
        return true;
    }
    case K::Drop:
        tr.changesSchema = true;
        // the stand-in keeps its sequences in a file of their own
        if (st.objectType != QLatin1String("SEQUENCE") || dialect.isPostgreSql())
            tr.script << QStringLiteral("DROP %1 %2").arg(st.objectType, objectSql(st.name));
        return true;
    case K::AlterTableAdd:
        for (const ColumnDef &def : st.columnDefs) {
            QString col;
            if (!columnSql(st.table, def, col))
                return false;
            tr.script << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(objectSql(st.table), col);
        }
        tr.changesSchema = true;
        return true;
    case K::Truncate:
        // TRUNCATE cannot be rolled back: it commits like DDL.
        tr.script << QStringLiteral("DELETE FROM ") + objectSql(st.table);
        tr.changesSchema = true;
        return true;
    case K::CreateSequence:
        tr.changesSchema = true;
        if (dialect.isPostgreSql()) {
            QString sql = QStringLiteral("CREATE SEQUENCE %1 INCREMENT BY %2 START WITH %3")
                              .arg(objectSql(st.name))
                              .arg(st.increment)
                              .arg(st.start);
            if (st.minValue)
                sql += QStringLiteral(" MINVALUE %1").arg(*st.minValue);
            if (st.maxValue)
                sql += QStringLiteral(" MAXVALUE %1").arg(*st.maxValue);
            tr.script << sql;
        }
        return true;
    case K::CommentOn:
    case K::Analyze:
        tr.changesSchema = true;
        return true;
    case K::SetClock:
    case K::Commit:
    case K::Rollback:
    case K::Savepoint:
        return true;
    case K::LockTable:
        // The file has one write lock: any mode takes it, for the rest of the
        // transaction. The select names the table, so a missing one fails.
        if (dialect.isPostgreSql())
            tr.script << QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(objectSql(st.table));
        else
            tr.script << QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(sqlIdentifier(st.table));
        return true;
    }
    return fail(900);
}

// The statement with each "?N" that is the next parameter number written as a
// bare "?", which SQLite numbers the same. SQLite looks every numbered
// parameter up in a list while it prepares the statement: a hundred thousand
// of them took seconds, a bare one costs nothing. Texts and names are passed over.
QString bareParametersInOrder(const QString &sql)
{
    if (!sql.contains(QLatin1Char('?')))
        return sql;
    QString out;
    out.reserve(sql.size());
    QChar quote;
    qint64 highest = 0;
    qsizetype copied = 0;   // sql up to here is in out
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char('?'))
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() && sql[end].isDigit())
            ++end;
        const qint64 number = QStringView(sql).sliced(i + 1, end - i - 1).toLongLong();
        if (number == highest + 1) {
            out += QStringView(sql).sliced(copied, i + 1 - copied);
            copied = end;
        }
        highest = std::max(highest, number);
        i = end - 1;
    }
    out += QStringView(sql).sliced(copied);
    return out;
}

// Statements that define the schema keep no bind: their text is stored.
bool definesSchema(ast::Statement::Kind kind)
{
    using K = ast::Statement::Kind;
    return kind == K::CreateTable || kind == K::CreateTableAs || kind == K::CreateView || kind == K::AlterTableAdd;
}

} // namespace

int Translation::parameterIndex(const QString &name) const
{
    return parameterNumbers.value(name.toUpper().remove(QLatin1Char(':')), -1);
}

Translator::Translator(const SchemaInfo &schema, QString owner, RuleSet rules, Dialect dialect)
    : m_schema(schema), m_owner(std::move(owner)), m_rules(rules), m_dialect(std::move(dialect))
{
}

void Translator::setRules(RuleSet rules)
{
    m_rules = rules;
    m_cache.clear();
}

std::shared_ptr<const Translation> Translator::translate(const QString &oracleSql, Error &error)
{
    return translate(oracleSql, BindShape(), error);
}

std::shared_ptr<const Translation> Translator::translate(const QString &oracleSql, const BindShape &wholeBinds,
                                                         Error &error)
{
    const bool shaped = std::any_of(wholeBinds.begin(), wholeBinds.end(), [](int b) { return b >= 0; });
    // a statement holds no NUL (the lexer refuses one), so none comes before the shape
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
    if (definesSchema(statement->kind) && !tr->parameterNames.isEmpty()) {
        error = oraError(1027);
        return nullptr;
    }
    for (int i = 0; i < int(tr->parameterNames.size()); ++i) {
        if (!tr->parameterNumbers.contains(tr->parameterNames[i]))
            tr->parameterNumbers.insert(tr->parameterNames[i], i);
    }
    Error emitError;
    const BindShape shape = shaped ? wholeBinds : BindShape();
    SpeedRules rules(m_rules, shape);
    Emitter emitter(oracleSql, m_schema, m_owner, rules, m_dialect, emitError);
    if (!emitter.statement(*statement, *tr)) {
        error = emitError.ok() ? oraError(900) : emitError;
        return nullptr;
    }
    if (!tr->script.isEmpty() && !m_dialect.isPostgreSql())
        tr->script[0] = bareParametersInOrder(tr->script[0]);
    tr->statement = statement;
    tr->shapeBinds = {rules.askedBinds().begin(), rules.askedBinds().end()};
    std::sort(tr->shapeBinds.begin(), tr->shapeBinds.end());
    if (m_cache.size() > 2000)
        m_cache.clear();
    if (!tr->changesSchema)
        m_cache.insert(key, tr);
    return tr;
}

} // namespace oracle
