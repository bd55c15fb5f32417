#pragma once

#include <QList>
#include <QString>

namespace oracle {

// The statements of a SQL script, as orasql runs a script file and the demo
// database and the tests run the schema and seed scripts. A statement ends
// with a semicolon outside quoted text ('…', with '' for a quote inside, and
// "…" identifiers) and outside comments, or with a line that holds only "/".
// "--" comments run to the end of the line, /* … */ comments to their end.
// Each statement comes back without its end and without comments, trimmed,
// with the line of the script it starts on, for error messages; blank
// statements are dropped.
struct ScriptStatement {
    QString text;
    int line = 0;
};

QList<ScriptStatement> splitSqlScript(const QString &script);

} // namespace oracle
