/*
 * Builds, as text, the PostgreSQL statements that install a department's Oracle dictionary views,
 * set or remove a comment, and compute a table's statistics. Nothing is executed here: callers get
 * lists of statements to run in the order given. The installation creates the ORA$STATISTICS table
 * of the system schema, the analysis fills it, and USER_TABLES reads it.
 */
#include "platform/oracle/pgdictionary.h"

#include "platform/oracle/translator.h"

namespace oracle {

namespace {

// Quotes the two parts one by one, so that a dot inside a name is not taken for the separator.
QString object(const QString &schema, const QString &name)
{
    return sqlIdentifier(schema) + QLatin1Char('.') + sqlIdentifier(name);
}

// The schema's relations as the views list them: the dictionary's own views
// are no department's tables.
QString relations(const QString &schema, const QString &kinds)
{
    // kinds goes in as it stands, so it must already be a list of quoted relkind letters. With 'v'
    // among them the installed views would list themselves, hence the excluded names.
    return QStringLiteral("FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = %1 AND c.relkind IN (%2) "
                          "AND c.relname NOT IN ('DUAL', 'USER_TABLES', 'USER_TAB_COMMENTS', 'USER_COL_COMMENTS')")
        .arg(sqlLiteral(schema), kinds);
}

} // namespace

// USER_TABLES joins the statistics table, so that table must exist first. The steps can run again:
// the table keeps its rows, and PostgreSQL replaces a view only while its existing columns keep
// their names, types and order. The left join keeps a table never analysed in the list, with NULL
// figures.
QStringList PgDictionary::installSteps(const QString &schema, const QString &systemSchema)
{
    const QString statistics = object(systemSchema, QStringLiteral("ORA$STATISTICS"));
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name text PRIMARY KEY, num_rows numeric, "
                       "blocks numeric, avg_row_len numeric, last_analyzed timestamp(0))")
            .arg(statistics),
        QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT CAST(c.relname AS text) AS \"TABLE_NAME\", "
                       "CAST('USERS' AS text) AS \"TABLESPACE_NAME\", s.num_rows AS \"NUM_ROWS\", "
                       "s.blocks AS \"BLOCKS\", s.avg_row_len AS \"AVG_ROW_LEN\", "
                       "s.last_analyzed AS \"LAST_ANALYZED\" "
                       "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                       "LEFT JOIN %2 s ON s.table_name = c.relname "
                       "WHERE n.nspname = %3 AND c.relkind IN ('r', 'p')")
            .arg(object(schema, QStringLiteral("USER_TABLES")), statistics, sqlLiteral(schema)),
        QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT CAST(c.relname AS text) AS \"TABLE_NAME\", "
                       "CAST(CASE WHEN c.relkind = 'v' THEN 'VIEW' ELSE 'TABLE' END AS text) AS \"TABLE_TYPE\", "
                       "CAST(pg_catalog.obj_description(c.oid, 'pg_class') AS text) AS \"COMMENTS\" %2")
            .arg(object(schema, QStringLiteral("USER_TAB_COMMENTS")), relations(schema, QStringLiteral("'r', 'p', 'v'"))),
        // as the stand-in's: the columns that have a comment
        QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT CAST(c.relname AS text) AS \"TABLE_NAME\", "
                       "CAST(a.attname AS text) AS \"COLUMN_NAME\", CAST(d.description AS text) AS \"COMMENTS\" "
                       "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                       "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                       "JOIN pg_catalog.pg_description d ON d.objoid = c.oid "
                       "AND d.classoid = CAST('pg_catalog.pg_class' AS regclass) AND d.objsubid = a.attnum "
                       "WHERE n.nspname = %2 AND c.relkind IN ('r', 'p', 'v')")
            .arg(object(schema, QStringLiteral("USER_COL_COMMENTS")), sqlLiteral(schema)),
    };
}

QStringList PgDictionary::commentSteps(const QString &schema, const QString &table, const QString &column,
                                       const QString &text)
{
    const QString target = column.isEmpty()
                               ? QStringLiteral("TABLE ") + object(schema, table)
                               : QStringLiteral("COLUMN ") + object(schema, table) + QLatin1Char('.') + sqlIdentifier(column);
    // COMMENT takes no bound parameters, so the text goes in as a literal. The two-argument arg()
    // fills both places at once, which leaves a %1 within the text alone.
    return {QStringLiteral("COMMENT ON %1 IS %2").arg(target, text.isEmpty() ? QStringLiteral("NULL") : sqlLiteral(text))};
}

// A later run overwrites the table's row instead of adding one. Both divisions are of whole
// numbers: 16384 bytes and 100 rows give (16384 + 8191) / 8192 = 2 blocks and 16384 / 100 = 163
// bytes a row. An empty table gets length 0, which avoids a division by zero.
QStringList PgDictionary::analyzeSteps(const QString &schema, const QString &systemSchema, const QString &table)
{
    // Serves in two forms: as a literal cast to regclass, which parses the quoting again, and bare
    // in FROM and ANALYZE.
    const QString name = object(schema, table);
    // Rows counted, and the table's pages of 8 KB, which Oracle's blocks are.
    return {
        QStringLiteral("INSERT INTO %1 AS s (table_name, num_rows, blocks, avg_row_len, last_analyzed) "
                       "SELECT %2, x.n, (x.b + 8191) / 8192, CASE WHEN x.n > 0 THEN x.b / x.n ELSE 0 END, %3.ora_sysdate() "
                       "FROM (SELECT count(*) AS n, pg_catalog.pg_relation_size(CAST(%4 AS regclass)) AS b FROM %5) x "
                       "ON CONFLICT (table_name) DO UPDATE SET num_rows = EXCLUDED.num_rows, blocks = EXCLUDED.blocks, "
                       "avg_row_len = EXCLUDED.avg_row_len, last_analyzed = EXCLUDED.last_analyzed")
            .arg(object(systemSchema, QStringLiteral("ORA$STATISTICS")), sqlLiteral(table), sqlIdentifier(systemSchema),
                 sqlLiteral(name), name),
        // the server's planner reads its own statistics
        QStringLiteral("ANALYZE ") + name,
    };
}

} // namespace oracle
