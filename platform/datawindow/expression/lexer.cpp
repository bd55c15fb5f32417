/*
 * Splits the text of an expression into tokens. tokenize runs a Lexer over it: run skips blanks
 * and calls next, which chooses a scanner by the first character, and that scanner moves at_ past
 * what it read and adds one token. A successful run closes the list with an End token. At the
 * first error scanning stops, and the tokens found so far stay in the list. Positions in tokens
 * and messages count from 1, at_ from 0.
 */
#include "platform/datawindow/expression/lexer.h"

namespace dw {
namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'$';
}

// Digits, # and % may follow but not begin a name, so a%b is a single name and not an operation.
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'%';
}

// The escapes of the expression language: ~ takes the next character
// literally except for the few letters that name control characters.
QChar unescape(QChar c)
{
    // ~t is a tab, while ~~ gives a plain ~ and ~' a quote that does not end the literal.
    switch (c.unicode()) {
    case 't': return u'\t';
    case 'r': return u'\r';
    case 'n': return u'\n';
    case 'f': return u'\f';
    case 'v': return u'\v';
    case 'b': return u'\b';
    default: return c;
    }
}

// Works for one run over one text. It keeps references to the caller's text, list and error, so it
// must not outlive them.
class Lexer
{
public:
    Lexer(const QString &text, std::vector<Token> &tokens, QString &error)
        : text_(text), tokens_(tokens), error_(error) {}

    bool run()
    {
        while (true) {
            skipBlanks();
            if (at_ >= text_.size()) {
                // The End token sits one past the last character: for a+1 its position is 4. It
                // gives a message about a missing operand a place to point to.
                tokens_.push_back({TokenKind::End, {}, int(at_) + 1});
                return true;
            }
            if (!next())
                return false;
        }
    }

private:
    const QString &text_;
    std::vector<Token> &tokens_;
    QString &error_;
    qsizetype at_ = 0;

    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this is a null QChar, which is no digit, letter or quote, so loops built on
        // peek stop there without a bounds check of their own.
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar();
    }

    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }

    bool fail(const QString &what, qsizetype where)
    {
        // Callers pass the zero-based offset and get false back, so a scanner can end with "return
        // fail(...)".
        error_ = QStringLiteral("%1 at position %2").arg(what).arg(where + 1);
        return false;
    }

    void push(TokenKind kind, qsizetype start, QString text)
    {
        tokens_.push_back({kind, std::move(text), int(start) + 1});
    }

    bool next()
    {
        const qsizetype start = at_;
        const QChar c = peek();
        if (c == u'\'' || c == u'"')
            return string(c);
        // A point begins a number only before a digit, so .5 is one; a lone point goes on to
        // symbol, which rejects it.
        if (c.isDigit() || (c == u'.' && peek(1).isDigit()))
            return number();
        if (c == u'#' && peek(1).isDigit()) {
            ++at_;
            while (peek().isDigit())
                ++at_;
            // The token holds the digits without the mark, so #12 gives the text 12, but its
            // position is that of the #.
            push(TokenKind::ColumnNumber, start, text_.mid(start + 1, at_ - start - 1));
            return true;
        }
        if (isNameStart(c))
            return name();
        return symbol(start, c);
    }

    // A quote of the literal's own kind written twice stands for one, as SQL
    // writes it: conditions built for the database are also used as filters.
    bool string(QChar quote)
    {
        // start stays on the opening quote while at_ moves past it; an unterminated literal is
        // reported there, not at the end of the text.
        const qsizetype start = at_++;
        QString value;
        while (at_ < text_.size()) {
            const QChar c = text_[at_++];
            if (c == u'~') {
                // A ~ as the very last character has nothing to escape, so the literal counts as
                // unterminated.
                if (at_ >= text_.size())
                    break;
                value += unescape(text_[at_++]);
            } else if (c == quote) {
                // In 'it''s' the second quote is followed by its twin, so one is added and both
                // are passed: the token holds it's, without outer quotes. The other kind of quote
                // is an ordinary character.
                if (peek() != quote) {
                    push(TokenKind::String, start, value);
                    return true;
                }
                value += quote;
                ++at_;
            } else {
                value += c;
            }
        }
        return fail(QStringLiteral("unterminated text literal"), start);
    }

    bool number()
    {
        const qsizetype start = at_;
        while (peek().isDigit())
            ++at_;
        if (peek() == u'.') {
            ++at_;
            while (peek().isDigit())
                ++at_;
        }
        // The e belongs to the number only when digits follow, with or without a sign: 1e5 and
        // 1e+5 are numbers. Otherwise it is left for the check below, which rejects 12e.
        if ((peek() == u'e' || peek() == u'E')
            && (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
            // Passes the e and the sign or first digit after it; the loop takes the remaining
            // digits.
            at_ += 2;
            while (peek().isDigit())
                ++at_;
        }
        // Without this, 12abc would split into a number and a name instead of giving an error
        // here.
        if (isNameStart(peek()))
            return fail(QStringLiteral("malformed number"), start);
        push(TokenKind::Number, start, text_.mid(start, at_ - start));
        return true;
    }

    // Names may be qualified by their table (jz_jzyjbrdjb.rysj), as database
    // column names are written in conditions.
    bool name()
    {
        const qsizetype start = at_;
        // A point is taken only when a name can start after it, so a.b is one name, while a.5
        // becomes the name a and the number .5.
        while (isNamePart(peek()) || (peek() == u'.' && isNameStart(peek(1))))
            ++at_;
        push(TokenKind::Name, start, text_.mid(start, at_ - start));
        return true;
    }

    bool symbol(qsizetype start, QChar c)
    {
        TokenKind kind;
        qsizetype length = 1;
        switch (c.unicode()) {
        case '(': kind = TokenKind::LeftParen; break;
        case ')': kind = TokenKind::RightParen; break;
        case ',': kind = TokenKind::Comma; break;
        case '+': kind = TokenKind::Plus; break;
        case '-': kind = TokenKind::Minus; break;
        case '*': kind = TokenKind::Star; break;
        case '/': kind = TokenKind::Slash; break;
        case '^': kind = TokenKind::Caret; break;
        case '=': kind = TokenKind::Equal; break;
        case '<':
            // The longer symbols are tried first; otherwise <= would come out as Less and Equal.
            if (peek(1) == u'>') {
                kind = TokenKind::NotEqual;
                length = 2;
            } else if (peek(1) == u'=') {
                kind = TokenKind::LessEqual;
                length = 2;
            } else {
                kind = TokenKind::Less;
            }
            break;
        case '>':
            if (peek(1) == u'=') {
                kind = TokenKind::GreaterEqual;
                length = 2;
            } else {
                kind = TokenKind::Greater;
            }
            break;
        default:
            return fail(QStringLiteral("unexpected character '%1'").arg(c), start);
        }
        // Only a recognised symbol moves at_; the default case has already returned with an error,
        // so kind is set whenever this is reached.
        at_ += length;
        push(kind, start, text_.mid(start, length));
        return true;
    }
};

} // namespace

bool tokenize(const QString &text, std::vector<Token> &tokens, QString &error)
{
    // The list may be reused between calls, so old tokens go first. On success error is left
    // untouched.
    tokens.clear();
    return Lexer(text, tokens, error).run();
}

} // namespace dw
