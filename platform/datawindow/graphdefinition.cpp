/*
 * Turns the properties of a graph object into the style a chart is drawn with, checks property
 * values and supplies the answers Describe needs for graphs. The fonts go through PropertyReader:
 * the graph's own font properties are first renamed to those of a text object and then read
 * against a context without rows. The check of a whole object runs the check for single properties
 * over what the object holds, so both follow the same rules.
 */
#include "platform/datawindow/graphdefinition.h"

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/propertyvalue.h"

#include <QHash>

#include <algorithm>

namespace dw {

namespace {

// The type must match in case, unlike the object names compared in graphObject().
bool isGraph(const DwObject &o) { return o.type == QLatin1String("graph"); }

// No rows: what a font property that is constant is read against.
class NoRows final : public ExpressionContext
{
public:
    long rowCount() const override { return 0; }
    int columnCount() const override { return 0; }
    int columnIndex(const QString &) const override { return 0; }
    rt::Type columnType(int) const override { return rt::Type::Any; }
    rt::Value columnValue(int, long) const override { return {}; }
};

// The font of a graph text ("title", "label", "legend"): its face, height
// and weight as a text object keeps them.
QFont fontOf(const PropertyMap &props, const QString &prefix)
{
    // Collects the properties under the prefix with that prefix cut off: "title.font.face" becomes
    // "font.face", the name PropertyReader knows.
    PropertyMap font;
    const QString start = prefix + QStringLiteral(".font.");
    for (const QString &path : props.paths()) {
        if (path.startsWith(start, Qt::CaseInsensitive))
            font.set(QStringLiteral("font.") + path.mid(start.size()), props.value(path));
    }
    return PropertyReader().font(font, NoRows(), 0);
}

} // namespace

// The result points into d.objects, so it holds no longer than that list stays unchanged. Where
// several graphs match, the first one wins.
const DwObject *graphObject(const Definition &d, const QString &name)
{
    for (const DwObject &o : d.objects) {
        if (isGraph(o) && (name.isEmpty() || o.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0))
            return &o;
    }
    return nullptr;
}

QFont graphFont(const QString &face, int points, int weight)
{
    PropertyMap font;
    font.set(QStringLiteral("font.face"), face);
    // A negative height means points, so 12 is stored as "-12".
    font.set(QStringLiteral("font.height"), QString::number(-points));
    font.set(QStringLiteral("font.weight"), QString::number(weight));
    return PropertyReader().font(font, NoRows(), 0);
}

GraphStyle graphStyle(const DwObject &graph)
{
    const PropertyMap &p = graph.props;
    GraphStyle s;
    s.graphType = p.intValue(QStringLiteral("graphtype"), 7);
    s.title = p.value(QStringLiteral("title"));
    s.titleExpression = p.value(QStringLiteral("title.display"));
    s.categoryLabel = p.value(QStringLiteral("category.label"));
    s.valueLabel = p.value(QStringLiteral("values.label"));
    // Clamped before the cast so that the result is one of the five legend places: 9 becomes 4 and
    // -1 becomes 0.
    s.legend = GraphStyle::Legend(std::clamp(p.intValue(QStringLiteral("legend"), 0), 0, 4));
    s.labelExpression = p.value(QStringLiteral("label.display"));
    s.legendExpression = p.value(QStringLiteral("legend.display"));
    s.titleFont = fontOf(p, QStringLiteral("title"));
    s.labelFont = fontOf(p, QStringLiteral("label"));
    s.legendFont = fontOf(p, QStringLiteral("legend"));
    bool ok = false;
    const qint64 bgr = p.value(QStringLiteral("background.color")).toLongLong(&ok);
    // Text that is no number, or a value outside 0 to 16777215, leaves the background the style
    // starts with.
    if (ok && bgr >= 0 && bgr <= 0xFFFFFF)
        s.background = PropertyReader::fromBgr(long(bgr));
    return s;
}

// Sets error only when it refuses a value. A property that no branch names is accepted as it is.
bool checkGraphProperty(const QString &property, const QString &value, QString &error)
{
    const QString p = property.toLower();
    auto number = [&](int low, int high) {
        bool ok = false;
        const int n = value.trimmed().toInt(&ok);
        if (ok && n >= low && n <= high)
            return true;
        error = QStringLiteral("%1 takes a number from %2 to %3, not \"%4\"").arg(property).arg(low).arg(high).arg(value);
        return false;
    };
    if (p == QLatin1String("graphtype")) {
        bool ok = false;
        // The lookup has to come first, because its toInt() call sets ok for the second test. Text
        // that is no number is read as 0 and then refused through ok.
        if (!GraphKind::of(value.trimmed().toInt(&ok)) || !ok) {
            error = QStringLiteral("graph type \"%1\" is not one this system draws").arg(value);
            return false;
        }
        return true;
    }
    if (p == QLatin1String("legend"))
        return number(0, 4);
    if (p == QLatin1String("category.sort"))
        return number(0, 2);
    if (p == QLatin1String("category") || p == QLatin1String("values") || p == QLatin1String("series")
        || p == QLatin1String("category.key") || p.endsWith(QLatin1String(".display"))) {
        // Blank text is fine for series, category.key and the display properties, which are
        // optional. For category and values the comma expression fills in error and yields false.
        if (value.trimmed().isEmpty())
            return p == QLatin1String("series") || p == QLatin1String("category.key")
                   || p.endsWith(QLatin1String(".display"))
                   || (error = QStringLiteral("%1 needs an expression").arg(property), false);
        QString why;
        // The expression is parsed here but not evaluated, so errors that depend on the rows do
        // not show at this point.
        if (!Expression::parse(value, why).isValid()) {
            error = why;
            return false;
        }
    }
    return true;
}

bool checkGraphObject(const DwObject &graph, QString &error)
{
    // A property that was never set does not turn up in the loop below, so the two required ones
    // are looked for by name.
    for (const char *required : {"category", "values"}) {
        if (graph.props.value(QLatin1String(required)).trimmed().isEmpty()) {
            error = QStringLiteral("the graph %1 needs %2").arg(graph.name, QLatin1String(required));
            return false;
        }
    }
    for (const QString &path : graph.props.paths()) {
        QString why;
        if (!checkGraphProperty(path, graph.props.value(path), why)) {
            error = QStringLiteral("the graph %1: %2").arg(graph.name, why);
            return false;
        }
    }
    return true;
}

std::optional<QString> describeGraphProperty(const DwObject &graph, const QString &property)
{
    const QString p = property.toLower();
    // The title comes back quoted, so that scripts can extend it and set it
    // again with Modify; quotes inside it are escaped for that Modify.
    if (p == QLatin1String("title"))
        return QStringLiteral("\"%1\"").arg(escapeForLiteral(graph.props.value(property), u'"'));
    // Keys are in lower case because they are looked up by the lowered name. The graph type and
    // legend defaults have to agree with those in graphStyle(), or Describe would report something
    // other than what is drawn.
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("graphtype"), QStringLiteral("7")},
        {QStringLiteral("legend"), QStringLiteral("0")},
        {QStringLiteral("category.sort"), QStringLiteral("0")},
        {QStringLiteral("category.label"), QString()},
        {QStringLiteral("values.label"), QString()},
        {QStringLiteral("series"), QString()},
        {QStringLiteral("category.key"), QString()},
        {QStringLiteral("background.color"), QStringLiteral("16777215")},
    };
    // A default answers only for a property the object does not hold. An empty default is still an
    // answer, unlike nullopt, which hands the question on.
    if (!graph.props.contains(property) && defaults.contains(p))
        return defaults.value(p);
    return std::nullopt;
}

} // namespace dw
