/*
 * Reads one parameter from xtcsb by xtxh, category and name, and stores it in the output that fits
 * the requested column, leaving the other two untouched. Answers 1 when a row was read, 100 when
 * none was found, and -1 for an unknown column or a failed select.
 */
#include "platform/host/functions/gf_getxtcs.h"

#include "platform/host/globals.h"
#include "platform/runtime/sql/sql.h"

namespace host {

namespace {

enum class Column { Text, Number, DateTime, Unknown };

Column columnOf(const QString &name)
{
    // Surrounding blanks and case do not matter: " csz2 " gives Number.
    const QString upper = name.trimmed().toUpper();
    if (upper == QLatin1String("CSZ1"))
        return Column::Text;
    if (upper == QLatin1String("CSZ2"))
        return Column::Number;
    if (upper == QLatin1String("CSZ3"))
        return Column::DateTime;
    return Column::Unknown;
}

// The statement comes from this table only, never from the caller's text.
QString selectFor(Column column)
{
    // The order must match Column, whose value is the index. Unknown has no entry, so callers must
    // turn it away first.
    static const char *const columns[] = {"csz1", "csz2", "csz3"};
    return QStringLiteral("SELECT %1 FROM xtcsb WHERE xtxh = :xtxh AND csfl = :csfl AND csmc = :csmc")
        .arg(QLatin1String(columns[int(column)]));
}

} // namespace

int gf_getxtcs(qint32 xtxh, const QString &category, const QString &name, const QString &column,
               QString &text, double &number, QDateTime &dateTime)
{
    return gf_getxtcs(sqlca, xtxh, category, name, column, text, number, dateTime);
}

int gf_getxtcs(rt::Transaction &trans, qint32 xtxh, const QString &category, const QString &name,
               const QString &column, QString &text, double &number, QDateTime &dateTime)
{
    const Column which = columnOf(column);
    if (which == Column::Unknown)
        return -1;
    rt::Value value;
    const int code = trans.selectInto(selectFor(which), {&value}, {xtxh, category, name});
    if (code != 0)
        return code == 100 ? 100 : -1;
    // A null still counts as read and answers 1, with an empty text, 0 or an invalid QDateTime.
    switch (which) {
    case Column::Text:
        text = value.isNull() ? QStringLiteral("") : value.toString();
        break;
    case Column::Number:
        number = value.isNull() ? 0 : value.toDouble();
        break;
    default:
        dateTime = value.isNull() ? QDateTime() : value.toDateTime();
        break;
    }
    return 1;
}

} // namespace host
