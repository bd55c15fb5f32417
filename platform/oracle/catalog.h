#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/clock.h"
#include "platform/oracle/errors.h"
#include "platform/oracle/translator.h"

#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;

namespace oracle {

class SequenceStore;

// The data dictionary of a server file, and what Oracle keeps outside the
// user's tables: sequences, comments, optimiser statistics, and the views
// dual, user_tables, user_tab_comments and user_col_comments.
class Catalog : public SchemaInfo {
public:
    // serverPath: the server file; sequences are kept beside it (see
    // SequenceStore) so that they are never held up by a pending write.
    Catalog(sqlite3 *db, const QString &serverPath);
    ~Catalog() override;

    // Creates the dictionary tables of a new server file.
    static bool createDictionary(sqlite3 *db, Error &error);
    // Per connection: the catalog views and the catalog's SQL functions
    // (ora_nextval, ora_currval, ora_check_width).
    bool attach(Error &error);

    bool column(const QString &table, const QString &column, ColumnKind &kind) const override;
    void schemaChanged() { m_columns.clear(); }

    bool createSequence(const QString &name, qint64 start, qint64 increment, Error &error);
    bool dropSequence(const QString &name, Error &error);
    bool comment(const QString &table, const QString &column, const QString &text, Error &error);
    // ANALYZE TABLE … COMPUTE STATISTICS: row count, blocks and row length, at now.
    bool analyze(const QString &table, const QDateTime &now, Error &error);
    bool dropTable(const QString &table, Error &error);

    static ColumnKind kindOfDeclaredType(const QString &declared);

private:
    bool tableExists(const QString &table) const;

    sqlite3 *m_db;
    std::unique_ptr<SequenceStore> m_sequences;
    mutable QHash<QString, QHash<QString, ColumnKind>> m_columns;   // by upper-case table
};

} // namespace oracle
