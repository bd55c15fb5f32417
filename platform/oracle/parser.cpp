/*
 * Turns the text of one Oracle SQL statement into the syntax tree of namespace ast, by recursive
 * descent over the Lexer's tokens. Parser::parse makes one ParserImpl per statement; statement()
 * picks a branch by the first word, and that branch fills in the caller's Statement. Expressions
 * descend from orExpr to primary, a method for each precedence level, and return to
 * selectStatement for sub-selects. The methods share the token position, the bind names, the
 * nesting depth and the first error. Once one has failed, its callers give up rather than try
 * another reading.
 */
#include "platform/oracle/parser.h"

#include <QHash>
#include <QSet>

namespace oracle {

using namespace ast;

namespace {

// Words that end an expression or a select item rather than name an alias.
const QSet<QString> &reservedWords()
{
    // Compared with the token's text, so the entries are in upper case. In SELECT A B FROM T the
    // word B becomes an alias, while FROM is listed here and so ends the item; a clause word
    // missing from this set would be swallowed as an alias.
    static const QSet<QString> words = {
        QStringLiteral("FROM"),      QStringLiteral("WHERE"),    QStringLiteral("GROUP"),
        QStringLiteral("HAVING"),    QStringLiteral("ORDER"),    QStringLiteral("UNION"),
        QStringLiteral("MINUS"),     QStringLiteral("INTERSECT"), QStringLiteral("AND"),
        QStringLiteral("OR"),        QStringLiteral("NOT"),      QStringLiteral("ON"),
        QStringLiteral("CONNECT"),   QStringLiteral("START"),    QStringLiteral("FOR"),
        QStringLiteral("SET"),       QStringLiteral("VALUES"),   QStringLiteral("SELECT"),
        QStringLiteral("INTO"),      QStringLiteral("IS"),       QStringLiteral("IN"),
        QStringLiteral("LIKE"),      QStringLiteral("BETWEEN"),  QStringLiteral("THEN"),
        QStringLiteral("WHEN"),      QStringLiteral("ELSE"),     QStringLiteral("END"),
        QStringLiteral("ASC"),       QStringLiteral("DESC"),     QStringLiteral("NULLS"),
        QStringLiteral("JOIN"),      QStringLiteral("LEFT"),     QStringLiteral("RIGHT"),
        QStringLiteral("INNER"),     QStringLiteral("FULL"),     QStringLiteral("CROSS"),
        QStringLiteral("WITH"),      QStringLiteral("AS"),       QStringLiteral("BY"),
        QStringLiteral("DISTINCT"),  QStringLiteral("ALL"),      QStringLiteral("PRIOR"),
        QStringLiteral("ESCAPE"),    QStringLiteral("MODEL"),    QStringLiteral("PIVOT"),
    };
    return words;
}

// Holds the state of a single parse. It keeps references to the statement's text and the list of
// names, so both must outlive it; position, bind numbers and depth are not reset, so another
// statement needs a new object.
class ParserImpl {
public:
    ParserImpl(const QString &sql, QList<Token> tokens, QStringList &names)
        : sql(sql), t(std::move(tokens)), names(names)
    {
    }

    bool statement(Statement &st);
    Error error;

private:
    // ---- token helpers
    const Token &peek(int ahead = 0) const
    {
        // Looking past the end gives the last token again, so callers can look two tokens ahead
        // without a length check. This needs a list that is not empty and ends with the End token.
        const qsizetype at = qMin(pos + ahead, t.size() - 1);
        return t[at];
    }
    // Does not move past the last token, so at the end it keeps returning that one.
    const Token &next() { return t[pos < t.size() - 1 ? pos++ : pos]; }
    bool atWord(const char *w, int ahead = 0) const { return peek(ahead).isWord(QLatin1String(w)); }
    bool atSymbol(const char *s, int ahead = 0) const { return peek(ahead).isSymbol(QLatin1String(s)); }
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    // A select begins here: SELECT, or WITH and its factored subqueries.
    bool atQuery(int ahead = 0) const { return atWord("SELECT", ahead) || atWord("WITH", ahead); }
    // The accept methods consume on a match and otherwise leave both position and error alone,
    // which suits optional words. The expect methods are for what must follow: they set an error.
    bool acceptWord(const char *w)
    {
        if (!atWord(w))
            return false;
        ++pos;
        return true;
    }
    bool acceptSymbol(const char *s)
    {
        if (!atSymbol(s))
            return false;
        ++pos;
        return true;
    }
    // The first error is kept, since the innermost method knows the spot best and callers may fail
    // again on the way out. The result is false so that callers can return it directly.
    bool fail(int code, const QString &detail = {})
    {
        if (error.ok())
            error = oraError(code, detail);
        return false;
    }
    QString here() const
    {
        // The token is shown as the user wrote it, cut from sql. Offsets count from 0 and the
        // position shown from 1: a token that begins at offset 14 is reported at position 15.
        const Token &tok = peek();
        if (tok.kind == Token::Kind::End)
            return QStringLiteral("at end of statement");
        return QStringLiteral("near \"%1\" at position %2")
            .arg(sql.mid(tok.begin, tok.end - tok.begin))
            .arg(tok.begin + 1);
    }
    bool expectWord(const char *w)
    {
        if (acceptWord(w))
            return true;
        return fail(905, QStringLiteral("%1 expected %2").arg(QLatin1String(w), here()));
    }
    bool expectSymbol(const char *s)
    {
        if (acceptSymbol(s))
            return true;
        // Oracle has separate numbers for a missing ), ( and comma. Other symbols, such as the =
        // in an assignment, are reported as 933.
        if (QLatin1String(s) == QLatin1String(")"))
            return fail(907, here());
        if (QLatin1String(s) == QLatin1String("("))
            return fail(906, here());
        if (QLatin1String(s) == QLatin1String(","))
            return fail(917, here());
        return fail(933, here());
    }
    // Takes reserved words as names too. Where a keyword may follow instead of a name, callers
    // must ask isAliasToken first.
    bool identifier(QString &out, bool *quoted = nullptr)
    {
        const Token &tok = peek();
        if (tok.kind == Token::Kind::Identifier || tok.kind == Token::Kind::QuotedIdentifier) {
            out = tok.text;
            if (quoted)
                *quoted = tok.kind == Token::Kind::QuotedIdentifier;
            ++pos;
            return true;
        }
        return fail(tok.kind == Token::Kind::End ? 921 : 904, here());
    }
    // [schema.]name
    bool objectName(QString &out, bool *qualified = nullptr)
    {
        // The second identifier overwrites the first, so the schema's name is lost: HIS.PATIENT
        // leaves PATIENT in out, and qualified is the one sign that a schema stood there.
        if (!identifier(out))
            return false;
        const bool withSchema = acceptSymbol(".");
        if (qualified)
            *qualified = withSchema;
        if (withSchema && !identifier(out))
            return false;
        return true;
    }
    // A quoted name is an alias whatever it spells: "FROM" in quotes may name a column, the bare
    // word may not.
    bool isAliasToken(const Token &tok) const
    {
        if (tok.kind == Token::Kind::QuotedIdentifier)
            return true;
        return tok.kind == Token::Kind::Identifier && !reservedWords().contains(tok.text);
    }

    // ---- statements
    bool selectStatement(SelectPtr &out);
    bool factoring(std::vector<Factored> &with);
    bool compound(Select &sel);
    bool queryBlock(QueryBlock &block);
    bool selectItems(QueryBlock &block);
    bool fromList(QueryBlock &block);
    bool orderBy(std::vector<OrderItem> &items);
    bool insert(Statement &st);
    bool update(Statement &st);
    bool deleteFrom(Statement &st);
    bool create(Statement &st);
    bool createTable(Statement &st);
    bool columnDef(ColumnDef &def);
    bool constraint(Constraint &c, bool tableLevel);
    bool tableConstraint(Constraint &c);
    bool stateOption();
    bool nameList(std::vector<QString> &names);
    bool createSequence(Statement &st);
    bool drop(Statement &st);
    bool alter(Statement &st);
    bool addConstraint(Statement &st);
    bool comment(Statement &st);
    bool analyze(Statement &st);
    bool lockTable(Statement &st);
    bool integer(qint64 &out);

