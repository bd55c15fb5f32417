#pragma once

#include <QString>
#include <QStringList>

// The embedded SQL forms that are not Oracle SQL themselves. A select run into
// host variables names them in an INTO list ("SELECT a INTO :x FROM t"), and the
// large-object statements start with their own keywords (SELECTBLOB,
// UPDATEBLOB); both are turned into the plain statement the server runs. The
// scan skips quoted texts, quoted names and comments, so an INTO or a colon
// inside them is left alone.
namespace rt::sqltext {

struct SelectInto {
    QString sql;          // the select without its INTO list
    QStringList into;     // the host variables the INTO list names, in order
};

// "SELECT a, b INTO :x, :y FROM t" gives "SELECT a, b FROM t" and {"x", "y"}.
// A select without an INTO list comes back unchanged with no names. Only the
// outermost select's INTO counts; one inside parentheses belongs to a subquery.
SelectInto splitInto(const QString &sql);

// The statement with its first word replaced, when that word is `from` (without
// regard to case): replaceLeadingKeyword("UPDATEBLOB t SET …", "UPDATEBLOB",
// "UPDATE") gives "UPDATE t SET …". Any other statement comes back unchanged.
QString replaceLeadingKeyword(const QString &sql, const QString &from, const QString &to);

// The first word of the statement, upper case ("SELECT", "UPDATE", …), after
// leading blanks and comments.
QString leadingKeyword(const QString &sql);

} // namespace rt::sqltext
