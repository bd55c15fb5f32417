#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace dw {

// A property of a data window object as the runtime keeps it: a constant value,
// optionally followed by an expression evaluated per row ("value\texpression").
// The constant is what applies where no row is being drawn.
struct Property
{
    QString value;
    QString expression;

    bool hasExpression() const { return !expression.isEmpty(); }
    // The runtime's text form: the value, a tab and the expression when there is one.
    QString text() const;
    // Splits the text form at its first tab.
    static Property fromText(const QString &text);
};

// Properties by dotted path ("edit.style", "font.face", "print.margin.left").
// Paths compare without regard to case, as Describe and Modify do; the order of
// first assignment is kept so a definition reads back as it was written.
class PropertyMap
{
public:
    bool contains(const QString &path) const;
    const Property *find(const QString &path) const;
    // The constant value, or fallback when the path is not set.
    QString value(const QString &path, const QString &fallback = {}) const;
    int intValue(const QString &path, int fallback = 0) const;
    bool boolValue(const QString &path, bool fallback = false) const;

    void set(const QString &path, const Property &property);
    void set(const QString &path, const QString &value) { set(path, Property{value, {}}); }
    bool remove(const QString &path);

    QStringList paths() const;
    bool isEmpty() const { return entries_.empty(); }

private:
    struct Entry
    {
        QString key;   // folded to lower case
        QString path;  // as first written
        Property property;
    };
    std::vector<Entry> entries_;

    static QString fold(const QString &path) { return path.toLower(); }
    const Entry *entry(const QString &path) const;
};

} // namespace dw
