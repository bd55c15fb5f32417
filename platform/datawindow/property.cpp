/*
 * Converts properties to and from their tab-separated text and keeps them in a list searched by
 * lower-cased path. Lookups go through entry(), while set() and remove() walk the list themselves
 * because they change it.
 */
#include "platform/datawindow/property.h"

namespace dw {

QString Property::text() const
{
    return expression.isEmpty() ? value : value + QLatin1Char('\t') + expression;
}

Property Property::fromText(const QString &text)
{
    Property p;
    // Only the first tab separates, so later tabs stay in the expression: "0\tif(a > 1, 1, 0)"
    // gives the value "0" and the rest as expression.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    p.value = tab < 0 ? text : text.left(tab);
    if (tab >= 0)
        p.expression = text.mid(tab + 1);
    return p;
}

// The pointer leads into the vector, so it holds only until the next set() or remove().
const PropertyMap::Entry *PropertyMap::entry(const QString &path) const
{
    const QString key = fold(path);
    for (const Entry &e : entries_) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

bool PropertyMap::contains(const QString &path) const { return entry(path) != nullptr; }

const Property *PropertyMap::find(const QString &path) const
{
    const Entry *e = entry(path);
    return e ? &e->property : nullptr;
}

QString PropertyMap::value(const QString &path, const QString &fallback) const
{
    const Entry *e = entry(path);
    return e ? e->property.value : fallback;
}

int PropertyMap::intValue(const QString &path, int fallback) const
{
    bool ok = false;
    // An unset path reads as empty text, which is no number, so it gives the fallback just as
    // "12.5" does.
    const int v = value(path).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

bool PropertyMap::boolValue(const QString &path, bool fallback) const
{
    const Entry *e = entry(path);
    if (!e)
        return fallback;
    const QString v = e->property.value.trimmed().toLower();
    // The fallback is for unset paths only; a path set to empty or unknown text is false.
    return v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true");
}

void PropertyMap::set(const QString &path, const Property &property)
{
    const QString key = fold(path);
    for (Entry &e : entries_) {
        if (e.key == key) {
            // The entry keeps its place and first spelling.
            e.property = property;
            return;
        }
    }
    entries_.push_back(Entry{key, path, property});
}

bool PropertyMap::remove(const QString &path)
{
    const QString key = fold(path);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

QStringList PropertyMap::paths() const
{
    QStringList out;
    out.reserve(qsizetype(entries_.size()));
    for (const Entry &e : entries_)
        out.append(e.path);
    return out;
}

} // namespace dw
