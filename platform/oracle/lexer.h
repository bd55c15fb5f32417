#pragma once

#include "platform/oracle/errors.h"

#include <QList>
#include <QString>

namespace oracle {

struct Token {
    enum class Kind { Identifier, QuotedIdentifier, Number, String, Bind, Symbol, End };
    Kind kind = Kind::End;
    QString text;       // identifiers upper case, strings unquoted, binds without ':'
    qsizetype begin = 0;    // offsets into the statement text
    qsizetype end = 0;

    bool is(Kind k, QLatin1String t) const { return kind == k && text == t; }
    bool isWord(QLatin1String word) const { return kind == Kind::Identifier && text == word; }
    bool isSymbol(QLatin1String s) const { return kind == Kind::Symbol && text == s; }
};

// Splits Oracle SQL into tokens. Comments, optimiser hints among them, are
// dropped: the stand-in has no optimiser to hint.
class Lexer {
public:
    static bool tokenize(const QString &sql, QList<Token> &tokens, Error &error);
};

} // namespace oracle
