/*
 * Looks up parts of a definition by name and converts code tables to and from text. Columns,
 * objects and bands share one linear search that ignores case, while the numeric column lookups
 * count from 1 so that 0 can mean no match. Nothing is cached, so a rename takes effect at the
 * next lookup.
 */
#include "platform/datawindow/definition.h"

namespace dw {

namespace {

// The return type follows the container: a const vector yields a pointer to const, so one body
// serves both overloads. The first of duplicate names wins. The pointer is into the vector and is
// invalid once that reallocates.
template<typename Items>
auto findByName(Items &items, const QString &name) -> decltype(&items.front())
{
    for (auto &item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

} // namespace

QString processingCode(Processing p)
{
    // Tabular and freeform share the runtime's code 0.
    return p == Processing::Freeform ? QStringLiteral("0") : QString::number(int(p));
}

QString Column::valuesText() const
{
    QString out;
    for (const CodeEntry &e : values)
        out += e.display + QLatin1Char('\t') + e.data + QLatin1Char('/');
    return out;
}

std::vector<CodeEntry> Column::parseValues(const QString &text)
{
    std::vector<CodeEntry> out;
    // "\t1/\t0/" gives two entries with an empty display and the data "1" and "0"; the empty piece
    // after the last slash is skipped.
    for (const QString &item : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const qsizetype tab = item.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            out.push_back(CodeEntry{item, item});
        else
            out.push_back(CodeEntry{item.left(tab), item.mid(tab + 1)});
    }
    return out;
}

int Definition::columnNumber(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

int Definition::findColumn(const QString &nameOrDbName) const
{
    const QString name = nameOrDbName.trimmed();
    if (const int n = columnNumber(name))
        return n;
    // Starts after every column name has failed, so a name beats another column's database name.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].dbName.compare(name, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

const Column *Definition::column(const QString &name) const
{
    return findByName(columns, name);
}

Column *Definition::column(const QString &name) { return findByName(columns, name); }

const DwObject *Definition::object(const QString &name) const
{
    return findByName(objects, name);
}

DwObject *Definition::object(const QString &name) { return findByName(objects, name); }

const Band *Definition::band(const QString &name) const
{
    return findByName(bands, name);
}

Band *Definition::band(const QString &name) { return findByName(bands, name); }

} // namespace dw
