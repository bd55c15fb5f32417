#include "platform/datawindow/crosstab.h"

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/expression/lexer.h"
#include "platform/runtime/fontfaces.h"
#include "platform/runtime/units.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

#include <numeric>

namespace dw {
namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'%'; }

// The longest key name that "@" at text[at] introduces, or -1.
qsizetype keyAt(const QString &text, qsizetype at, const QStringList &keyNames, const QStringList &keyTexts,
                QString &keyText)
{
    qsizetype best = -1;
    for (qsizetype k = 0; k < keyNames.size(); ++k) {
        const QString &name = keyNames[k];
        if (text.mid(at + 1, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype end = at + 1 + name.size();
        if (end < text.size() && isNameChar(text[end]))
            continue;
        if (name.size() > best) {
            best = name.size();
            keyText = keyTexts[k];
        }
    }
    return best;
}

struct Substitution
{
    QStringList keyNames;                // the column keys, as "@name" writes them
    QStringList keyTexts;                // this group's key texts
    QHash<QString, QString> renames;     // lower-case value column name → this group's name

    // Plain text: only "@name" is replaced.
    QString text(const QString &in) const
    {
        QString out;
        for (qsizetype i = 0; i < in.size(); ++i) {
            QString key;
            const qsizetype n = in[i] == u'@' ? keyAt(in, i, keyNames, keyTexts, key) : -1;
            if (n < 0) {
                out += in[i];
                continue;
            }
            out += key;
            i += n;
        }
        return out;
    }

    // Expression text: "@name" inside a literal becomes the key text escaped
    // for that literal, outside one a literal of its own; value column names
    // become this group's columns.
    QString expression(const QString &in) const
    {
        QString out;
        QChar quote;
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QChar c = in[i];
            QString key;
            const qsizetype n = c == u'@' ? keyAt(in, i, keyNames, keyTexts, key) : -1;
            if (n >= 0) {
                out += quote.isNull() ? u'"' + escapeForLiteral(key, u'"') + u'"' : escapeForLiteral(key, quote);
                i += n;
            } else if (!quote.isNull()) {
                out += c;
                if (c == u'~' && i + 1 < in.size())
                    out += in[++i];
                else if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
                out += c;
            } else if (isNameChar(c) && (i == 0 || !isNameChar(in[i - 1]))) {
                qsizetype end = i;
                while (end < in.size() && isNameChar(in[end]))
                    ++end;
                const QString word = in.mid(i, end - i);
                out += renames.value(word.toLower(), word);
                i = end - 1;
            } else {
                out += c;
            }
        }
        return out;
    }

    void apply(PropertyMap &props) const
    {
        for (const QString &path : props.paths()) {
            Property p = *props.find(path);
            const bool isExpression = path.compare(QLatin1String("expression"), Qt::CaseInsensitive) == 0;
            p.value = isExpression ? expression(p.value) : text(p.value);
            if (p.hasExpression())
                p.expression = expression(p.expression);
            props.set(path, p);
        }
    }
};

// A value column's heading name: "_t" before the first "_", or at the end.
QString headingName(const QString &column)
{
    const qsizetype under = column.indexOf(u'_');
    return under < 0 ? column + QStringLiteral("_t") : column.left(under) + QStringLiteral("_t") + column.mid(under);
}

void shiftX(PropertyMap &props, int by)
{
    if (by != 0 && props.contains(QStringLiteral("x")))
        props.set(QStringLiteral("x"), QString::number(props.intValue(QStringLiteral("x")) + by));
}

// The names a build gives: the design's for the first group, then a running
// number per name, never one the definition already uses.
class Namer
{
public:
    Namer(const QStringList &values, QSet<QString> &generated) : values_(values), generated_(generated) {}

    void reserve(const QString &name) { used_.insert(name.toLower()); }

    // rc, rc_1, rc_2 of one design share the base "rc" and its numbering.
    QString column(const QString &name)
    {
        QString base = name;
        const qsizetype under = name.lastIndexOf(u'_');
        bool digits = false;
        if (under > 0)
            name.mid(under + 1).toInt(&digits);
        if (digits && values_.contains(name.left(under), Qt::CaseInsensitive))
            base = name.left(under);
        QString candidate;
        do
            candidate = base + u'_' + QString::number(++counters_[base.toLower()]);
        while (used_.contains(candidate.toLower()));
        return claim(candidate);
    }

    // A value column's heading follows its column; another object takes the group's number.
    QString object(const QString &name, int group, const QHash<QString, QString> &renames)
    {
        QString renamed;
        for (const QString &v : values_) {
            if (name.compare(v + QStringLiteral("_t"), Qt::CaseInsensitive) == 0)
                renamed = headingName(renames.value(v.toLower()));
        }
        QString candidate = renamed.isEmpty() ? name + u'_' + QString::number(group) : renamed;
        while (used_.contains(candidate.toLower()))
            candidate += QStringLiteral("_1");
        return claim(candidate);
    }

private:
    const QStringList &values_;
    QSet<QString> &generated_;
    QSet<QString> used_;
    QHash<QString, int> counters_;

    QString claim(const QString &name)
    {
        used_.insert(name.toLower());
        generated_.insert(name.toLower());
        return name;
    }
};

// Room around a heading's text: its border and the space either side.
constexpr int kHeadingPadding = 6;   // pixels

// The widest line a heading can show, in window units: the lines of its text
// and, where an expression gives the text, of each literal in the expression,
// which is where a group's key texts stand. 0 without a screen to measure on.
int widestLine(const PropertyMap &props)
{
    const Property *text = props.find(QStringLiteral("text"));
    if (!text || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    QStringList shown{text->value};
    std::vector<Token> tokens;
    QString error;
    if (text->hasExpression() && tokenize(text->expression, tokens, error)) {
        for (const Token &t : tokens) {
            if (t.kind == TokenKind::String)
                shown << t.text;
        }
    }
    QFont font;
    font.setFamilies(rt::fontFamilies(props.value(QStringLiteral("font.face"))));
    // The runtime writes point sizes as negative heights.
    const int height = std::abs(props.intValue(QStringLiteral("font.height"), -9));
    font.setPointSize(height > 0 ? height : 9);
    font.setBold(props.intValue(QStringLiteral("font.weight"), 400) >= 600);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &s : shown) {
        for (const QString &line : QString(s).remove(u'\r').split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest > 0 ? rt::Units::forScreen().pixelsToX(widest + kHeadingPadding) : 0;
}

bool isHeader(const DwObject &o) { return o.band.compare(QLatin1String("header"), Qt::CaseInsensitive) == 0; }

// Where the design's value columns stand, with the detail's repeated cells
// beside them (a share next to each count): the groups go side by side
// there, each as wide as the design's cells or, where a group's headings need
// more for its key texts, with those cells widened; what stands right of the
// groups moves right past the last.
struct ValueArea
{
    int left = INT_MAX;
    int right = INT_MIN;
    int width = 0;
    std::vector<std::pair<int, int>> spans;   // each cell's left and right edge
    std::vector<std::vector<int>> widened;    // by group, by cell: units added
    std::vector<int> origins;                 // by group: how far right of the design it stands

    void span(const PropertyMap &props)
    {
        const int x = props.intValue(QStringLiteral("x"));
        const int w = props.intValue(QStringLiteral("width"));
        spans.emplace_back(x, x + w);
        left = std::min(left, x);
        right = std::max(right, x + w);
        width = std::max(0, right - left);
    }

    // A group's headings as built, before they are placed: a heading too
    // narrow for its widest line widens the value columns under it.
    void addGroup(const std::vector<DwObject> &objects)
    {
        std::vector<int> added(spans.size(), 0);
        for (const DwObject &o : objects) {
            const int x = o.props.intValue(QStringLiteral("x"));
            const int w = o.props.intValue(QStringLiteral("width"));
            // A heading without a width of its own takes the width of what it heads.
            const int missing = isHeader(o) && o.props.contains(QStringLiteral("width")) ? widestLine(o.props) - w : 0;
            if (missing <= 0)
                continue;
            std::vector<size_t> under;
            for (size_t j = 0; j < spans.size(); ++j) {
                if (spans[j].first < x + w && spans[j].second > x)
                    under.push_back(j);
            }
            for (size_t j : under)
                added[j] = std::max(added[j], (missing + int(under.size()) - 1) / int(under.size()));
        }
        origins.push_back(origins.empty() ? 0 : origins.back() + width + sum(widened.back()));
        widened.push_back(std::move(added));
    }

    // Places a column or object of a group: moved with its group and past the
    // columns widened left of it, and as much wider as the columns it spans.
    void place(PropertyMap &props, size_t group) const
    {
        if (!props.contains(QStringLiteral("x")))
            return;
        const int x = props.intValue(QStringLiteral("x"));
        const int w = props.intValue(QStringLiteral("width"));
        props.set(QStringLiteral("x"), QString::number(at(x, group)));
        if (props.contains(QStringLiteral("width")))
            props.set(QStringLiteral("width"), QString::number(at(x + w, group) - at(x, group)));
    }

    void shiftBeyond(PropertyMap &props) const
    {
        if (props.intValue(QStringLiteral("x")) >= right)
            shiftX(props, origins.back() + sum(widened.back()));
    }

private:
    static int sum(const std::vector<int> &v) { return std::accumulate(v.begin(), v.end(), 0); }

    int at(int x, size_t group) const
    {
        int moved = x + origins[group];
        for (size_t j = 0; j < spans.size(); ++j) {
            if (spans[j].second <= x)
                moved += widened[group][j];
        }
        return moved;
    }
};

} // namespace

void Crosstab::adoptScriptChanges(const Definition &current)
{
    if (built_)
        return;
    for (Column &c : design_.columns) {
        if (const Column *now = current.column(c.name))
            c = *now;
    }
    for (DwObject &o : design_.objects) {
        if (const DwObject *now = current.object(o.name))
            o = *now;
    }
    built_ = true;
}

bool Crosstab::repeats(const DwObject &o) const
{
    for (const QString &v : valueColumnNames()) {
        if (o.name.compare(v + QStringLiteral("_t"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return o.props.boolValue(QStringLiteral("crosstab.repeat"));
}

Definition Crosstab::layout(const Definition &current, const std::vector<QStringList> &keys)
{
    // What scripts changed before the first build (a pointer on every
    // column) belongs to the design, so that every group carries it.
    adoptScriptChanges(current);
    const QStringList values = valueColumnNames();
    std::vector<Column> valueTemplates;
    ValueArea area;
    for (const QString &v : values) {
        valueTemplates.push_back(*design_.column(v));
        area.span(valueTemplates.back().props);
    }
    const int groups = std::max<int>(1, int(keys.size()));

    // What scripts changed stays; what the last build made goes, and the
    // repeated parts start again from the design.
    Definition built = current;
    built.columns.clear();
    built.objects.clear();
    std::vector<DwObject> templates;
    for (const Column &c : current.columns) {
        if (!values.contains(c.name, Qt::CaseInsensitive) && !generated_.contains(c.name.toLower()))
            built.columns.push_back(c);
    }
    for (const DwObject &o : current.objects) {
        if (generated_.contains(o.name.toLower()))
            continue;
        if (!repeats(o)) {
            built.objects.push_back(o);
        } else if (const DwObject *designed = design_.object(o.name)) {
            templates.push_back(*designed);
        } else {
            templates.push_back(o);
        }
    }
    for (const DwObject &t : templates) {
        if (t.band.compare(QLatin1String("detail"), Qt::CaseInsensitive) == 0)
            area.span(t.props);
    }
    generated_.clear();
    groups_.clear();
    repeated_.clear();
    Namer namer(values, generated_);
    for (const Column &c : built.columns)
        namer.reserve(c.name);
    for (const Column &c : valueTemplates)
        namer.reserve(c.name);
    for (const DwObject &o : built.objects)
        namer.reserve(o.name);
    for (const DwObject &o : templates)
        namer.reserve(o.name);

    // Each group's columns and objects are made first and placed once the
    // widths of the groups before it are known.
    std::vector<std::vector<Column>> groupColumns;
    std::vector<std::vector<DwObject>> groupObjects;
    for (int g = 0; g < groups; ++g) {
        Substitution s;
        s.keyNames = design_.crosstab->columns;
        s.keyTexts = g < int(keys.size()) ? keys[size_t(g)] : QStringList();
        while (s.keyTexts.size() < s.keyNames.size())
            s.keyTexts.append(QString());
        Group group;
        group.keys = s.keyTexts;
        std::vector<Column> columns;
        for (const Column &t : valueTemplates) {
            Column c = t;
            c.name = g == 0 ? t.name : namer.column(t.name);
            s.renames.insert(t.name.toLower(), c.name);
            s.apply(c.props);
            columns.push_back(c);
        }
        // A repeated object that names another (a share over its group's
        // subtotal) names that object's copy in the same group.
        std::vector<DwObject> objects;
        for (const DwObject &t : templates) {
            DwObject o = t;
            o.name = g == 0 ? t.name : namer.object(t.name, g, s.renames);
            s.renames.insert(t.name.toLower(), o.name);
            objects.push_back(o);
        }
        for (DwObject &o : objects)
            s.apply(o.props);
        area.addGroup(objects);
        groupColumns.push_back(std::move(columns));
        groupObjects.push_back(std::move(objects));
        groups_.push_back(group);
    }
    for (Column &c : built.columns)
        area.shiftBeyond(c.props);
    for (DwObject &o : built.objects)
        area.shiftBeyond(o.props);
    for (size_t g = 0; g < groupColumns.size(); ++g) {
        for (Column &c : groupColumns[g]) {
            area.place(c.props, g);
            built.columns.push_back(std::move(c));
            groups_[g].columns.push_back(int(built.columns.size()));
        }
        for (DwObject &o : groupObjects[g]) {
            area.place(o.props, g);
            repeated_.append(o.name);
            built.objects.push_back(std::move(o));
        }
    }
    if (keys.empty())
        groups_.clear();   // an empty result shows the design's group, which has no key
    return built;
}

} // namespace dw
