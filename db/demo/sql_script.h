#pragma once

#include <QString>
#include <QStringList>

namespace demo {

// The statements of a SQL script file: each ends with a semicolon outside quoted
// text; "--" comments run to the end of the line. Blank statements are dropped.
// Each statement comes back without its semicolon and without comments, and
// with the line of the script it starts on, for error messages.
struct ScriptStatement {
    QString text;
    int line = 0;
};

QList<ScriptStatement> splitSqlScript(const QString &script);

} // namespace demo
