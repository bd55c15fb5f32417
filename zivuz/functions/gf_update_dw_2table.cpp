#include "zivuz/functions/gf_update_dw_2table.h"

#include "platform/datawindow/datawindow.h"

#include <QHash>
#include <QStringList>

namespace zivuz {

namespace {

// One table's part of the grid: its updatable columns other than the keys,
// and its keys, each by the column's own name, which Modify resolves.
struct TablePart
{
    QString table;
    QStringList columns;
    QStringList keys;
};

// The column named by a database name, or the name itself when no column has
// it (Modify then changes nothing).
QString columnFor(const QHash<QString, QString> &byDbName, const QString &dbName)
{
    return byDbName.value(dbName, dbName);
}

TablePart partOf(dw::DataWindow &grid, const QString &table, const QString &key1, const QString &key2)
{
    TablePart part{table, {}, {}};
    QHash<QString, QString> byDbName;
    const int count = grid.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("#%1").arg(i);
        const QString dbName = grid.describe(number + QStringLiteral(".dbName")).toUpper();
        const QString name = grid.describe(number + QStringLiteral(".Name"));
        byDbName.insert(dbName, name);
        if (dbName.section(QLatin1Char('.'), 0, 0) == table && dbName != key1 && dbName != key2)
            part.columns << name;
    }
    for (const QString &key : {key1, key2})
        if (!key.isEmpty())
            part.keys << columnFor(byDbName, key);
    return part;
}

// Makes the grid save the `on` table's columns by its keys, and leaves the
// `off` table's alone.
void switchTo(dw::DataWindow &grid, const TablePart &off, const TablePart &on)
{
    for (const QString &column : off.columns)
        grid.modify(column + QStringLiteral(".Update=No"));
    for (const QString &key : off.keys)
        grid.modify(key + QStringLiteral(".Key=No"));
    grid.modify(QStringLiteral("DataWindow.Table.UpdateTable='%1' ").arg(on.table));
    for (const QString &column : on.columns)
        grid.modify(column + QStringLiteral(".Update=Yes"));
    for (const QString &key : on.keys)
        grid.modify(key + QStringLiteral(".Key=Yes"));
}

// The Modify texts that put the grid's update settings back as they are now.
QStringList settingsOf(dw::DataWindow &grid)
{
    QStringList texts{QStringLiteral("DataWindow.Table.UpdateTable='%1' ")
                          .arg(grid.describe(QStringLiteral("DataWindow.Table.UpdateTable")))};
    const int count = grid.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("#%1").arg(i);
        const QString name = grid.describe(number + QStringLiteral(".Name"));
        texts << name + QStringLiteral(".Update=") + grid.describe(number + QStringLiteral(".Update"))
              << name + QStringLiteral(".Key=") + grid.describe(number + QStringLiteral(".Key"));
    }
    return texts;
}

} // namespace

bool gf_update_dw_2table(dw::DataWindow &adw_dw, const QString &as_table1, const QString &as_table1_key1,
                         const QString &as_table1_key2, const QString &as_table2, const QString &as_table2_key1,
                         const QString &as_table2_key2)
{
    const TablePart first = partOf(adw_dw, as_table1.toUpper(), as_table1_key1.toUpper(), as_table1_key2.toUpper());
    const TablePart second = partOf(adw_dw, as_table2.toUpper(), as_table2_key1.toUpper(), as_table2_key2.toUpper());
    // The rows keep their new and modified marks for the second save.
    if (adw_dw.update(true, false) != 1)
        return false;
    const QStringList settings = settingsOf(adw_dw);
    switchTo(adw_dw, first, second);
    const bool saved = adw_dw.update() == 1;
    // Put back on every path: after a failed second save a retry must send
    // both tables' changes again, starting with the first table's.
    for (const QString &text : settings)
        adw_dw.modify(text);
    return saved;
}

} // namespace zivuz