    // ---- expressions
    bool expr(ExprPtr &out)
    {
        // The level is given back when expr returns, so what counts is the nesting open at one
        // time, not the number of expressions. For ((1)) three levels are open at the innermost
        // point.
        Levels level(*this);
        return level.deeper() && orExpr(out);
    }
    bool chain(ExprPtr &out, Expr::Kind kind, const char *word, bool (ParserImpl::*operand)(ExprPtr &));
    bool orExpr(ExprPtr &out);
    bool andExpr(ExprPtr &out);
    bool notExpr(ExprPtr &out);
    bool predicate(ExprPtr &out);
    bool binary(ExprPtr &out, std::initializer_list<const char *> ops, bool (ParserImpl::*operand)(ExprPtr &));
    bool additive(ExprPtr &out);
    bool multiplicative(ExprPtr &out);
    bool unary(ExprPtr &out);
    bool primary(ExprPtr &out);
    bool identifierExpr(ExprPtr &out);
    bool functionCall(ExprPtr &out, const QString &name, qsizetype begin);
    bool analytic(Expr &call);
    bool expressionList(std::vector<ExprPtr> &out);
    bool caseExpr(ExprPtr &out, qsizetype begin);
    bool parenthesised(ExprPtr &out, qsizetype begin);
    // The end is taken from the token consumed last. A node made before its later tokens are read
    // therefore ends short until finish() is called on it.
    ExprPtr make(Expr::Kind kind, qsizetype begin)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->begin = begin;
        e->end = pos > 0 ? t[pos - 1].end : begin;
        return e;
    }
    void finish(Expr &e) { e.end = pos > 0 ? t[pos - 1].end : e.begin; }
    // Looked up by hash: a generated statement may carry a hundred thousand binds.
    int bindIndex(const Token &tok)
    {
        // A named bind used again shares its first place, while a bind with empty text gets the
        // next number as its name and a place of its own. The binds A, nameless, A give the names
        // A and 1 and the indexes 0, 1, 0.
        QString name = tok.text;
        if (name.isEmpty()) {
            name = QString::number(++positional);
        } else if (const auto it = bindNumbers.constFind(name); it != bindNumbers.constEnd()) {
            return *it;
        }
        names.append(name);
        const int at = int(names.size() - 1);
        if (!bindNumbers.contains(name))
            bindNumbers.insert(name, at);
        return at;
    }

    // One level deeper in the statement: expressions, sub-selects and each
    // term of an operator chain. Every level costs stack here, in the
    // emitter and in SQLite, so a statement nested past Parser::kMaxDepth is
    // refused with an error, never followed until the stack runs out.
    class Levels {
    public:
        explicit Levels(ParserImpl &p) : p(p) {}
        // Runs on every way out, early returns after an error included, so a method need not count
        // its levels down by hand.
        ~Levels() { p.depth -= added; }
        Levels(const Levels &) = delete;
        Levels &operator=(const Levels &) = delete;
        // One level more; false, with the error set, past the deepest taken.
        bool deeper()
        {
            // Counted before the test, so that the destructor's subtraction also matches when the
            // level is refused.
            ++p.depth;
            ++added;
            return p.depth <= Parser::kMaxDepth || p.fail(900, p.tooDeepText());
        }

    private:
        ParserImpl &p;
        int added = 0;
    };
    QString tooDeepText() const
    {
        return QStringLiteral("statement nested more than %1 levels deep %2").arg(Parser::kMaxDepth).arg(here());
    }

