#pragma once

#include <QString>

#include <vector>

namespace dw {

enum class TokenKind {
    End,
    Number,        // 12, 1.5, .5, 2e3
    String,        // '…' or "…", text with its escapes resolved
    Name,          // column, argument, function or keyword; may hold dots (table.column)
    ColumnNumber,  // #3
    LeftParen,
    RightParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Caret,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
};

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text;      // the literal's value for strings, the source text otherwise
    int position = 0;  // 1-based character position in the expression
};

// Splits an expression into tokens. On a malformed literal or a character that
// belongs to no token, answers false with error naming the position.
bool tokenize(const QString &text, std::vector<Token> &tokens, QString &error);

} // namespace dw
