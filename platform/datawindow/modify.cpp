/*
 * Changes a loaded definition by property path, either one property at a time or from a text of
 * assignments. The parser cuts the text into a path and a value, the path is resolved to the data
 * window, a column, a band or an object, and a setter for that kind stores the value. Setters put
 * properties that have a typed field into that field and the others into the property map,
 * refusing read-only names and values out of range. Each assignment is applied before the next is
 * parsed, so an error late in the text does not undo earlier changes.
 */
#include "platform/datawindow/modify.h"

#include "platform/datawindow/graphdefinition.h"
#include "platform/datawindow/propertypath.h"

namespace dw {

namespace {

// Returns false for any other word and then leaves out untouched, so the caller must test the
// result before using the flag.
bool parseYesNo(const QString &text, bool &out)
{
    const QString v = text.trimmed().toLower();
    if (v == QLatin1String("yes") || v == QLatin1String("1") || v == QLatin1String("true")) {
        out = true;
        return true;
    }
    if (v == QLatin1String("no") || v == QLatin1String("0") || v == QLatin1String("false")) {
        out = false;
        return true;
    }
    return false;
}

QString readOnly(const QString &path)
{
    return QStringLiteral("the property %1 cannot be changed").arg(path);
}

// The print settings that pages are laid out by take whole numbers within the
// runtime's ranges: a setting the pages cannot follow is refused where it is
// given, not printed in some other way. Paper codes and sources stop at 256,
// the printer's own numbers beyond that being unknown here.
bool checkPrintSetting(const QString &p, const QString &path, const QString &value, QString &error)
{
    struct Range
    {
        const char *property;
        int min;
        int max;
    };
    static const Range ranges[] = {
        {"print.orientation", 0, 2},     {"print.paper.size", 0, 256},     {"print.paper.source", 0, 256},
        {"print.margin.top", 0, 1000000}, {"print.margin.bottom", 0, 1000000}, {"print.margin.left", 0, 1000000},
        {"print.margin.right", 0, 1000000}, {"print.columns", 1, 100},      {"print.columns.width", 0, 1000000},
        {"print.quality", 0, 4},         {"print.scale", 0, 1000},         {"print.color", 0, 1},
    };
    for (const Range &r : ranges) {
        if (p != QLatin1String(r.property))
            continue;
        bool ok = false;
        const int number = value.trimmed().toInt(&ok);
        if (ok && number >= r.min && number <= r.max)
            return true;
        error = QStringLiteral("%1 takes a whole number from %2 to %3, not \"%4\"").arg(path).arg(r.min).arg(r.max).arg(value);
        return false;
    }
    return true;
}

// Every check comes before the write of its branch, so a refused value leaves the definition as it
// was.
bool setDataWindow(Definition &d, const QString &path, const QString &property,
                   const Property &value, QString &error)
{
    const QString p = property.toLower();
    if (p == QLatin1String("table.select")) {
        d.select = value.value;
    } else if (p == QLatin1String("table.updatetable")) {
        d.update.table = value.value;
    } else if (p == QLatin1String("table.updatewhere")) {
        bool ok = false;
        const int w = value.value.toInt(&ok);
        if (!ok || w < 0 || w > 2) {
            error = QStringLiteral("%1 takes 0, 1 or 2, not \"%2\"").arg(path, value.value);
            return false;
        }
        // The cast relies on the range check above; a number outside 0 to 2 would give a value
        // that names no rule.
        d.update.where = UpdateRules::Where(w);
    } else if (p == QLatin1String("table.sort")) {
        d.sort = value.value;
    } else if (p == QLatin1String("table.filter")) {
        // This branch must stay ahead of the general "print." one, which would otherwise catch
        // print.preview.zoom and skip the limits of 10 and 1000.
        d.filter = value.value;
    } else if (p == QLatin1String("zoom") || p == QLatin1String("print.preview.zoom")) {
        // A whole percentage the screen and the preview can draw at.
        bool ok = false;
        const int zoom = value.value.trimmed().toInt(&ok);
        if (!ok || zoom < 10 || zoom > 1000) {
            error = QStringLiteral("%1 takes a whole percentage from 10 to 1000, not \"%2\"").arg(path, value.value);
            return false;
        }
        d.props.set(property, Property{QString::number(zoom), {}});
    } else if (p.startsWith(QLatin1String("print."))) {
        // An expression is refused before the range check runs, which leaves error empty; the next
        // test uses that to tell this case from a bad number, whose message is already set.
        if (value.hasExpression() || !checkPrintSetting(p, path, value.value, error)) {
            if (error.isEmpty())
                error = QStringLiteral("%1 takes a value, not an expression").arg(path);
            return false;
        }
        // Numbers are kept as numbers, so Describe answers "100" for " 100".
        bool number = false;
        // Text that is no whole number, or one too large for an int, fails the conversion and is
        // kept as given.
        const int whole = value.value.trimmed().toInt(&number);
        d.props.set(property, Property{number ? QString::number(whole) : value.value, {}});
    } else if (p == QLatin1String("column.count") || p == QLatin1String("processing")) {
        error = readOnly(path);
        return false;
    } else {
        d.props.set(property, value);
    }
    return true;
}

// Works as setDataWindow does: typed fields of the column first, then names that may not change,
// and the property map for everything else, expression included.
bool setColumn(Column &c, const QString &path, const QString &property, const Property &value,
               QString &error)
{
    const QString p = property.toLower();
    if (p == QLatin1String("key") || p == QLatin1String("update")) {
        bool flag = false;
        if (!parseYesNo(value.value, flag)) {
            error = QStringLiteral("%1 takes yes or no, not \"%2\"").arg(path, value.value);
            return false;
        }
        (p == QLatin1String("key") ? c.key : c.updatable) = flag;
    } else if (p == QLatin1String("dbname")) {
        c.dbName = value.value;
    } else if (p == QLatin1String("initial")) {
        c.initial = value.value;
    } else if (p == QLatin1String("values")) {
        c.values = Column::parseValues(value.value);
    } else if (p == QLatin1String("name") || p == QLatin1String("coltype") || p == QLatin1String("id")
               || p == QLatin1String("type")) {
        error = readOnly(path);
        return false;
    } else {
        c.props.set(property, value);
    }
    return true;
}

bool setObject(DwObject &o, const QString &path, const QString &property, const Property &value,
               QString &error)
{
    const QString p = property.toLower();
    if (p == QLatin1String("name") || p == QLatin1String("type")) {
        error = readOnly(path);
        return false;
    }
    // Graph objects have their own rules for names and values, asked before anything is stored, so
    // a refusal leaves the object unchanged.
    if (o.type == QLatin1String("graph") && !checkGraphProperty(property, value.value, error))
        return false;
    // The band is a field of its own and is kept in lower case, so "Header" is stored as "header".
    if (p == QLatin1String("band"))
        o.band = value.value.toLower();
    else
        o.props.set(property, value);
    return true;
}

// One "path=value" of a Modify text.
struct Assignment
{
    QString path;
    Property value;
    qsizetype column = 0;   // 1-based, for error texts
};

// Reads one assignment per call of next(), with i_ always at the first character not yet used. The
// text is held by reference, so it must outlive the parser.
class ModifyParser
{
public:
    explicit ModifyParser(const QString &text) : s_(text) {}

