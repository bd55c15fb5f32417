#pragma once

#include "platform/oracle/errors.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QSet>

struct sqlite3;

namespace oracle {

// What the statements of one connection may touch, checked by SQLite itself
// while it compiles each statement (its authorizer), so that no spelling of a
// statement gets past it. An account's statements reach its own tables and
// views and the functions the stand-in defines; the stand-in's dictionary
// (ora_*), SQLite's own tables (sqlite_*), its table functions (pragma_*,
// dbstat) and its other built-in functions stay out of reach. Only the
// stand-in's own code runs in Internal mode.
class Authorizer {
public:
    enum class Mode {
        Internal,       // the stand-in's own statements: everything
        Statement,      // an account's query or data change
        ReadOnly,       // the same, and it may only read
        ReadTables,     // it may only read, and only the tables given to its scope
        Definition,     // an account's DDL as the translator wrote it
    };

    // Installs itself on db, in Statement mode. catalogViews: the views
    // through which accounts read the dictionary (user_tables …).
    Authorizer(sqlite3 *db, QByteArrayList catalogViews);
    ~Authorizer();
    Authorizer(const Authorizer &) = delete;
    Authorizer &operator=(const Authorizer &) = delete;

    // Learns the functions the stand-in registered on the connection, which
    // statements may call besides the SQLite built-ins the translator writes.
    // Call once they are all registered.
    bool learnFunctions(Error &error);

    // A mode for as long as the scope lives, the previous one after.
    // readable: the tables (lower case) a ReadTables statement may read; it
    // must outlive the scope.
    class Scope {
    public:
        Scope(Authorizer &authorizer, Mode mode, const QSet<QByteArray> *readable = nullptr);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Authorizer &m_authorizer;
        Mode m_previous;
        const QSet<QByteArray> *m_previousReadable;
        Error m_previousRefusal;
    };

    // The Oracle error of the first refusal within the innermost scope (SQLite
    // then fails the statement); no error when nothing was refused. Read it
    // before the scope ends.
    const Error &refusal() const { return m_refusal; }

    // Tables and table functions of the stand-in and of SQLite, case aside.
    static bool isInternalTable(const char *name);

private:
    static int callback(void *self, int action, const char *a, const char *b, const char *database,
                        const char *inner);
    int check(int action, const char *a, const char *b, const char *database, const char *inner);
    int refuse(const Error &error);
    bool mayRead(const char *table, const char *database, const char *inner) const;
    // A ReadTables statement: whether the table is one of its scope's.
    bool mayReadHere(const char *table, const char *database) const;
    bool mayWrite(const char *table) const;
    bool mayCall(const char *function) const;
    bool mayDefine(int action, const char *object, const char *table);

    sqlite3 *m_db;
    QByteArrayList m_catalogViews;
    QSet<QByteArray> m_functions;   // lower case
    Mode m_mode = Mode::Statement;
    const QSet<QByteArray> *m_readable = nullptr;   // of a ReadTables scope
    Error m_refusal;
};

} // namespace oracle