    // Token offsets refer to this text; error messages and the source text of select items are cut
    // from it.
    const QString &sql;
    QList<Token> t;
    // Index of the next unread token. The one just consumed is at pos - 1, which make(), finish()
    // and some error messages rely on.
    qsizetype pos = 0;
    QStringList &names;
    QHash<QString, int> bindNumbers;
    int positional = 0;
    // Levels open at present, counted together for expressions and sub-selects, so that a mixture
    // of both meets the same limit.
    int depth = 0;
};

// ---------------------------------------------------------------- statements

bool ParserImpl::statement(Statement &st)
{
    bool ok = false;
    // Looks without consuming, because selectStatement reads WITH, SELECT or the parenthesis
    // itself; the other branches have taken their first word already. A parenthesis at the start
    // can open nothing but a query, as in (SELECT …) UNION SELECT ….
    if (atQuery() || atSymbol("(")) {
        st.kind = Statement::Kind::Select;
        ok = selectStatement(st.select);
    } else if (acceptWord("INSERT")) {
        ok = insert(st);
    } else if (acceptWord("UPDATE")) {
        ok = update(st);
    } else if (acceptWord("DELETE")) {
        ok = deleteFrom(st);
    } else if (acceptWord("CREATE")) {
        ok = create(st);
    } else if (acceptWord("DROP")) {
        ok = drop(st);
    } else if (acceptWord("ALTER")) {
        ok = alter(st);
    } else if (acceptWord("COMMENT")) {
        ok = comment(st);
    } else if (acceptWord("ANALYZE")) {
        ok = analyze(st);
    } else if (acceptWord("TRUNCATE")) {
        st.kind = Statement::Kind::Truncate;
        ok = expectWord("TABLE") && objectName(st.table);
    } else if (acceptWord("COMMIT")) {
        st.kind = Statement::Kind::Commit;
        acceptWord("WORK");
        ok = true;
    } else if (acceptWord("ROLLBACK")) {
        st.kind = Statement::Kind::Rollback;
        acceptWord("WORK");
        ok = true;
        // ROLLBACK TO [SAVEPOINT] name undoes only what followed the savepoint.
        if (acceptWord("TO")) {
            acceptWord("SAVEPOINT");
            // The name is read for this form alone, so it tells ROLLBACK TO apart from a full
            // ROLLBACK.
            ok = identifier(st.name);
        }
    } else if (acceptWord("SAVEPOINT")) {
        st.kind = Statement::Kind::Savepoint;
        ok = identifier(st.name);
    } else if (acceptWord("LOCK")) {
        ok = lockTable(st);
    } else {
        return fail(900, atEnd() ? QString() : here());
    }
    if (!ok)
        return false;
    // One closing ; is allowed. Anything after it, a second statement included, is refused with
    // 933, as is whatever a branch above left unread.
    acceptSymbol(";");
    if (!atEnd())
        return fail(933, here());
    return true;
}

// Parses a complete query, also for sub-selects, views and INSERT … SELECT. ORDER BY and FOR
// UPDATE are read after compound(), so they apply to the whole union and not to its last block: in
// SELECT A FROM T UNION SELECT A FROM U ORDER BY A the merged rows are sorted.
bool ParserImpl::selectStatement(SelectPtr &out)
{
    Levels level(*this);
    if (!level.deeper())
        return false;
    out = std::make_unique<Select>();
    if (atWord("WITH") && !factoring(out->with))
        return false;
    if (!compound(*out))
        return false;
    if (atWord("ORDER") && !orderBy(out->orderBy))
        return false;
    if (acceptWord("FOR")) {
        if (!expectWord("UPDATE"))
            return false;
        out->forUpdate = true;
        if (acceptWord("OF")) {
            // The names after OF are checked for form and dropped; the tree records only that FOR
            // UPDATE was given. objectName takes up to two parts and the line after it a third,
            // for SCHEMA.TABLE.COLUMN.
            QString ignored;
            do {
                if (!objectName(ignored))
                    return false;
                if (acceptSymbol(".") && !identifier(ignored))
                    return false;
            } while (acceptSymbol(","));
        }
        acceptWord("NOWAIT");
    }
    return true;
}

// WITH name [(column, …)] AS (select), …. A name given twice is refused here;
// which names a subquery may read, and one naming itself, the emitter tells.
bool ParserImpl::factoring(std::vector<Factored> &with)
{
    if (!expectWord("WITH"))
        return false;
    do {
        Factored f;
        if (!identifier(f.name))
            return false;
        for (const Factored &before : with) {
            if (before.name == f.name)
                return fail(957, QStringLiteral("\"%1\" is named twice in the WITH clause").arg(f.name));
        }
        // The column list may be left out; f.columns is then empty.
        if (atSymbol("(") && !nameList(f.columns))
            return false;
        if (!expectWord("AS") || !expectSymbol("(") || !selectStatement(f.select) || !expectSymbol(")"))
            return false;
        with.push_back(std::move(f));
    } while (acceptSymbol(","));
    return true;
}

// Builds a flat list in which operators[i] stands between blocks[i] and blocks[i + 1], so there is
// one operator fewer than blocks. A UNION B MINUS C gives three blocks with UNION and MINUS;
// grouping by parentheses survives as a nested block.
bool ParserImpl::compound(Select &sel)
{
    while (true) {
        QueryBlock block;
        // A second parenthesis is let in as well, for ((SELECT …) MINUS SELECT …). Such a block
        // holds its query in nested, and its own items and tables stay empty.
        if (atSymbol("(") && (atQuery(1) || atSymbol("(", 1))) {
            ++pos;
            if (!selectStatement(block.nested) || !expectSymbol(")"))
                return false;
        } else if (!queryBlock(block)) {
            return false;
        }
        sel.blocks.push_back(std::move(block));
        QString op;
        if (acceptWord("UNION"))
            op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (acceptWord("MINUS"))
            op = QStringLiteral("MINUS");
        else if (acceptWord("INTERSECT"))
            op = QStringLiteral("INTERSECT");
        else
            return true;
        sel.operators.push_back(op);
    }
}

// Reads the clauses in their fixed order. One that stands out of place is left unread, and the
// caller then fails on it, since it expects a closing parenthesis or the end of the statement.
bool ParserImpl::queryBlock(QueryBlock &block)
{
    if (!expectWord("SELECT"))
        return false;
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        block.distinct = true;
    else
        acceptWord("ALL");
    if (!selectItems(block))
        return false;
    // Embedded SQL's SELECT … INTO :host FROM …: the host variables receive the
    // row's columns; they are outputs, not parameters of the statement.
    if (acceptWord("INTO")) {
        do {
            // The variables are passed over without bindIndex, so they get no place among the
            // parameter names. In SELECT A INTO :x FROM T WHERE B = :y the bind in the WHERE
            // clause is the first parameter, at index 0.
            if (peek().kind != Token::Kind::Bind)
                return fail(1006, here());
            ++pos;
        } while (acceptSymbol(","));
    }
    if (!acceptWord("FROM"))
        return fail(923, here());
    if (!fromList(block))
        return false;
    if (acceptWord("WHERE") && !expr(block.where))
        return false;
    // Both words are reserved, so fromList has not taken them for an alias and they can be refused
    // here with a message that names the cause.
    if (atWord("CONNECT") || atWord("START"))
        return fail(900, QStringLiteral("hierarchical queries (CONNECT BY) are not supported"));
    if (acceptWord("GROUP") && (!expectWord("BY") || !expressionList(block.groupBy)))
        return false;
    if (acceptWord("HAVING") && !expr(block.having))
        return false;
    return true;
}

bool ParserImpl::selectItems(QueryBlock &block)
{
    do {
        SelectItem item;
        // Noted before expr() moves on. The text from here to the expression's end keeps the
        // user's spelling and spacing: a||'z' c has the source text a||'z', without the alias.
        const qsizetype begin = peek().begin;
        if (atSymbol("*")) {
            ++pos;
            item.expr = make(Expr::Kind::Star, begin);
        } else if (!expr(item.expr)) {
            return false;
        }
        item.sourceText = sql.mid(begin, item.expr->end - begin);
        if (acceptWord("AS")) {
            if (!identifier(item.alias))
                return false;
        } else if (isAliasToken(peek())) {
            item.alias = next().text;
        }
        block.items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return true;
}

bool ParserImpl::fromList(QueryBlock &block)
{
    do {
        TableRef ref;
        if (atSymbol("(")) {
            ++pos;
            if (!selectStatement(ref.subquery) || !expectSymbol(")"))
                return false;
        } else if (!objectName(ref.name, &ref.qualified)) {
            return false;
        }
        // Must come before the alias is read: NATURAL is not among the reserved words, so FROM A
        // NATURAL JOIN B would otherwise give A the alias NATURAL.
        if (atWord("JOIN") || atWord("LEFT") || atWord("RIGHT") || atWord("INNER") || atWord("FULL")
            || atWord("CROSS") || atWord("NATURAL"))
            return fail(900, QStringLiteral("ANSI JOIN syntax is not supported; use comma joins with (+)"));
        acceptWord("AS");
        if (isAliasToken(peek()))
            ref.alias = next().text;
        block.from.push_back(std::move(ref));
    } while (acceptSymbol(","));
    return true;
}

// Serves whole queries and the OVER clause of analytic functions alike, so a change here reaches
// both.
bool ParserImpl::orderBy(std::vector<OrderItem> &items)
{
    if (!expectWord("ORDER"))
        return false;
    // Read and dropped; it leaves no mark in the items.
    acceptWord("SIBLINGS");
    if (!expectWord("BY"))
        return false;
    do {
        OrderItem item;
        if (!expr(item.expr))
            return false;
        if (acceptWord("DESC"))
            item.descending = true;
        else
            acceptWord("ASC");
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST"))
                item.nulls = OrderItem::Nulls::First;
            else if (acceptWord("LAST"))
                item.nulls = OrderItem::Nulls::Last;
            else
                return fail(905, here());
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return true;
}

bool ParserImpl::insert(Statement &st)
{
    st.kind = Statement::Kind::Insert;
    if (!expectWord("INTO") || !objectName(st.table))
        return false;
    // VALUES and SELECT are reserved, so they are not mistaken for an alias when the column list
    // is left out.
    if (isAliasToken(peek()))
        st.alias = next().text;
    // The parenthesis may open a column list or a query. Without the look at the next token,
    // INSERT INTO T (SELECT …) would take SELECT for a column name, since identifier() accepts
    // reserved words.
    if (atSymbol("(") && !atQuery(1)) {
        ++pos;
        do {
            QString col;
            if (!identifier(col))
                return false;
            // A qualifier is dropped: T.A and A give the same column.
            if (acceptSymbol(".") && !identifier(col))
                return false;
            st.columns.push_back(col);
        } while (acceptSymbol(","));
        if (!expectSymbol(")"))
            return false;
    }
    if (acceptWord("VALUES")) {
        if (!expectSymbol("("))
            return false;
        do {
            ExprPtr e;
            if (!expr(e))
                return false;
            st.values.push_back(std::move(e));
        } while (acceptSymbol(","));
        return expectSymbol(")");
    }
    if (atQuery() || atSymbol("("))
        return selectStatement(st.select);
    return fail(926, here());
}

// The new values are parsed before the condition, so binds are numbered in the order of the text:
// in SET A = :x WHERE B = :y the first has index 0 and the second 1.
bool ParserImpl::update(Statement &st)
{
    st.kind = Statement::Kind::Update;
    if (!objectName(st.table))
        return false;
    if (isAliasToken(peek()))
        st.alias = next().text;
    if (!expectWord("SET"))
        return false;
    do {
        Assignment a;
        // Refused before identifier() sees it, which would report no more than an invalid name.
        if (atSymbol("("))
            return fail(900, QStringLiteral("SET (column list) = (sub-select) is not supported"));
        if (!identifier(a.column))
            return false;
        // a qualified target: alias.column
        if (acceptSymbol(".") && !identifier(a.column))
            return false;
        if (!expectSymbol("=") || !expr(a.value))
            return false;
        st.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE") && !expr(st.where))
        return false;
    return true;
}

bool ParserImpl::deleteFrom(Statement &st)
{
    st.kind = Statement::Kind::Delete;
    acceptWord("FROM");     // Oracle lets it out
    // With or without FROM the table comes next. WHERE is reserved, so DELETE T WHERE … does not
    // read it as T's alias.
    if (!objectName(st.table))
        return false;
    if (isAliasToken(peek()))
        st.alias = next().text;
    if (acceptWord("WHERE") && !expr(st.where))
        return false;
    return true;
}

// The sign is a token of its own, so the digits are converted first and negated after. Whole
// numbers from -9223372036854775807 to 9223372036854775807 are taken; a fraction such as 1.5 or a
// larger number fails with 2017.
bool ParserImpl::integer(qint64 &out)
{
    bool negative = acceptSymbol("-");
    if (!negative)
        acceptSymbol("+");
    if (peek().kind != Token::Kind::Number)
        return fail(2017);
    bool ok = false;
    out = next().text.toLongLong(&ok);
    if (!ok)
        return fail(2017);
    if (negative)
        out = -out;
    return true;
}

bool ParserImpl::create(Statement &st)
{
    if (acceptWord("OR")) {
        if (!expectWord("REPLACE"))
            return false;
        st.orReplace = true;
    }
    // The refused word has been consumed, so the message takes it from pos - 1; in the last line
    // of this method it is still unread and comes from peek().
    if (acceptWord("GLOBAL") || acceptWord("FORCE"))
        return fail(900, QStringLiteral("CREATE %1 is not supported").arg(t[pos - 1].text));
    if (acceptWord("TABLE"))
        return createTable(st);
    if (acceptWord("SEQUENCE"))
        return createSequence(st);
    if (acceptWord("VIEW")) {
        st.kind = Statement::Kind::CreateView;
        if (!objectName(st.name) || !expectWord("AS"))
            return false;
        return selectStatement(st.select);
    }
    // Taken before INDEX is known to follow. If something else does, the last line refuses the
    // statement and names that word.
    st.unique = acceptWord("UNIQUE");
    if (acceptWord("INDEX")) {
        st.kind = Statement::Kind::CreateIndex;
        if (!objectName(st.name) || !expectWord("ON") || !objectName(st.table) || !expectSymbol("("))
            return false;
        do {
            QString col;
            if (!identifier(col))
                return false;
            // The direction travels inside the column's text: (A, B DESC) is stored as the two
            // strings A and B DESC. Entries of an index's column list are therefore not always
            // bare names.
            if (acceptWord("DESC"))
                col += QStringLiteral(" DESC");
            else
                acceptWord("ASC");
            st.columns.push_back(col);
        } while (acceptSymbol(","));
        if (!expectSymbol(")"))
            return false;
        // storage and tablespace clauses mean nothing to SQLite
        while (!atEnd() && !atSymbol(";"))
            ++pos;
        return true;
    }
    return fail(900, QStringLiteral("CREATE %1 is not supported").arg(peek().text));
}

bool ParserImpl::createTable(Statement &st)
{
    st.kind = Statement::Kind::CreateTable;
    if (!objectName(st.table))
        return false;
    if (acceptWord("AS")) {
        // Replaces the kind set above. This form has no column definitions; the table's columns
        // come from the query.
        st.kind = Statement::Kind::CreateTableAs;
        return selectStatement(st.select);
    }
    if (!expectSymbol("("))
        return false;
    do {
        // Tested before columnDef, which would take these words for the name of a column.
        if (atWord("CONSTRAINT") || atWord("PRIMARY") || atWord("UNIQUE") || atWord("FOREIGN")
            || atWord("CHECK")) {
            Constraint c;
            if (!tableConstraint(c))
                return false;
            st.tableConstraints.push_back(std::move(c));
            // In a do-while loop, continue goes to the condition, so the comma after the
            // constraint is still consumed there.
            continue;
        }
        ColumnDef def;
        if (!columnDef(def))
            return false;
        st.columnDefs.push_back(std::move(def));
    } while (acceptSymbol(","));
    if (!expectSymbol(")"))
        return false;
    while (!atEnd() && !atSymbol(";"))
        ++pos;      // TABLESPACE, STORAGE, PCTFREE …
    return true;
}

// Reads name, type, size and then the options of one column, for CREATE TABLE and ALTER TABLE ADD.
// It stops before the comma or parenthesis that ends the definition and leaves that to the caller.
bool ParserImpl::columnDef(ColumnDef &def)
{
    if (!identifier(def.name) || !identifier(def.type))
        return false;
    // The type has two words. Left unread, RAW would reach constraint() below and be refused.
    if (def.type == QLatin1String("LONG") && acceptWord("RAW"))
        def.type = QStringLiteral("LONG RAW");
    if (acceptSymbol("(")) {
        qint64 n = 0;
        // NUMBER(*, 2) asks for the greatest precision and is stored as length 38, scale 2. The
        // variable is used again for the scale, so the length has to be stored before that.
        if (atSymbol("*")) {
            ++pos;
            n = 38;
        } else if (!integer(n)) {
            return false;
        }
        def.length = int(n);
        if (acceptSymbol(",")) {
            if (!integer(n))
                return false;
            def.scale = int(n);
        }
        // VARCHAR2(10 CHAR) sets the flag; VARCHAR2(10) and VARCHAR2(10 BYTE) do not.
        if (acceptWord("CHAR"))
            def.lengthInChars = true;
        else
            acceptWord("BYTE");
        if (!expectSymbol(")"))
            return false;
    }
    // The options may come in any order. Each branch has to consume a token or return, otherwise
    // the loop would not end.
    while (!atSymbol(",") && !atSymbol(")") && !atEnd()) {
        if (acceptWord("DEFAULT")) {
            // In DEFAULT 0 NOT NULL the expression stops after 0, because predicate() takes NOT
            // only before IN, LIKE or BETWEEN. The next turn of the loop then reads NOT NULL as a
            // constraint.
            if (!expr(def.defaultValue))
                return false;
            continue;
        }
        if (stateOption())
            continue;
        // Has to come before constraint(), which knows no bare NULL and would expect REFERENCES in
        // its place.
        if (acceptWord("NULL"))
            continue;   // the default: no constraint
        Constraint c;
        if (!constraint(c, false))
            return false;
        def.constraints.push_back(std::move(c));
    }
    return true;
}

// A table-level constraint with whatever index and state options follow it.
bool ParserImpl::tableConstraint(Constraint &c)
{
    if (!constraint(c, true))
        return false;
    // Several options may follow one another: ENABLE NOVALIDATE takes two turns.
    while (stateOption()) {
    }
    if (!atSymbol(",") && !atSymbol(")"))
        return fail(907, here());
    return true;
}

// ENABLE, DISABLE, VALIDATE, NOVALIDATE and USING INDEX …: how Oracle keeps a
// constraint, which SQLite has no word for. Read and dropped.
bool ParserImpl::stateOption()
{
    if (acceptWord("ENABLE") || acceptWord("DISABLE") || acceptWord("VALIDATE") || acceptWord("NOVALIDATE"))
        return true;
    if (atWord("USING") && atWord("INDEX", 1)) {
        pos += 2;
        // Everything up to the next comma or closing parenthesis is skipped unread. The mark
        // itself stays, because the callers need it to find the next column or the end of the
        // list.
        while (!atSymbol(",") && !atSymbol(")") && !atEnd())
            ++pos;
        return true;
    }
    return false;
}

// The parameter hides the member of the same name: what is filled here are column names, and the
// list of binds is not touched.
bool ParserImpl::nameList(std::vector<QString> &names)
{
    if (!expectSymbol("("))
        return false;
    do {
        QString name;
        if (!identifier(name))
            return false;
        names.push_back(name);
    } while (acceptSymbol(","));
    return expectSymbol(")");
}

// [CONSTRAINT name] NOT NULL | PRIMARY KEY | UNIQUE | CHECK (condition) |
// REFERENCES parent [(columns)] [ON DELETE CASCADE | SET NULL]; a table's keys,
// unique sets and FOREIGN KEY name their columns.
bool ParserImpl::constraint(Constraint &c, bool tableLevel)
{
    using K = Constraint::Kind;
    if (acceptWord("CONSTRAINT") && !identifier(c.name))
        return false;
    // NOT NULL belongs to a single column. At table level the word falls through to the foreign
    // key branch, which refuses it.
    if (!tableLevel && acceptWord("NOT")) {
        c.kind = K::NotNull;
        return expectWord("NULL");
    }
    // Here and for UNIQUE, a table's constraint must list its columns. A column's own constraint
    // leaves c.columns empty; the ColumnDef that holds it tells which column is meant.
    if (acceptWord("PRIMARY")) {
        c.kind = K::PrimaryKey;
        return expectWord("KEY") && (!tableLevel || nameList(c.columns));
    }
    if (acceptWord("UNIQUE")) {
        c.kind = K::Unique;
        return !tableLevel || nameList(c.columns);
    }
    if (acceptWord("CHECK")) {
        c.kind = K::Check;
        return expectSymbol("(") && expr(c.check) && expectSymbol(")");
    }
    // Whatever is left is taken for a foreign key. An unknown word after a column's type is
    // therefore reported as REFERENCES expected, with the word and its position.
    c.kind = K::ForeignKey;
    if (tableLevel) {
        if (!expectWord("FOREIGN") || !expectWord("KEY") || !nameList(c.columns))
            return false;
    }
    if (!expectWord("REFERENCES") || !objectName(c.parent))
        return false;
    // The parent's columns may be left out, and parentColumns is then empty; in Oracle this means
    // the parent's primary key.
    if (atSymbol("(") && !nameList(c.parentColumns))
        return false;
    // When SET is not followed by NULL, expectWord fails first and the last branch fails again;
    // fail() keeps the first error, which names NULL as the missing word.
    if (acceptWord("ON")) {
        if (!expectWord("DELETE"))
            return false;
        if (acceptWord("CASCADE"))
            c.onDelete = Constraint::OnDelete::Cascade;
        else if (acceptWord("SET") && expectWord("NULL"))
            c.onDelete = Constraint::OnDelete::SetNull;
        else
            return fail(905, here());
    }
    return true;
}

// Options are read in whatever order they come, and a repeated one overwrites the earlier value.
// Those without a branch that stores something, CACHE included, are accepted and dropped.
bool ParserImpl::createSequence(Statement &st)
{
    st.kind = Statement::Kind::CreateSequence;
    if (!objectName(st.name))
        return false;
    bool startGiven = false;
    while (!atEnd() && !atSymbol(";")) {
        qint64 n = 0;
        if (acceptWord("START")) {
            if (!expectWord("WITH") || !integer(n))
                return false;
            st.start = n;
            startGiven = true;
        } else if (acceptWord("INCREMENT")) {
            if (!expectWord("BY") || !integer(n))
                return false;
            // A step of zero would return the same number for ever, so it is refused with Oracle's
            // own error.
            if (n == 0)
                return fail(4002);
            st.increment = n;
        } else if (acceptWord("MINVALUE") || acceptWord("MAXVALUE") || acceptWord("CACHE")) {
            // Copied now because integer() moves the position, after which pos - 1 is the number
            // and no longer the option.
            const QString option = t[pos - 1].text;
            if (!integer(n))
                return false;
            if (option == QLatin1String("MINVALUE")) {
                st.minValue = n;
                // MINVALUE 100 alone makes the sequence start at 100. A START WITH read earlier is
                // kept, and one read later overwrites the value, so MINVALUE 1 and START WITH 50
                // give a start of 50 in either order.
                if (!startGiven)
                    st.start = n;
            } else if (option == QLatin1String("MAXVALUE")) {
                st.maxValue = n;
            }
        } else if (acceptWord("NOMINVALUE") || acceptWord("NOMAXVALUE") || acceptWord("NOCACHE")
                   || acceptWord("NOCYCLE") || acceptWord("ORDER") || acceptWord("NOORDER")) {
        } else if (acceptWord("CYCLE")) {
            return fail(900, QStringLiteral("CYCLE sequences are not supported"));
        } else {
            return fail(933, here());
        }
    }
    return true;
}

bool ParserImpl::drop(Statement &st)
{
    st.kind = Statement::Kind::Drop;
    // The kind of object is read as an ordinary identifier and then checked, so that the message
    // can name a kind that is not supported.
    if (!identifier(st.objectType))
        return false;
    static const QStringList kinds = {QStringLiteral("TABLE"), QStringLiteral("SEQUENCE"),
                                      QStringLiteral("INDEX"), QStringLiteral("VIEW")};
    if (!kinds.contains(st.objectType))
        return fail(900, QStringLiteral("DROP %1 is not supported").arg(st.objectType));
    if (!objectName(st.name))
        return false;
    // CASCADE CONSTRAINTS and PURGE are accepted for Oracle's sake but leave no mark in st.
    if (acceptWord("CASCADE") && !expectWord("CONSTRAINTS"))
        return false;
    acceptWord("PURGE");
    return true;
}

bool ParserImpl::alter(Statement &st)
{
    if (acceptWord("SYSTEM")) {
        // ALTER SYSTEM SET CLOCK = 'REAL' | 'FIXED yyyy-mm-dd hh24:mi:ss' | 'OFFSET [+|-]seconds'
        st.kind = Statement::Kind::SetClock;
        if (!expectWord("SET") || !expectWord("CLOCK"))
            return false;
        acceptSymbol("=");
        if (peek().kind != Token::Kind::String)
            return fail(2065);
        // Stored as written. The three forms are not told apart or checked here, so a wrong one
        // passes the parser.
        st.text = next().text;
        return true;
    }
    if (!expectWord("TABLE") || !objectName(st.table))
        return false;
    if (!acceptWord("ADD"))
        return fail(900, QStringLiteral("ALTER TABLE %1 is not supported").arg(peek().text));
    // As in createTable, these words must be caught before columnDef takes them for a column's
    // name.
    if (atWord("CONSTRAINT") || atWord("PRIMARY") || atWord("UNIQUE") || atWord("FOREIGN") || atWord("CHECK"))
        return addConstraint(st);
    st.kind = Statement::Kind::AlterTableAdd;
    // Both ADD A NUMBER and ADD (A NUMBER, B DATE) are allowed. Without the parenthesis the loop's
    // condition is false at once, so exactly one column is read and no closing mark is expected.
    const bool list = acceptSymbol("(");
    do {
        ColumnDef def;
        if (!columnDef(def))
            return false;
        st.columnDefs.push_back(std::move(def));
    } while (list && acceptSymbol(","));
    return !list || expectSymbol(")");
}

// SQLite cannot add a constraint to a table; a key or a unique constraint
// added later becomes the unique index that enforces it.
bool ParserImpl::addConstraint(Statement &st)
{
    if (acceptWord("CONSTRAINT") && !identifier(st.name))
        return false;
    if (acceptWord("PRIMARY")) {
        if (!expectWord("KEY"))
            return false;
    } else if (!acceptWord("UNIQUE")) {
        return fail(900, QStringLiteral("ALTER TABLE ADD %1 is not supported; declare it in CREATE TABLE")
                             .arg(peek().text));
    }
    // From here on the statement cannot be told apart from CREATE UNIQUE INDEX, so later stages
    // need no case of their own for it.
    st.kind = Statement::Kind::CreateIndex;
    st.unique = true;
    // The index needs a name even when the constraint has none: ALTER TABLE WARD ADD PRIMARY KEY
    // (ID) gives WARD$KEY.
    if (st.name.isEmpty())
        st.name = st.table + QStringLiteral("$KEY");
    if (!expectSymbol("("))
        return false;
    do {
        QString col;
        if (!identifier(col))
            return false;
        st.columns.push_back(col);
    } while (acceptSymbol(","));
    if (!expectSymbol(")"))
        return false;
    while (!atEnd() && !atSymbol(";"))
        ++pos;      // USING INDEX …, ENABLE
    return true;
}

bool ParserImpl::comment(Statement &st)
{
    st.kind = Statement::Kind::CommentOn;
    if (!expectWord("ON"))
        return false;
    if (acceptWord("TABLE")) {
        st.objectType = QStringLiteral("TABLE");
        if (!objectName(st.table))
            return false;
    } else if (acceptWord("COLUMN")) {
        st.objectType = QStringLiteral("COLUMN");
        // How many parts the name has is known only after the second. For S.T.C the first two are
        // read as table S and column T; the second dot then moves T to the table, and C becomes
        // the column.
        if (!identifier(st.table) || !expectSymbol(".") || !identifier(st.name))
            return false;
        if (acceptSymbol(".")) {    // schema.table.column
            st.table = st.name;
            if (!identifier(st.name))
                return false;
        }
    } else {
        return fail(905, here());
    }
    if (!expectWord("IS"))
        return false;
    // The text must be a string literal; a bind or an expression fails with 1780.
    if (peek().kind != Token::Kind::String)
        return fail(1780);
    st.text = next().text;
    return true;
}

bool ParserImpl::analyze(Statement &st)
{
    st.kind = Statement::Kind::Analyze;
    if (!expectWord("TABLE") || !objectName(st.table))
        return false;
    // Which of the three words was given is not kept in st, so all three look alike once parsed.
    if (acceptWord("COMPUTE") || acceptWord("ESTIMATE") || acceptWord("DELETE")) {
        if (!expectWord("STATISTICS"))
            return false;
        while (!atEnd() && !atSymbol(";"))
            ++pos;      // SAMPLE n ROWS / PERCENT
        return true;
    }
    return fail(905, here());
}

// LOCK TABLE name IN mode MODE, the mode one of Oracle's (ROW SHARE … EXCLUSIVE).
bool ParserImpl::lockTable(Statement &st)
{
    st.kind = Statement::Kind::LockTable;
    if (!expectWord("TABLE") || !objectName(st.table) || !expectWord("IN"))
        return false;
    static const QStringList modes = {QStringLiteral("ROW SHARE"), QStringLiteral("ROW EXCLUSIVE"),
                                      QStringLiteral("SHARE UPDATE"), QStringLiteral("SHARE"),
                                      QStringLiteral("SHARE ROW EXCLUSIVE"), QStringLiteral("EXCLUSIVE")};
    // The words before MODE are joined with single blanks and compared as one phrase: ROW SHARE
    // passes, SHARE ROW does not. If MODE is lacking, the loop runs to the end of the statement
    // and one of the two checks below fails. The mode itself is not kept in st.
    QStringList words;
    while (!atEnd() && !atWord("MODE")) {
        words << peek().text.toUpper();
        ++pos;
    }
    if (!modes.contains(words.join(u' ')))
        return fail(905, here());
    return expectWord("MODE");
}

// ---------------------------------------------------------------- expressions

// operand (word operand)…, kept flat: a AND b AND c is one node of three.
bool ParserImpl::chain(ExprPtr &out, Expr::Kind kind, const char *word, bool (ParserImpl::*operand)(ExprPtr &))
{
    const qsizetype begin = peek().begin;
    if (!(this->*operand)(out))
        return false;
    // A single operand is handed back as it is, so a plain column is not wrapped in an And or Or
    // node.
    if (!atWord(word))
        return true;
    auto node = make(kind, begin);
    node->args.push_back(std::move(out));
    // Since all operands hang on one node, a long row of them adds no levels here, unlike in
    // binary(). A generated condition with thousands of ORs thus stays clear of the depth limit.
    while (acceptWord(word)) {
        ExprPtr rhs;
        if (!(this->*operand)(rhs))
            return false;
        node->args.push_back(std::move(rhs));
    }
    finish(*node);
    out = std::move(node);
    return true;
}

// AND binds tighter than OR because it is read as OR's operand: A OR B AND C becomes Or(A, And(B,
// C)).
bool ParserImpl::orExpr(ExprPtr &out)
{
    return chain(out, Expr::Kind::Or, "OR", &ParserImpl::andExpr);
}

bool ParserImpl::andExpr(ExprPtr &out)
{
    return chain(out, Expr::Kind::And, "AND", &ParserImpl::notExpr);
}

// NOT ranks between AND and the comparisons: NOT A = 1 AND B = 2 is read as And(Not(A = 1), B =
// 2). It calls itself for NOT NOT A, hence a level for each NOT.
bool ParserImpl::notExpr(ExprPtr &out)
{
    const qsizetype begin = peek().begin;
    if (acceptWord("NOT")) {
        Levels level(*this);
        ExprPtr operand;
        if (!level.deeper() || !notExpr(operand))
            return false;
        out = make(Expr::Kind::Not, begin);
        out->args.push_back(std::move(operand));
        return true;
    }
    if (atWord("EXISTS")) {
        ++pos;
        if (!expectSymbol("("))
            return false;
        // The node is made first because the sub-select is parsed straight into it; its end is set
        // again once the closing parenthesis is read.
        out = make(Expr::Kind::Exists, begin);
        if (!selectStatement(out->select) || !expectSymbol(")"))
            return false;
        finish(*out);
        return true;
    }
    return predicate(out);
}

// Reads one operand and at most one test after it. Without a test the operand is returned
// unchanged, which is how plain values pass through the condition levels. In A = B = C the second
// = stays unread and the caller fails on it.
bool ParserImpl::predicate(ExprPtr &out)
{
    const qsizetype begin = peek().begin;
    if (!additive(out))
        return false;
    static const char *const comparisons[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    for (const char *op : comparisons) {
        if (!atSymbol(op))
            continue;
        ++pos;
        auto node = make(Expr::Kind::Compare, begin);
        node->text = QLatin1String(op);
        // Oracle has three spellings of unequal; the tree keeps one, so later stages need a single
        // case.
        if (node->text == QLatin1String("!=") || node->text == QLatin1String("^="))
            node->text = QStringLiteral("<>");
        // These words would otherwise be read as a function name or refused as reserved, with an
        // error that hides the cause.
        if (atWord("ANY") || atWord("SOME") || atWord("ALL"))
            return fail(900, QStringLiteral("comparison with %1 is not supported").arg(peek().text));
        ExprPtr rhs;
        if (!additive(rhs))
            return false;
        node->args.push_back(std::move(out));
        node->args.push_back(std::move(rhs));
        finish(*node);
        out = std::move(node);
        return true;
    }
    if (acceptWord("IS")) {
        auto node = make(Expr::Kind::IsNull, begin);
        node->negated = acceptWord("NOT");
        if (!expectWord("NULL"))
            return false;
        node->args.push_back(std::move(out));
        finish(*node);
        out = std::move(node);
        return true;
    }
    // Two tokens are checked before NOT is consumed. It may belong to what follows the expression,
    // as in a column's DEFAULT 0 NOT NULL, and then has to stay unread.
    const bool negated = atWord("NOT") && (atWord("IN", 1) || atWord("LIKE", 1) || atWord("BETWEEN", 1));
    if (negated)
        ++pos;
    if (acceptWord("LIKE")) {
        auto node = make(Expr::Kind::Like, begin);
        node->negated = negated;
        // The arguments are value, pattern and, if given, escape; two or three of them tell
        // whether ESCAPE was there.
        node->args.push_back(std::move(out));
        ExprPtr pattern;
        if (!additive(pattern))
            return false;
        node->args.push_back(std::move(pattern));
        if (acceptWord("ESCAPE")) {
            ExprPtr escape;
            if (!additive(escape))
                return false;
            node->args.push_back(std::move(escape));
        }
        finish(*node);
        out = std::move(node);
        return true;
    }
    if (acceptWord("BETWEEN")) {
        auto node = make(Expr::Kind::Between, begin);
        node->negated = negated;
        node->args.push_back(std::move(out));
        ExprPtr low, high;
        // The bounds are read with additive(), which stops before AND. With expr() the text 1 AND
        // 5 would be taken as one condition, and BETWEEN would find no AND of its own.
        if (!additive(low) || !expectWord("AND") || !additive(high))
            return false;
        node->args.push_back(std::move(low));
        node->args.push_back(std::move(high));
        finish(*node);
        out = std::move(node);
        return true;
    }
    if (acceptWord("IN")) {
        if (!expectSymbol("("))
            return false;
        // A query gives an InSelect node with the tested value as its one argument. A list gives
        // InList with the value first and the items after it: A IN (1, 2) has the arguments A, 1,
        // 2.
        if (atQuery()) {
            auto node = make(Expr::Kind::InSelect, begin);
            node->negated = negated;
            node->args.push_back(std::move(out));
            if (!selectStatement(node->select) || !expectSymbol(")"))
                return false;
            finish(*node);
            out = std::move(node);
            return true;
        }
        auto node = make(Expr::Kind::InList, begin);
        node->negated = negated;
        node->args.push_back(std::move(out));
        do {
            ExprPtr item;
            if (!additive(item))
                return false;
            node->args.push_back(std::move(item));
        } while (acceptSymbol(","));
        if (!expectSymbol(")"))
            return false;
        finish(*node);
        out = std::move(node);
        return true;
    }
    return true;
}

// Left-associative binary operators of one precedence level.
bool ParserImpl::binary(ExprPtr &out, std::initializer_list<const char *> ops,
                        bool (ParserImpl::*operand)(ExprPtr &))
{
    const qsizetype begin = peek().begin;
    if (!(this->*operand)(out))
        return false;
    auto atOperator = [&] {
        for (const char *op : ops) {
            if (atSymbol(op))
                return true;
        }
        return false;
    };
    // a + b + c is a tree one level deeper for every term
    Levels levels(*this);
    // Each turn makes the tree built so far the left operand, so 9 - 4 - 2 is (9 - 4) - 2, which
    // is 3; grouped from the right it would be 7.
    while (atOperator()) {
        // The counter is declared outside the loop, so the levels of all terms add up and are
        // given back together on return.
        if (!levels.deeper())
            return false;
        auto node = make(Expr::Kind::Binary, begin);
        node->text = next().text;
        ExprPtr rhs;
        if (!(this->*operand)(rhs))
            return false;
        node->args.push_back(std::move(out));
        node->args.push_back(std::move(rhs));
        finish(*node);
        out = std::move(node);
    }
    return true;
}

// Oracle gives || the precedence of binary + and -.
bool ParserImpl::additive(ExprPtr &out)
{
    // With equal rank the operators group from the left: 'A' || B + C is read as ('A' || B) + C.
    return binary(out, {"+", "-", "||"}, &ParserImpl::multiplicative);
}

bool ParserImpl::multiplicative(ExprPtr &out)
{
    return binary(out, {"*", "/"}, &ParserImpl::unary);
}

// A sign binds tighter than * and /, so -A * B is (-A) * B. It calls itself for repeated signs,
// each of which costs a level.
bool ParserImpl::unary(ExprPtr &out)
{
    const qsizetype begin = peek().begin;
    if (atSymbol("-") || atSymbol("+")) {
        const QString op = next().text;
        Levels level(*this);
        ExprPtr operand;
        if (!level.deeper() || !unary(operand))
            return false;
        out = make(Expr::Kind::Unary, begin);
        out->text = op;
        out->args.push_back(std::move(operand));
        return true;
    }
    return primary(out);
}

bool ParserImpl::primary(ExprPtr &out)
{
    // The reference points into the token list and not at the position, so tok can still be read
    // after ++pos. The position is moved before make(), so that the node's end covers the token.
    const Token &tok = peek();
    const qsizetype begin = tok.begin;
    switch (tok.kind) {
    case Token::Kind::Number:
        ++pos;
        out = make(Expr::Kind::Number, begin);
        out->text = tok.text;
        return true;
    case Token::Kind::String:
        ++pos;
        // Oracle has no empty text: '' is NULL.
        out = make(tok.text.isEmpty() ? Expr::Kind::Null : Expr::Kind::String, begin);
        out->text = tok.text;
        return true;
    case Token::Kind::Bind: {
        ++pos;
        out = make(Expr::Kind::Bind, begin);
        // The node holds just the place in the list of parameter names; binds of the same name
        // hold the same number.
        out->bindIndex = bindIndex(tok);
        return true;
    }
    case Token::Kind::Identifier:
    case Token::Kind::QuotedIdentifier:
        return identifierExpr(out);
    case Token::Kind::Symbol:
        if (tok.isSymbol(QLatin1String("("))) {
            ++pos;
            return parenthesised(out, begin);
        }
        break;
    case Token::Kind::End:
        return fail(936);
    }
    return fail(936, here());
}

bool ParserImpl::parenthesised(ExprPtr &out, qsizetype begin)
{
    // The opening parenthesis has been consumed by the caller. A second one directly before SELECT
    // or WITH is left to selectStatement, which reads it as a nested query.
    if (atQuery() || (atSymbol("(") && atQuery(1))) {
        out = make(Expr::Kind::Subquery, begin);
        if (!selectStatement(out->select) || !expectSymbol(")"))
            return false;
        finish(*out);
        return true;
    }
    ExprPtr first;
    if (!expr(first))
        return false;
    if (acceptSymbol(")")) {
        out = std::move(first);
        // Parentheses leave no node of their own, but the range grows to cover them. selectItems
        // cuts the source text at the expression's end, and without this (A + B) would lose its
        // last character.
        out->begin = begin;
        finish(*out);
        return true;
    }
    // A comma after the first expression makes this a row of values: (A, B) becomes a Row node
    // with two arguments.
    out = make(Expr::Kind::Row, begin);
    out->args.push_back(std::move(first));
    while (acceptSymbol(",")) {
        ExprPtr item;
        if (!expr(item))
            return false;
        out->args.push_back(std::move(item));
    }
    if (!expectSymbol(")"))
        return false;
    finish(*out);
    return true;
}

bool ParserImpl::identifierExpr(ExprPtr &out)
{
    const Token &tok = peek();
    const qsizetype begin = tok.begin;
    const bool quoted = tok.kind == Token::Kind::QuotedIdentifier;
    const QString word = tok.text;
    // Quoted names skip these tests: "SYSDATE" in quotes is an ordinary column.
    if (!quoted) {
        if (word == QLatin1String("NULL")) {
            ++pos;
            out = make(Expr::Kind::Null, begin);
            return true;
        }
        if (word == QLatin1String("CASE")) {
            ++pos;
            return caseExpr(out, begin);
        }
        if (word == QLatin1String("SYSDATE")) {
            ++pos;
            out = make(Expr::Kind::Sysdate, begin);
            return true;
        }
        if (word == QLatin1String("ROWNUM")) {
            ++pos;
            out = make(Expr::Kind::Rownum, begin);
            return true;
        }
        // DATE 'x' becomes the call TO_DATE('x', 'yyyy-mm-dd'), so later stages know no separate
        // date literal. Without a string after it the word is read as a name like others.
        if (word == QLatin1String("DATE") && peek(1).kind == Token::Kind::String) {
            // DATE 'yyyy-mm-dd'
            pos += 2;
            out = make(Expr::Kind::Function, begin);
            out->text = QStringLiteral("TO_DATE");
            auto lit = make(Expr::Kind::String, begin);
            lit->text = t[pos - 1].text;
            auto fmt = make(Expr::Kind::String, begin);
            fmt->text = QStringLiteral("yyyy-mm-dd");
            out->args.push_back(std::move(lit));
            out->args.push_back(std::move(fmt));
            return true;
        }
        // LEFT and RIGHT are reserved so that they do not become aliases, yet they may begin an
        // expression: LEFT(A, 2) is read as a function call. Other reserved words here mean that
        // an operand is lacking.
        if (reservedWords().contains(word) && word != QLatin1String("LEFT") && word != QLatin1String("RIGHT"))
            return fail(936, here());
    }
    ++pos;
    // A parenthesis after a name opens a call, except in A(+), Oracle's mark for an outer join.
    // Without the look ahead, A(+) would be parsed as a call whose argument is a sign with no
    // operand.
    const bool outerMark = atSymbol("(") && atSymbol("+", 1) && atSymbol(")", 2);
    if (!quoted && atSymbol("(") && !outerMark)
        return functionCall(out, word, begin);

    QStringList parts{word};
    bool lastQuoted = quoted;
    // Each part replaces the one before as the column, and only the last two are kept: S.T.C
    // becomes column C with qualifier T. For T.* the qualifier is the part before the star.
    while (atSymbol(".")) {
        ++pos;
        if (atSymbol("*")) {
            ++pos;
            out = make(Expr::Kind::Star, begin);
            out->qualifier = parts.last();
            return true;
        }
        QString part;
        if (!identifier(part, &lastQuoted))
            return false;
        parts << part;
    }
    // Counts as a sequence only with a name before it and without quotes: S.NEXTVAL gives text
    // NEXTVAL and qualifier S, while NEXTVAL alone is a column.
    if (parts.size() >= 2 && !lastQuoted
        && (parts.last() == QLatin1String("NEXTVAL") || parts.last() == QLatin1String("CURRVAL"))) {
        out = make(Expr::Kind::Sequence, begin);
        out->text = parts.last();
        out->qualifier = parts[parts.size() - 2];
        return true;
    }
    out = make(Expr::Kind::Column, begin);
    out->text = parts.last();
    out->quoted = lastQuoted;
    if (parts.size() >= 2)
        out->qualifier = parts[parts.size() - 2];
    if (atSymbol("(") && atSymbol("+", 1) && atSymbol(")", 2)) {
        // The mark was checked to its last token, so the three can be skipped at once; finish()
        // then takes them into the node's range.
        pos += 3;
        out->outer = true;
        finish(*out);
    }
    return true;
}

// Called with the position on the opening parenthesis. The name is not checked against a list of
// functions, so an unknown one passes the parser.
bool ParserImpl::functionCall(ExprPtr &out, const QString &name, qsizetype begin)
{
    ++pos;  // (
    out = make(Expr::Kind::Function, begin);
    out->text = name;
    if (name == QLatin1String("TRIM")) {
        // TRIM([LEADING|TRAILING|BOTH] [c] FROM s) becomes LTRIM/RTRIM/TRIM(s[, c])
        QString side;
        if (acceptWord("LEADING"))
            side = QStringLiteral("LTRIM");
        else if (acceptWord("TRAILING"))
            side = QStringLiteral("RTRIM");
        else if (acceptWord("BOTH"))
            side = QStringLiteral("TRIM");
        ExprPtr first;
        // This form gives a side but no characters to strip, so the call gets one argument:
        // TRIM(LEADING FROM A) becomes LTRIM(A).
        if (!side.isEmpty() && acceptWord("FROM")) {
            if (!expr(first))
                return false;
            out->text = side;
            out->args.push_back(std::move(first));
            if (!expectSymbol(")"))
                return false;
            finish(*out);
            return true;
        }
        if (!expr(first))
            return false;
        // Until FROM is seen, it is open whether the first expression is the text or the
        // characters to strip. If FROM follows, the order is turned round: TRIM(LEADING '0' FROM
        // A) becomes LTRIM(A, '0').
        if (acceptWord("FROM")) {
            ExprPtr source;
            if (!expr(source))
                return false;
            out->text = side.isEmpty() ? QStringLiteral("TRIM") : side;
            out->args.push_back(std::move(source));
            out->args.push_back(std::move(first));
        } else {
            out->args.push_back(std::move(first));
        }
        if (!expectSymbol(")"))
            return false;
        finish(*out);
        return true;
    }
    // Their arguments are no plain list of expressions, as in CAST(A AS type) or EXTRACT(YEAR FROM
    // A), so they are refused by name before the list below stumbles over them.
    if (name == QLatin1String("CAST") || name == QLatin1String("EXTRACT"))
        return fail(900, QStringLiteral("%1 is not supported").arg(name));
    if (acceptSymbol(")")) {
        finish(*out);
        return true;
    }
    // Kept on the node for calls such as COUNT(DISTINCT A). ALL is the default and is dropped.
    if (acceptWord("DISTINCT"))
        out->distinct = true;
    else
        acceptWord("ALL");
    do {
        ExprPtr arg;
        if (atSymbol("*")) {
            arg = make(Expr::Kind::Star, peek().begin);
            ++pos;
        } else if (!expr(arg)) {
            return false;
        }
        out->args.push_back(std::move(arg));
    } while (acceptSymbol(","));
    if (!expectSymbol(")"))
        return false;
    // OVER is looked for after the closing parenthesis, so the arguments are complete before the
    // call becomes analytic.
    if (acceptWord("OVER") && !analytic(*out))
        return false;
    finish(*out);
    return true;
}

// OVER ([PARTITION BY expr, …] [ORDER BY …]). A windowing clause (ROWS,
// RANGE) is refused: no statement of the system needs a frame other than
// Oracle's default.
bool ParserImpl::analytic(Expr &call)
{
    if (!expectSymbol("("))
        return false;
    // Made even for an empty OVER (), so a call is analytic exactly when over is set.
    call.over = std::make_unique<Analytic>();
    if (acceptWord("PARTITION") && (!expectWord("BY") || !expressionList(call.over->partitionBy)))
        return false;
    if (atWord("ORDER") && !orderBy(call.over->orderBy))
        return false;
    if (atWord("ROWS") || atWord("RANGE"))
        return fail(3001, QStringLiteral("windowing clauses (%1) of analytic functions").arg(peek().text));
    return expectSymbol(")");
}

// expr, expr, …
bool ParserImpl::expressionList(std::vector<ExprPtr> &out)
{
    do {
        ExprPtr e;
        if (!expr(e))
            return false;
        out.push_back(std::move(e));
    } while (acceptSymbol(","));
    return true;
}

// The arguments lie in one row: the operand if there is one, then pairs of WHEN and THEN, then the
// ELSE value. CASE A WHEN 1 THEN 'x' ELSE 'y' END gives A, 1, 'x', 'y'. Operand and ELSE each add
// one argument, so the count cannot tell them apart; hasOperand and hasElse do.
bool ParserImpl::caseExpr(ExprPtr &out, qsizetype begin)
{
    out = make(Expr::Kind::Case, begin);
    if (!atWord("WHEN")) {
        ExprPtr operand;
        if (!expr(operand))
            return false;
        out->hasOperand = true;
        out->args.push_back(std::move(operand));
    }
    // At least one WHEN is required, both after an operand and without one.
    if (!atWord("WHEN"))
        return fail(905, here());
    while (acceptWord("WHEN")) {
        ExprPtr when, then;
        if (!expr(when) || !expectWord("THEN") || !expr(then))
            return false;
        out->args.push_back(std::move(when));
        out->args.push_back(std::move(then));
    }
    if (acceptWord("ELSE")) {
        ExprPtr otherwise;
        if (!expr(otherwise))
            return false;
        out->hasElse = true;
        out->args.push_back(std::move(otherwise));
    }
    if (!expectWord("END"))
        return false;
    finish(*out);
    return true;
}

} // namespace

// Returns true only when the whole text was one statement. After a failure in the grammar,
// statement and parameterNames may be partly filled, so callers should not use them.
bool Parser::parse(const QString &sql, Statement &statement, QStringList &parameterNames, Error &error)
{
    QList<Token> tokens;
    // Fails before parameterNames is cleared, so after an error in the tokens the list still holds
    // what the caller passed in.
    if (!Lexer::tokenize(sql, tokens, error))
        return false;
    parameterNames.clear();
    ParserImpl impl(sql, std::move(tokens), parameterNames);
    if (!impl.statement(statement)) {
        // False must come with an error, since callers print it; 900 stands in if a method failed
        // without setting one.
        error = impl.error.ok() ? oraError(900) : impl.error;
        return false;
    }
    return true;
}

} // namespace oracle
