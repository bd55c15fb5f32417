#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/authorizer.h"
#include "platform/oracle/clock.h"
#include "platform/oracle/errors.h"
#include "platform/oracle/translator.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;

namespace oracle {

class SequenceStore;

// The data dictionary of a server file, and what Oracle keeps outside the
// user's tables: sequences, comments, optimiser statistics, and the views
// dual, user_tables, user_tab_comments and user_col_comments.
class Catalog : public SchemaInfo {
public:
    // serverPath: the server file; sequences are kept beside it (see
    // SequenceStore) so that they are never held up by a pending write. The
    // catalog's own statements run past the connection's authorizer.
    Catalog(sqlite3 *db, const QString &serverPath, Authorizer &authorizer);
    ~Catalog() override;

    // Creates the dictionary tables of a new server file.
    static bool createDictionary(sqlite3 *db, Error &error);
    // Per connection: the catalog views and the catalog's SQL functions
    // (ora_nextval, ora_currval, ora_check_width).
    bool attach(Error &error);

    bool column(const QString &table, const QString &column, ColumnKind &kind) const override;
    void schemaChanged() { m_columns.clear(); }

    // NEXTVAL stops with ORA-08004 past maxValue (ascending) or minValue
    // (descending), and where the next number would pass what a NUMBER
    // column of whole numbers holds here (a 64-bit integer).
    bool createSequence(const QString &name, qint64 start, qint64 increment, std::optional<qint64> minValue,
                        std::optional<qint64> maxValue, Error &error);
    bool dropSequence(const QString &name, Error &error);
    bool comment(const QString &table, const QString &column, const QString &text, Error &error);
    // ANALYZE TABLE … COMPUTE STATISTICS: row count, blocks and row length, at now.
    bool analyze(const QString &table, const QDateTime &now, Error &error);
    bool dropTable(const QString &table, Error &error);

    static ColumnKind kindOfDeclaredType(const QString &declared);
    // The views through which an account reads the dictionary.
    static QByteArrayList viewNames();

private:
    bool tableExists(const QString &table) const;

    sqlite3 *m_db;
    Authorizer &m_authorizer;
    std::unique_ptr<SequenceStore> m_sequences;
    mutable QHash<QString, QHash<QString, ColumnKind>> m_columns;   // by upper-case table
};

} // namespace oracle
