/*
 * Keeps a map from table and column to a column kind, filled by one catalog query and looked up
 * without asking the server. load() must run before column() finds anything, and again after the
 * tables change.
 */
#include "platform/oracle/pgschema.h"

namespace oracle {

bool PgSchema::column(const QString &table, const QString &column, ColumnKind &kind) const
{
    const auto t = m_tables.constFind(table.toUpper());
    if (t == m_tables.constEnd())
        return false;
    const auto c = t->constFind(column.toUpper());
    if (c == t->constEnd())
        return false;
    kind = *c;
    return true;
}

bool PgSchema::load(PgConnection &conn, const QString &owner, Error &error)
{
    // format_type with NULL leaves out length and scale, so numeric(10,2) reads as plain numeric
    // and the comparisons below can be exact.
    const PgResult r = conn.exec(QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, NULL) "
                                                "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                "JOIN pg_attribute a ON a.attrelid = c.oid "
                                                "WHERE n.nspname = $1 AND a.attnum > 0 AND NOT a.attisdropped"),
                                 {backend::Datum(m_schema)}, owner, error);
    if (!r)
        return false;
    // Emptied only after the query succeeded: a failed load keeps the kinds read before.
    m_tables.clear();
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const QString type = QString::fromUtf8(PQgetvalue(r.get(), i, 2));
        ColumnKind kind = ColumnKind::Text;
        // A prefix test, because the name goes on, as in timestamp without time zone.
        if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date"))
            kind = ColumnKind::Date;
        else if (type == QLatin1String("numeric") || type == QLatin1String("bigint") || type == QLatin1String("integer")
                 || type == QLatin1String("double precision"))
            kind = ColumnKind::Number;
        else if (type == QLatin1String("bytea"))
            kind = ColumnKind::Blob;
        m_tables[QString::fromUtf8(PQgetvalue(r.get(), i, 0)).toUpper()]
                [QString::fromUtf8(PQgetvalue(r.get(), i, 1)).toUpper()] = kind;
    }
    return true;
}

} // namespace oracle
