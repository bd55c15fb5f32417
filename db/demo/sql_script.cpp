/*
 * Cuts a script into statements in one pass over its characters. Quoted text is copied before
 * comments and semicolons are looked for, so neither takes effect inside quotes.
 */
#include "db/demo/sql_script.h"

namespace demo {

QList<ScriptStatement> splitSqlScript(const QString &script)
{
    QList<ScriptStatement> statements;
    QString current;
    int line = 1;
    int startLine = 1;
    bool inQuote = false;

    auto finish = [&] {
        const QString text = current.trimmed();
        if (!text.isEmpty())
            statements.append({text, startLine});
        current.clear();
    };

    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // While nothing but blanks is gathered, the start moves along with the current line; the
        // first visible character fixes it.
        if (current.trimmed().isEmpty())
            startLine = line;
        if (c == QLatin1Char('\n'))
            ++line;
        if (inQuote) {
            current += c;
            // A doubled quote inside quoted text stands for one quote.
            if (c == QLatin1Char('\'')) {
                if (i + 1 < script.size() && script.at(i + 1) == QLatin1Char('\''))
                    current += script.at(++i);
                else
                    inQuote = false;
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            // Stops short of the line break, so that the main loop still counts the line and keeps
            // the break as space between words.
            while (i + 1 < script.size() && script.at(i + 1) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char(';')) {
            finish();
            continue;
        }
        if (c == QLatin1Char('\''))
            inQuote = true;
        current += c;
    }
    // Text after the last semicolon still becomes a statement.
    finish();
    return statements;
}

} // namespace demo
