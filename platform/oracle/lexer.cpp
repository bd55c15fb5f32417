/*
 * Turns the text of a statement into a flat list of tokens in one pass from left to right.
 * `tokenize` empties the caller's list and lends it to a `Scanner`, whose `run` loop skips spaces
 * and comments, scans one token, and repeats until the text is used up. The scanning methods share
 * the cursor `i`: each moves it past its token before calling `push`, which takes it as the
 * token's end. On an error the pass stops there, `error` is filled, and the list keeps the tokens
 * found so far, without the closing `End`.
 */
#include "platform/oracle/lexer.h"

namespace oracle {

namespace {

bool isIdentStart(QChar c)
{
    // Letters are those of Unicode, so a Chinese name needs no quotes. Digits, `$` and `#` can
    // only follow the first character.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Serves one run: the cursor and `failed` are never reset. Text and list are held by reference and
// must outlive it.
class Scanner {
public:
    Scanner(const QString &sql, QList<Token> &tokens) : s(sql), out(tokens) {}

    bool run(Error &error)
    {
        // SQLite reads a statement up to its first NUL: one inside a text or a
        // name would cut the translated statement short.
        if (const qsizetype nul = s.indexOf(QChar(0)); nul >= 0) {
            error = oraError(911, QStringLiteral("NUL at position %1").arg(nul + 1));
            return false;
        }
        while (true) {
            skipSpaceAndComments();
            if (failed) {
                error = oraError(933, QStringLiteral("unterminated comment"));
                return false;
            }
            if (i >= s.size())
                break;
            if (!scanOne(error))
                return false;
        }
        // An empty statement, or one of comments only, gives just this token.
        out.append({Token::Kind::End, QString(), s.size(), s.size()});
        return true;
    }

private:
    // Loops because spaces and comments may alternate. It returns nothing, so an unclosed comment
    // is reported through `failed`, which `run` must test before scanning on.
    void skipSpaceAndComments()
    {
        while (i < s.size()) {
            if (s[i].isSpace()) {
                ++i;
            } else if (at(QLatin1String("--"))) {
                while (i < s.size() && s[i] != QLatin1Char('\n'))
                    ++i;
            } else if (at(QLatin1String("/*"))) {
                const qsizetype close = s.indexOf(QLatin1String("*/"), i + 2);
                if (close < 0) {
                    failed = true;
                    return;
                }
                i = close + 2;
            } else {
                return;
            }
        }
    }

    bool at(QLatin1String text) const { return QStringView(s).sliced(i).startsWith(text); }

    void push(Token::Kind kind, QString text, qsizetype begin)
    {
        out.append({kind, std::move(text), begin, i});
    }

    bool scanOne(Error &error)
    {
        const qsizetype begin = i;
        const QChar c = s[i];
        if (isIdentStart(c)) {
            while (i < s.size() && isIdentPart(s[i]))
                ++i;
            // Upper case makes `ksdmb` and `KSDMB` the same word, while the offsets still lead to
            // the original spelling.
            push(Token::Kind::Identifier, s.mid(begin, i - begin).toUpper(), begin);
            return true;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s[i + 1].isDigit()))
            return scanNumber(begin);
        if (c == QLatin1Char('\''))
            return scanQuoted(begin, QLatin1Char('\''), Token::Kind::String, error);
        if (c == QLatin1Char('"'))
            return scanQuoted(begin, QLatin1Char('"'), Token::Kind::QuotedIdentifier, error);
        // A bind name may start with a digit, so `:1` is a bind with the text `1`. `:=` falls
        // through to the symbols.
        if (c == QLatin1Char(':') && i + 1 < s.size() && (isIdentPart(s[i + 1]))) {
            ++i;
            while (i < s.size() && isIdentPart(s[i]))
                ++i;
            push(Token::Kind::Bind, s.mid(begin + 1, i - begin - 1).toUpper(), begin);
            return true;
        }
        if (c == QLatin1Char('?')) {
            ++i;
            // The empty text sets a `?` apart from a named bind.
            push(Token::Kind::Bind, QString(), begin);
            return true;
        }
        // Symbols share one text each: long statements have tens of thousands.
        static const QString twoChar[] = {QStringLiteral("||"), QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("^="), QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral(":=")};
        // Pairs are tried before single characters, or `<=` would come out as `<` and `=`.
        for (const QString &op : twoChar) {
            if (QStringView(s).sliced(i).startsWith(op)) {
                i += 2;
                push(Token::Kind::Symbol, op, begin);
                return true;
            }
        }
        static const QString oneChar[] = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","),
                                          QStringLiteral("."), QStringLiteral(";"), QStringLiteral("+"),
                                          QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                                          QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
                                          QStringLiteral("%")};
        for (const QString &op : oneChar) {
            if (op[0] == c) {
                ++i;
                push(Token::Kind::Symbol, op, begin);
                return true;
            }
        }
        error = oraError(911, QStringLiteral("'%1' at position %2").arg(c).arg(begin + 1));
        return false;
    }

    bool scanNumber(qsizetype begin)
    {
        while (i < s.size() && s[i].isDigit())
            ++i;
        if (i < s.size() && s[i] == QLatin1Char('.') && !(i + 1 < s.size() && s[i + 1] == QLatin1Char('.'))) {
            ++i;
            while (i < s.size() && s[i].isDigit())
                ++i;
        }
        // The exponent counts only when a digit follows: `1e-5` is one number, but `1em` is the
        // number `1` and the identifier `EM`. The two characters skipped are the `e` and the sign
        // or first digit.
        if (i + 1 < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))
            && (s[i + 1].isDigit()
                || ((s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')) && i + 2 < s.size()
                    && s[i + 2].isDigit()))) {
            i += 2;
            while (i < s.size() && s[i].isDigit())
                ++i;
        }
        push(Token::Kind::Number, s.mid(begin, i - begin), begin);
        return true;
    }

    // A quote inside is written twice.
    bool scanQuoted(qsizetype begin, QChar quote, Token::Kind kind, Error &error)
    {
        ++i;
        // Most texts hold no doubled quote: taken whole, not a character at a time.
        const qsizetype close = s.indexOf(quote, i);
        // In `'it''s'` the first quote found is followed by another, so the loop below builds the
        // text. A text never closed goes there too, and gets its error there.
        if (close >= 0 && !(close + 1 < s.size() && s[close + 1] == quote)) {
            QString whole = s.mid(i, close - i);
            i = close + 1;
            push(kind, std::move(whole), begin);
            return true;
        }
        QString text;
        while (true) {
            if (i >= s.size()) {
                error = oraError(kind == Token::Kind::String ? 1756 : 1740);
                return false;
            }
            if (s[i] == quote) {
                if (i + 1 < s.size() && s[i + 1] == quote) {
                    text += quote;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            text += s[i++];
        }
        push(kind, std::move(text), begin);
        return true;
    }

    const QString &s;
    QList<Token> &out;
    qsizetype i = 0;
    bool failed = false;
};

} // namespace

bool Lexer::tokenize(const QString &sql, QList<Token> &tokens, Error &error)
{
    tokens.clear();
    // A guess at one token to four characters, which saves regrowing; the list still grows beyond
    // it.
    tokens.reserve(sql.size() / 4);
    return Scanner(sql, tokens).run(error);
}

} // namespace oracle
