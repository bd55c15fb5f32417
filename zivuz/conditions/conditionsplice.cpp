#include "zivuz/conditions/conditionsplice.h"

namespace zivuz {

namespace {

bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('$') || ch == QLatin1Char('#');
}

// Walks SQL text as the database's lexer sees it: texts ('…' with '' inside),
// quoted names ("…"), comments (-- to the end of the line, /* … */) and
// brackets. Everything else is code at some bracket depth: words, blanks and
// single signs.
class SqlScanner
{
public:
    explicit SqlScanner(const QString &sql)
        : m_sql(sql)
    {
    }

    // Moves past the next token; false at the end.
    bool next()
    {
        if (m_pos >= m_sql.size())
            return false;
        m_start = m_pos;
        m_kind = Kind::Code;
        const QChar ch = m_sql[m_pos];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            m_kind = Kind::Quoted;
            skipQuoted(ch);
        } else if (startsWith("--")) {
            m_kind = Kind::Comment;
            const qsizetype end = m_sql.indexOf(QLatin1Char('\n'), m_pos);
            m_pos = end < 0 ? m_sql.size() : end;
        } else if (startsWith("/*")) {
            m_kind = Kind::Comment;
            const qsizetype end = m_sql.indexOf(QLatin1String("*/"), m_pos + 2);
            m_open = end < 0;
            m_pos = end < 0 ? m_sql.size() : end + 2;
        } else if (ch.isSpace()) {
            m_kind = Kind::Space;
            while (m_pos < m_sql.size() && m_sql[m_pos].isSpace())
                ++m_pos;
        } else if (isWordChar(ch)) {
            while (m_pos < m_sql.size() && isWordChar(m_sql[m_pos]))
                ++m_pos;
        } else {
            if (ch == QLatin1Char('('))
                ++m_depth;
            else if (ch == QLatin1Char(')'))
                --m_depth;
            ++m_pos;
        }
        return true;
    }

    enum class Kind { Code, Space, Quoted, Comment };
    Kind kind() const { return m_kind; }
    qsizetype start() const { return m_start; }
    QStringView token() const { return QStringView(m_sql).mid(m_start, m_pos - m_start); }
    // The depth after the token: a "(" counts inside, a ")" outside.
    int depth() const { return m_depth; }
    // A text, quoted name or comment that runs to the end without closing.
    bool leftOpen() const { return m_open; }

private:
    bool startsWith(const char *two) const { return QStringView(m_sql).mid(m_pos).startsWith(QLatin1String(two)); }

    void skipQuoted(QChar quote)
    {
        ++m_pos;
        while (m_pos < m_sql.size()) {
            if (m_sql[m_pos] == quote) {
                // A doubled quote stands for itself inside.
                if (m_pos + 1 < m_sql.size() && m_sql[m_pos + 1] == quote) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
        m_open = true;
    }

    const QString &m_sql;
    qsizetype m_pos = 0;
    qsizetype m_start = 0;
    Kind m_kind = Kind::Code;
    int m_depth = 0;
    bool m_open = false;
};

// Where the select's own clause "first second" starts, or -1.
qsizetype outerClause(const QString &select, QLatin1String first, QLatin1String second)
{
    SqlScanner scan(select);
    qsizetype candidate = -1;
    while (scan.next()) {
        // GROUP and BY may stand apart, a comment between them included.
        if (scan.kind() == SqlScanner::Kind::Space || scan.kind() == SqlScanner::Kind::Comment)
            continue;
        const bool word = scan.kind() == SqlScanner::Kind::Code && isWordChar(scan.token().front());
        if (candidate >= 0 && word && scan.token().compare(second, Qt::CaseInsensitive) == 0)
            return candidate;
        candidate = word && scan.depth() == 0 && scan.token().compare(first, Qt::CaseInsensitive) == 0
                        ? scan.start()
                        : -1;
    }
    return -1;
}

// A line comment that runs to the end of the select would take in whatever
// is appended on its line.
bool endsInLineComment(const QString &select)
{
    SqlScanner scan(select);
    bool inComment = false;
    while (scan.next())
        inComment = scan.kind() == SqlScanner::Kind::Comment && scan.token().startsWith(QLatin1String("--"));
    return inComment;
}

} // namespace

bool isSelfContained(const QString &condition)
{
    SqlScanner scan(condition);
    while (scan.next()) {
        if (scan.kind() == SqlScanner::Kind::Comment || scan.leftOpen() || scan.depth() < 0)
            return false;
        if (scan.kind() == SqlScanner::Kind::Code && scan.token() == QLatin1String(";"))
            return false;
    }
    return scan.depth() == 0;
}

std::optional<QString> spliceCondition(const QString &select, const QString &condition)
{
    if (!isSelfContained(condition))
        return std::nullopt;
    const QString piece = QStringLiteral(" AND (") + condition + QLatin1Char(')');
    qsizetype at = outerClause(select, QLatin1String("GROUP"), QLatin1String("BY"));
    if (at < 0)
        at = outerClause(select, QLatin1String("ORDER"), QLatin1String("BY"));
    if (at < 0)
        return select + (endsInLineComment(select) ? QStringLiteral("\n") : QString()) + piece;
    return select.left(at) + piece + QLatin1Char(' ') + select.mid(at);
}

} // namespace zivuz
