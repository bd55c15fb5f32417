/*
 * Cuts a SQL script into statements in one pass over its characters, with one character of
 * lookahead. Each character is either copied through add, which notes the start line at the first
 * non-blank one, or skipped as comment, or taken as an end that calls finish. An open quote is
 * tested first, so ends and comment marks inside it are plain text.
 */
#include "platform/oracle/sqlscript.h"

namespace oracle {

namespace {

// Whether the line around position i holds nothing but the "/" at i.
bool onlySlashOnLine(const QString &script, qsizetype i)
{
    const qsizetype start = script.lastIndexOf(QLatin1Char('\n'), i - 1) + 1;
    qsizetype end = script.indexOf(QLatin1Char('\n'), i);
    if (end < 0)
        end = script.size();
    return QStringView(script).mid(start, end - start).trimmed() == QLatin1String("/");
}

} // namespace

QList<ScriptStatement> splitSqlScript(const QString &script)
{
    QList<ScriptStatement> statements;
    QString current;
    bool blank = true;   // current holds nothing but white space
    int line = 1;
    int startLine = 1;
    QChar quote;

    auto finish = [&] {
        if (!blank)
            statements.append({current.trimmed(), startLine});
        current.clear();
        blank = true;
    };
    auto add = [&](QChar c) {
        if (blank && !c.isSpace()) {
            blank = false;
            startLine = line;
        }
        current += c;
    };

    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (!quote.isNull()) {
            // A doubled quote closes the text and opens it again: the same text.
            add(c);
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // Stops before the newline, so the next round copies and counts it, and the words on
            // either side stay apart.
            while (i + 1 < n && script.at(i + 1) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype last = end < 0 ? n - 1 : end + 1;
            line += int(QStringView(script).mid(i, last - i).count(QLatin1Char('\n')));
            i = last;
            // The comment parts what it stood between.
            if (!blank)
                current += QLatin1Char(' ');
            continue;
        } else if (c == QLatin1Char(';')) {
            finish();
        } else if (c == QLatin1Char('/') && onlySlashOnLine(script, i)) {
            finish();
        } else {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                quote = c;
            add(c);
        }
        if (c == QLatin1Char('\n'))
            ++line;
    }
    // The last statement may lack an end; after a final ";" the text is blank and nothing is
    // added.
    finish();
    return statements;
}

} // namespace oracle
