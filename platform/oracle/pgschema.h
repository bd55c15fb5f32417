#pragma once

#include "platform/oracle/pgconnection.h"
#include "platform/oracle/translator.h"

#include <QHash>

namespace oracle {

// The declared kinds of the columns of the department's schema on a
// PostgreSQL server, read from its catalog, for the translator.
class PgSchema : public SchemaInfo {
public:
    explicit PgSchema(QString schema) : m_schema(std::move(schema)) {}

    const QString &name() const { return m_schema; }
    bool column(const QString &table, const QString &column, ColumnKind &kind) const override;
    // Reads the schema's tables and views again (after DDL).
    bool load(PgConnection &conn, const QString &owner, Error &error);

private:
    QString m_schema;
    QHash<QString, QHash<QString, ColumnKind>> m_tables;   // by upper-case names
};

} // namespace oracle
