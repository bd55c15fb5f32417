/*
 * Copies the text between two quotes one character at a time, so O'Brien becomes 'O''Brien' with
 * its inner quote doubled.
 */
#include "zivuz/conditions/sqlliteral.h"

namespace zivuz {

QString sqlLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('\'');
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\''))
            literal += QLatin1Char('\'');
        literal += ch;
    }
    literal += QLatin1Char('\'');
    return literal;
}

} // namespace zivuz
