#include "platform/runtime/sql/text.h"

namespace rt::sqltext {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Walks a statement one token at a time, stepping over what is not SQL to look
// at: quoted texts ('it''s'), quoted names ("a b"), line and block comments.
class Scanner {
public:
    explicit Scanner(const QString &sql) : m_sql(sql) {}

    bool atEnd() const { return m_pos >= m_sql.size(); }
    qsizetype pos() const { return m_pos; }
    int depth() const { return m_depth; }

    // Skips blanks and comments; true when a token follows.
    bool skipSpace()
    {
        while (!atEnd()) {
            const QChar c = m_sql.at(m_pos);
            if (c.isSpace()) {
                ++m_pos;
            } else if (startsWith(u"--")) {
                while (!atEnd() && m_sql.at(m_pos) != u'\n')
                    ++m_pos;
            } else if (startsWith(u"/*")) {
                const qsizetype end = m_sql.indexOf(u"*/", m_pos + 2);
                m_pos = end < 0 ? m_sql.size() : end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    // The next token: a word, a quoted text or name as a whole, or one character.
    // Parentheses keep the depth up to date.
    QStringView next()
    {
        const qsizetype start = m_pos;
        const QChar c = m_sql.at(m_pos);
        if (isWordChar(c)) {
            while (!atEnd() && isWordChar(m_sql.at(m_pos)))
                ++m_pos;
        } else if (c == u'\'' || c == u'"') {
            skipQuoted(c);
        } else {
            ++m_pos;
            if (c == u'(')
                ++m_depth;
            else if (c == u')')
                --m_depth;
        }
        return QStringView(m_sql).mid(start, m_pos - start);
    }

private:
    bool startsWith(QStringView s) const { return QStringView(m_sql).mid(m_pos).startsWith(s); }

    // A doubled quote inside stands for the quote itself.
    void skipQuoted(QChar quote)
    {
        ++m_pos;
        while (!atEnd()) {
            if (m_sql.at(m_pos) == quote) {
                if (m_pos + 1 < m_sql.size() && m_sql.at(m_pos + 1) == quote) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
    }

    const QString &m_sql;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

bool isWord(QStringView token, QLatin1StringView word)
{
    return token.compare(word, Qt::CaseInsensitive) == 0;
}

// Reads ":x, :y" up to the FROM that ends the list; false when the list is not
// one of host variables.
bool readHostVariables(Scanner &scan, QStringList &names, qsizetype &fromPos)
{
    while (scan.skipSpace()) {
        if (scan.next() != u":" || scan.atEnd() || !scan.skipSpace())
            return false;
        const QStringView name = scan.next();
        if (name.isEmpty() || !isWordChar(name.front()))
            return false;
        names << name.toString();
        if (!scan.skipSpace())
            return false;
        fromPos = scan.pos();
        const QStringView after = scan.next();
        if (isWord(after, QLatin1StringView("FROM")))
            return true;
        if (after != u",")
            return false;
    }
    return false;
}

} // namespace

SelectInto splitInto(const QString &sql)
{
    Scanner scan(sql);
    if (!scan.skipSpace() || !isWord(scan.next(), QLatin1StringView("SELECT")))
        return {sql, {}};
    while (scan.skipSpace()) {
        const qsizetype start = scan.pos();
        const QStringView token = scan.next();
        if (scan.depth() != 0)
            continue;
        if (isWord(token, QLatin1StringView("FROM")))
            break;
        if (!isWord(token, QLatin1StringView("INTO")))
            continue;
        QStringList names;
        qsizetype fromPos = 0;
        if (!readHostVariables(scan, names, fromPos))
            break;
        return {sql.left(start) + sql.mid(fromPos), names};
    }
    return {sql, {}};
}

QString leadingKeyword(const QString &sql)
{
    Scanner scan(sql);
    if (!scan.skipSpace())
        return {};
    return scan.next().toString().toUpper();
}

QString replaceLeadingKeyword(const QString &sql, const QString &from, const QString &to)
{
    Scanner scan(sql);
    if (!scan.skipSpace())
        return sql;
    const qsizetype start = scan.pos();
    const QStringView word = scan.next();
    if (word.compare(from, Qt::CaseInsensitive) != 0)
        return sql;
    return sql.left(start) + to + sql.mid(scan.pos());
}

} // namespace rt::sqltext
