#include "platform/oracle/authorizer.h"

#include <sqlite3.h>

#include <cstring>
#include <strings.h>

namespace oracle {

namespace {

bool startsWith(const char *name, const char *prefix)
{
    return name && strncasecmp(name, prefix, strlen(prefix)) == 0;
}

bool equals(const char *name, const char *other)
{
    return name && strcasecmp(name, other) == 0;
}

// The schema tables SQLite reads and writes itself while it runs DDL, and the
// table function (a pragma) with which it checks a column added with a constraint.
bool isSchemaBookkeeping(const char *table)
{
    return equals(table, "sqlite_master") || equals(table, "sqlite_temp_master")
           || equals(table, "pragma_quick_check");
}

// The SQLite built-ins the translator writes into its statements (the
// functions of Oracle's own names are registered by the stand-in instead).
constexpr const char *kEmittedBuiltins[] = {
    "avg", "coalesce", "count", "lag", "lead", "like", "max", "min", "nullif", "printf", "row_number", "substring",
    "sum", "typeof",
};

// What SQLite calls itself while it runs DDL besides those: checking the rows
// against a column added with a constraint.
constexpr const char *kDefinitionBuiltins[] = {"glob"};

bool listed(const char *name, const auto &list)
{
    for (const char *entry : list) {
        if (equals(name, entry))
            return true;
    }
    return false;
}

QByteArray quotedUpper(const char *name)
{
    return '"' + QByteArray(name ? name : "").toUpper() + '"';
}

} // namespace

Authorizer::Authorizer(sqlite3 *db, QByteArrayList catalogViews) : m_db(db), m_catalogViews(std::move(catalogViews))
{
    sqlite3_set_authorizer(m_db, &Authorizer::callback, this);
}

Authorizer::~Authorizer()
{
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

namespace {

// The functions of db that are not SQLite's core ones: those an application
// registered, and those of SQLite's compiled-in extensions (FTS, R*Tree …).
bool registeredFunctions(sqlite3 *db, QSet<QByteArray> &names)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT DISTINCT lower(name) FROM pragma_function_list WHERE builtin = 0", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            names.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

bool Authorizer::learnFunctions(Error &error)
{
    const Scope internal(*this, Mode::Internal);
    // What a connection of nobody's has comes from SQLite's extensions, not
    // from the stand-in.
    sqlite3 *fresh = nullptr;
    QSet<QByteArray> extensions;
    QSet<QByteArray> registered;
    const bool ok = sqlite3_open(":memory:", &fresh) == SQLITE_OK && registeredFunctions(fresh, extensions)
                    && registeredFunctions(m_db, registered);
    sqlite3_close(fresh);
    m_functions = registered.subtract(extensions);
    if (!ok || m_functions.isEmpty()) {
        error = oraError(600, QStringLiteral("cannot list the session's functions: %1")
                                  .arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
        return false;
    }
    return true;
}

Authorizer::Scope::Scope(Authorizer &authorizer, Mode mode, const QSet<QByteArray> *readable)
    : m_authorizer(authorizer), m_previous(authorizer.m_mode), m_previousReadable(authorizer.m_readable),
      m_previousRefusal(authorizer.m_refusal)
{
    m_authorizer.m_mode = mode;
    m_authorizer.m_readable = readable;
    m_authorizer.m_refusal = {};
}

Authorizer::Scope::~Scope()
{
    m_authorizer.m_mode = m_previous;
    m_authorizer.m_readable = m_previousReadable;
    m_authorizer.m_refusal = m_previousRefusal;
}

bool Authorizer::isInternalTable(const char *name)
{
    return startsWith(name, "ora_") || startsWith(name, "sqlite_") || startsWith(name, "pragma_")
           || equals(name, "dbstat");
}

int Authorizer::callback(void *self, int action, const char *a, const char *b, const char *database,
                         const char *inner)
{
    return static_cast<Authorizer *>(self)->check(action, a, b, database, inner);
}

int Authorizer::check(int action, const char *a, const char *b, const char *database, const char *inner)
{
    if (m_mode == Mode::Internal)
        return SQLITE_OK;
    const bool readOnly = m_mode == Mode::ReadOnly || m_mode == Mode::ReadTables;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        if (!mayRead(a, database, inner))
            return refuse(oraError(942));
        // Named so that the user learns which table the statement may not read.
        if (m_mode == Mode::ReadTables && !mayReadHere(a, database))
            return refuse(oraError(1031, QString::fromUtf8(quotedUpper(a))));
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        // NEXTVAL takes a number for good: a query that may only read takes none.
        if (readOnly && equals(b, "ora_nextval"))
            return refuse(oraError(1456));
        return mayCall(b) ? SQLITE_OK : refuse(oraError(904, QString::fromUtf8(quotedUpper(b))));
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (readOnly)
            return refuse(oraError(1456));
        return mayWrite(a) ? SQLITE_OK : refuse(oraError(942));
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_REINDEX:
        if (readOnly)
            return refuse(oraError(1456));
        if (m_mode != Mode::Definition)
            return refuse(oraError(1031));
        return mayDefine(action, a, b) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_ALTER_TABLE:   // a: the database, b: the table
        if (readOnly)
            return refuse(oraError(1456));
        if (m_mode != Mode::Definition)
            return refuse(oraError(1031));
        return mayDefine(action, b, nullptr) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        // SQLite checks the rows against a column added with a constraint.
        if (m_mode == Mode::Definition && equals(a, "quick_check"))
            return SQLITE_OK;
        return refuse(oraError(1031));
    default:
        // Other pragmas, ATTACH, DETACH, transactions and savepoints (the session's
        // own), ANALYZE, temporary objects, virtual tables.
        return refuse(oraError(1031));
    }
}

int Authorizer::refuse(const Error &error)
{
    if (m_refusal.ok())
        m_refusal = error;
    return SQLITE_DENY;
}

bool Authorizer::mayRead(const char *table, const char *database, const char *inner) const
{
    if (!isInternalTable(table))
        return true;
    if (m_mode == Mode::Definition && isSchemaBookkeeping(table))
        return true;
    // The catalog's views read the dictionary for the account, as Oracle's
    // USER_ views do.
    return equals(database, "main") && inner && m_catalogViews.contains(QByteArray(inner).toLower());
}

bool Authorizer::mayReadHere(const char *table, const char *database) const
{
    // A table read for no column (SELECT COUNT(*) FROM t) comes without its database.
    return m_readable && table && (!database || equals(database, "main"))
           && m_readable->contains(QByteArray(table).toLower());
}

bool Authorizer::mayWrite(const char *table) const
{
    return !isInternalTable(table) || (m_mode == Mode::Definition && isSchemaBookkeeping(table));
}

bool Authorizer::mayCall(const char *function) const
{
    if (!function)
        return false;
    if (m_functions.contains(QByteArray(function).toLower()) || listed(function, kEmittedBuiltins))
        return true;
    return m_mode == Mode::Definition && listed(function, kDefinitionBuiltins);
}

bool Authorizer::mayDefine(int action, const char *object, const char *table)
{
    // object is a table or view for these; for an index or trigger its table
    // tells (SQLite names the indexes of keys sqlite_autoindex_… itself).
    const bool objectIsTable = action == SQLITE_CREATE_TABLE || action == SQLITE_CREATE_VIEW
                               || action == SQLITE_DROP_TABLE || action == SQLITE_DROP_VIEW
                               || action == SQLITE_ALTER_TABLE;
    const bool creates = action == SQLITE_CREATE_TABLE || action == SQLITE_CREATE_VIEW;
    if (isInternalTable(table) || (objectIsTable && !creates && isInternalTable(object))) {
        refuse(oraError(942));
        return false;
    }
    // The dictionary's names and the catalog's views stay theirs.
    if (creates && (isInternalTable(object) || (object && m_catalogViews.contains(QByteArray(object).toLower())))) {
        refuse(oraError(955));
        return false;
    }
    return true;
}

} // namespace oracle
