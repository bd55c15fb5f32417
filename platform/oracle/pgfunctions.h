#pragma once

#include <QStringList>

namespace oracle {

// The database's own functions on a PostgreSQL server: uf_get_ews,
// uf_get_yjfj, uf_get_age (db/schema/functions.md) and the pinyin initials
// of a text, installed into the system schema, which no statement names:
// statements reach the first three through the translator alone. Each
// gives what the stand-in's own gives (functions_clinical.cpp, clinical.cpp,
// host/objects/pinyininitials.cpp); a change to one belongs in both.
class PgFunctions {
public:
    // The statements that create them in systemSchema (run again, they
    // replace what is there).
    static QStringList installation(const QString &systemSchema);
};

} // namespace oracle
