/*
 * Derives a select over the registrations table from a data window's definition, so that the
 * column list follows the grid. registrationColumns() filters the grid's columns, and
 * registrationsSelect() joins what is left into SQL, with the grid's names as aliases.
 */
#include "bench/registrations.h"

#include "platform/datawindow/loader.h"

#include <QStringList>

namespace bench {

std::vector<RegistrationColumn> registrationColumns()
{
    QString error;
    const auto grid = dw::loadDefinition(QStringLiteral("d_jzyjbrdjcx"), error);
    if (!grid)
        qFatal("bench: %s", qPrintable(error));
    std::vector<RegistrationColumn> columns;
    const QString table = QStringLiteral("jz_jzyjbrdjb.");
    for (const dw::Column &c : grid->columns) {
        const QString column = c.dbName.mid(table.size());
        // A name no longer than the prefix leaves an empty rest and is dropped; JZ_JZYJBRDJB.RYSJ
        // passes and becomes jz_jzyjbrdjb.rysj.
        if (c.dbName.startsWith(table, Qt::CaseInsensitive) && !column.isEmpty() && !column.contains(u'('))
            columns.push_back({c.name, table + column.toLower(), c.type.text()});
    }
    return columns;
}

QString registrationsSelect()
{
    QStringList list;
    for (const RegistrationColumn &c : registrationColumns())
        list << c.dbName + QLatin1Char(' ') + c.name;
    return QStringLiteral("SELECT %1 FROM jz_jzyjbrdjb WHERE rysj >= :RQ1").arg(list.join(QStringLiteral(", ")));
}

} // namespace bench
