/*
 * Turns a dotted path into the kind and index of the thing it names plus the property left over.
 * resolvePropertyPath() tries the data window and its bands, then a column number, column names,
 * object names and last database names; the first match wins.
 */
#include "platform/datawindow/propertypath.h"

namespace dw {

namespace {

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Numbers count from 1 and the result from 0: "#3" gives 2, while "#0", "#x" or a number past the
// last column give -1.
int columnByNumber(const Definition &d, const QString &head)
{
    bool ok = false;
    const int n = head.mid(1).toInt(&ok);
    return ok && n >= 1 && n <= int(d.columns.size()) ? n - 1 : -1;
}

template<typename Items>
int indexByName(const Items &items, const QString &name)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (sameName(items[i].name, name))
            return int(i);
    }
    return -1;
}

int columnByDbName(const Definition &d, const QString &name)
{
    for (size_t i = 0; i < d.columns.size(); ++i) {
        if (sameName(d.columns[i].dbName, name))
            return int(i);
    }
    return -1;
}

// "DataWindow.Header.Height" and "DataWindow.Header.1.Height" name bands.
std::optional<PropertyTarget> bandOfDataWindow(const Definition &d, const QString &rest)
{
    const QStringList parts = rest.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    QString band = parts[0].toLower();
    int used = 1;
    bool isLevel = false;
    // A level needs a third part, or no property would be left: "Header.1.Height" gives band
    // "header.1" and property "Height".
    if (parts.size() >= 3 && (band == QLatin1String("header") || band == QLatin1String("trailer"))) {
        parts[1].toInt(&isLevel);
        if (isLevel) {
            band += QLatin1Char('.') + parts[1];
            used = 2;
        }
    }
    const int index = indexByName(d.bands, band);
    if (index < 0)
        return std::nullopt;
    return PropertyTarget{PropertyTarget::Kind::Band, index, parts.mid(used).join(QLatin1Char('.'))};
}

} // namespace

std::optional<PropertyTarget> resolvePropertyPath(const Definition &d, const QString &path)
{
    const QString p = path.trimmed();
    const qsizetype dot = p.indexOf(QLatin1Char('.'));
    // Both sides of the first dot must hold something.
    if (dot <= 0 || dot == p.size() - 1)
        return std::nullopt;
    const QString head = p.left(dot);
    const QString rest = p.mid(dot + 1);

    if (sameName(head, QStringLiteral("datawindow"))) {
        // Bands come first; when none matches, as with "Print.Margin.Left", the whole rest is a
        // property of the data window itself.
        if (auto band = bandOfDataWindow(d, rest))
            return band;
        return PropertyTarget{PropertyTarget::Kind::DataWindow, -1, rest};
    }
    if (head.startsWith(QLatin1Char('#'))) {
        const int c = columnByNumber(d, head);
        // A bad number ends the search; no name is tried.
        if (c < 0)
            return std::nullopt;
        return PropertyTarget{PropertyTarget::Kind::Column, c, rest};
    }
    if (const int c = indexByName(d.columns, head); c >= 0)
        return PropertyTarget{PropertyTarget::Kind::Column, c, rest};
    if (const int o = indexByName(d.objects, head); o >= 0)
        return PropertyTarget{PropertyTarget::Kind::Object, o, rest};

    // "JZ_JZYJBRDJB.JLXH.Update": a column by its database name.
    const qsizetype second = rest.indexOf(QLatin1Char('.'));
    // The database name spans two parts, so a second dot must set off the property.
    if (second > 0) {
        const int c = columnByDbName(d, head + QLatin1Char('.') + rest.left(second));
        if (c >= 0)
            return PropertyTarget{PropertyTarget::Kind::Column, c, rest.mid(second + 1)};
    }
    return std::nullopt;
}

} // namespace dw
