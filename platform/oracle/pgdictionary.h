#pragma once

#include <QString>
#include <QStringList>

namespace oracle {

// The dictionary views the system's statements read (USER_TABLES,
// USER_TAB_COMMENTS, USER_COL_COMMENTS), in a department's schema on a
// PostgreSQL server, over the server's own catalog, with the columns and
// rows the stand-in's give. Comments are the server's own; the statistics
// of ANALYZE … COMPUTE STATISTICS are counted exactly, as Oracle's, and kept
// in a table of the system schema that only the owner writes.
class PgDictionary {
public:
    // The steps of the initialising transaction that make the views.
    static QStringList installSteps(const QString &schema, const QString &systemSchema);

    // COMMENT ON TABLE table / COLUMN table.column IS text ('' removes it,
    // as Oracle keeps '' as NULL).
    static QStringList commentSteps(const QString &schema, const QString &table, const QString &column,
                                    const QString &text);
    // ANALYZE TABLE table COMPUTE STATISTICS, at the server's clock.
    static QStringList analyzeSteps(const QString &schema, const QString &systemSchema, const QString &table);
};

} // namespace oracle