    // false at the end of the text; error set when the text is malformed.
    bool next(Assignment &a, QString &error)
    {
        skipBlanks();
        if (i_ >= s_.size())
            return false;
        a.column = i_ + 1;
        // The first "=" ends the path, so a value may hold further ones: in "a.b='x=1'" the path
        // is a.b and the value x=1.
        const qsizetype eq = s_.indexOf(QLatin1Char('='), i_);
        if (eq < 0) {
            error = at(a.column, QStringLiteral("\"=\" expected after %1").arg(s_.mid(i_).trimmed()));
            return false;
        }
        a.path = s_.mid(i_, eq - i_).trimmed();
        // A blank inside the path usually means that an "=" was left out: "a.b c.d=1" is refused
        // with the name "a.b c.d" instead of setting something else.
        if (a.path.isEmpty() || a.path.contains(QLatin1Char(' '))) {
            error = at(a.column, QStringLiteral("invalid property name \"%1\"").arg(a.path));
            return false;
        }
        i_ = eq + 1;
        // Blanks after "=" are skipped too, so in "a.x= b.y=3" the value of a.x is "b.y=3". An
        // empty value before another assignment has to be written as ''.
        skipBlanks();
        QString raw;
        if (!readValue(raw, error))
            return false;
        // Splitting happens after unescaping, so a quoted ~t has become the tab that parts value
        // from expression: "0~tx" gives value 0 and expression x.
        a.value = Property::fromText(raw);
        return true;
    }

private:
    const QString &s_;
    qsizetype i_ = 0;

