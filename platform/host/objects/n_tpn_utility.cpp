#include "platform/host/objects/n_tpn_utility.h"

#include "platform/datawindow/datawindow.h"
#include "platform/runtime/format.h"

namespace host {

namespace {

// A column property for one row: its expression evaluated there when it has
// one, else its constant (or the fallback when it is not set).
QString propertyAt(const dw::DataWindow &grid, const dw::Column &column, const QString &path, long row,
                   const QString &fallback)
{
    const dw::Property *property = column.props.find(path);
    if (!property)
        return fallback;
    if (!property->hasExpression())
        return property->value;
    const rt::Value value = grid.evaluate(property->expression, row);
    return value.isNull() ? property->value : value.toString();
}

// A text through a text edit mask: "#" a digit, "a" a letter or digit, "X"
// any character, "!" in capitals, "^" in small letters; every other character
// of the mask stands as it is among the value's, up to the value's end.
QString maskText(const QString &value, const QString &mask)
{
    static const QString placeholders = QStringLiteral("#aX!^");
    QString out;
    qsizetype next = 0;
    for (const QChar m : mask) {
        if (next >= value.size())
            break;
        if (!placeholders.contains(m)) {
            out += m;
            continue;
        }
        const QChar c = value[next++];
        out += m == u'!' ? c.toUpper() : m == u'^' ? c.toLower() : c;
    }
    return out;
}

bool isYes(const QString &text)
{
    return text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

} // namespace

QString n_tpn_utility::of_getcolumntype(const dw::DataWindow &grid, const QString &column) const
{
    return grid.describe(column + QStringLiteral(".ColType"));
}

QString n_tpn_utility::of_getcolumneditstatus(const dw::DataWindow &grid, long row, const QString &column) const
{
    const dw::Column *c = grid.definition().column(column);
    if (!c || row < 1 || row > grid.rowCount())
        return QStringLiteral("invalid");
    if (propertyAt(grid, *c, QStringLiteral("tabsequence"), row, QStringLiteral("0")).toInt() <= 0)
        return QStringLiteral("notaborder");
    if (isYes(propertyAt(grid, *c, QStringLiteral("edit.displayonly"), row, QStringLiteral("no"))))
        return QStringLiteral("displayonly");
    if (propertyAt(grid, *c, QStringLiteral("protect"), row, QStringLiteral("0")).toInt() != 0)
        return QStringLiteral("protected");
    if (propertyAt(grid, *c, QStringLiteral("visible"), row, QStringLiteral("1")).toInt() == 0)
        return QStringLiteral("invisible");
    return QStringLiteral("editable");
}

rt::Value n_tpn_utility::of_getitemany(const dw::DataWindow &grid, long row, const QString &column) const
{
    const dw::Column *c = grid.definition().column(column);
    if (!c || row < 1 || row > grid.rowCount())
        return rt::Value::null(rt::Type::String);
    const rt::Value value = grid.getItem(row, column);
    if (value.isNull())
        return rt::Value::null(rt::Type::String);
    const bool masked = c->props.value(QStringLiteral("edit.style")).compare(QLatin1String("editmask"),
                                                                             Qt::CaseInsensitive) == 0;
    const QString mask = c->props.value(QStringLiteral("edit.mask"));
    if (!masked || mask.isEmpty())
        return rt::Value(value.toString());
    if (value.type() == rt::Type::String)
        return rt::Value(maskText(value.toString(), mask));
    return rt::Value(rt::formatValue(value, mask));
}

} // namespace host