    // The line is fixed at 1; the column counts through the whole text, line breaks included.
    static QString at(qsizetype column, const QString &message)
    {
        return QStringLiteral("Line 1 Column %1: %2").arg(column).arg(message);
    }

    void skipBlanks()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }

    bool readValue(QString &out, QString &error)
    {
        if (i_ >= s_.size())
            return true;   // "path=" at the end sets an empty value
        const QChar first = s_[i_];
        if (first == QLatin1Char('\'') || first == QLatin1Char('"'))
            return readQuoted(first, out, error);
        if (first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('+')) {
            // A number ends at its last digit, so the next assignment may follow at once.
            const qsizetype start = i_++;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.')))
                ++i_;
            out = s_.mid(start, i_ - start);
            return true;
        }
        const qsizetype start = i_;
        while (i_ < s_.size() && !s_[i_].isSpace())
            ++i_;
        out = s_.mid(start, i_ - start);
        return true;
    }

    // Stops just behind the closing quote, so another assignment may follow directly. The other
    // kind of quote is an ordinary character inside, and a ~ as the very last character is taken
    // literally, which ends in the unterminated error.
    bool readQuoted(QChar quote, QString &out, QString &error)
    {
        const qsizetype start = i_++;
        while (i_ < s_.size()) {
            const QChar ch = s_[i_++];
            if (ch == quote)
                return true;
            if (ch == QLatin1Char('~') && i_ < s_.size())
                out += unescape(s_[i_++]);
            else
                out += ch;
        }
        error = at(start + 1, QStringLiteral("unterminated quoted value"));
        return false;
    }

    static QChar unescape(QChar c)
    {
        switch (c.toLower().unicode()) {
        case 't':
            return QLatin1Char('\t');
        case 'r':
            return QLatin1Char('\r');
        case 'n':
            return QLatin1Char('\n');
        default:
            // The character comes back in its own case, since lower-casing served the comparison
            // alone: ~T gives a tab, ~X gives X.
            return c;   // ~' ~" ~~
        }
    }
};

} // namespace

bool setProperty(Definition &d, const QString &path, const Property &value, QString &error)
{
    const auto target = resolvePropertyPath(d, path);
    if (!target) {
        error = QStringLiteral("unknown object or property \"%1\"").arg(path);
        return false;
    }
    switch (target->kind) {
    case PropertyTarget::Kind::DataWindow:
        return setDataWindow(d, path, target->property, value, error);
    case PropertyTarget::Kind::Column:
        // The index is used directly as a vector position, counted from 0, unlike the column
        // numbers that start at 1.
        return setColumn(d.columns[size_t(target->index)], path, target->property, value, error);
    case PropertyTarget::Kind::Band:
        // Band properties are stored as given, expression included, with no check of name or
        // value.
        d.bands[size_t(target->index)].props.set(target->property, value);
        return true;
    case PropertyTarget::Kind::Object:
        return setObject(d.objects[size_t(target->index)], path, target->property, value, error);
    }
    return false;
}

QString modify(Definition &d, const QString &text)
{
    ModifyParser parser(text);
    Assignment a;
    QString error;
    // next() returns false both at the end and on malformed text; the error string tells the two
    // apart, and returning it after the loop covers both.
    while (parser.next(a, error)) {
        // Setter errors carry no position, so the start of the assignment is added here; errors
        // from the parser already have theirs.
        if (!setProperty(d, a.path, a.value, error))
            return QStringLiteral("Line 1 Column %1: %2").arg(a.column).arg(error);
    }
    return error;
}

} // namespace dw
