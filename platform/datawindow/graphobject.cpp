#include "platform/datawindow/graphobject.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/rowscontext.h"
#include "platform/datawindow/view/propertyvalue.h"
#include "platform/oracle/gbk.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace dw {

namespace {

bool isGraph(const DwObject &o) { return o.type == QLatin1String("graph"); }

// The data window's rows as a graph's value sees them: a "for graph"
// aggregate covers the rows of the category and series being computed.
class GraphRowsContext final : public ExpressionContext
{
public:
    GraphRowsContext(const RowsContext &rows) : rows_(rows) {}

    void setCell(const std::vector<long> *cell) { cell_ = cell; }

    long rowCount() const override { return rows_.rowCount(); }
    long currentRow() const override { return rows_.currentRow(); }
    int columnCount() const override { return rows_.columnCount(); }
    int columnIndex(const QString &name) const override { return rows_.columnIndex(name); }
    rt::Type columnType(int column) const override { return rows_.columnType(column); }
    rt::Value columnValue(int column, long row) const override { return rows_.columnValue(column, row); }
    int argumentIndex(const QString &name) const override { return rows_.argumentIndex(name); }
    rt::Value argumentValue(int argument) const override { return rows_.argumentValue(argument); }
    QString describe(const QString &property) const override { return rows_.describe(property); }
    QString lookupDisplay(int column, long row) const override { return rows_.lookupDisplay(column, row); }
    long page(long row) const override { return rows_.page(row); }
    long pageCount() const override { return rows_.pageCount(); }
    quint64 dataVersion() const override { return rows_.dataVersion(); }
    quint64 layoutVersion() const override { return rows_.layoutVersion(); }

    std::vector<RowRange> aggregateRows(AggregateScope scope, int group, long row) const override
    {
        if (scope != AggregateScope::Graph || !cell_)
            return rows_.aggregateRows(scope, group, row);
        std::vector<RowRange> out;
        for (const long r : *cell_) {
            if (!out.empty() && out.back().last + 1 == r)
                out.back().last = r;
            else
                out.push_back(RowRange{r, r});
        }
        return out;
    }

private:
    const RowsContext &rows_;
    const std::vector<long> *cell_ = nullptr;
};

// Whether an expression aggregates by itself, so that it runs once per
// category and series rather than once per row.
bool aggregates(const QString &expression)
{
    static const QRegularExpression aggregate(
        QStringLiteral("\\b(sum|count|avg|min|max|first|last)\\s*\\(.*\\bfor\\s+(graph|all|group|page)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return aggregate.match(expression).hasMatch();
}

bool parse(const QString &text, Expression &out, QString &error)
{
    QString why;
    out = Expression::parse(text, why);
    if (!out.isValid())
        error = why;
    return out.isValid();
}

QString categoryText(const rt::Value &v) { return v.isNull() ? QString() : v.toString(); }

// The rows of each category and series, in the order they come.
struct GraphCells
{
    std::vector<std::pair<rt::Value, QString>> categories;   // key value and text
    QStringList seriesNames;
    std::map<std::pair<int, int>, std::vector<long>> rows;   // (series, category) index → rows
    QHash<QString, int> categoryIndex;                        // text → index

    bool collect(const ExpressionContext &context, const Expression &category, const Expression &series,
                 QString &error)
    {
        for (long r = 1; r <= context.rowCount(); ++r) {
            const rt::Value key = category.evaluate(context, r, error);
            if (!error.isEmpty())
                return false;
            const int c = categoryOf(key);
            QString name;
            if (series.isValid()) {
                name = categoryText(series.evaluate(context, r, error));
                if (!error.isEmpty())
                    return false;
            }
            qsizetype s = seriesNames.indexOf(name);
            if (s < 0) {
                s = seriesNames.size();
                seriesNames.append(name);
            }
            rows[{int(s), c}].push_back(r);
        }
        return true;
    }

    int categoryOf(const rt::Value &key)
    {
        const QString text = categoryText(key);
        auto c = categoryIndex.constFind(text);
        if (c == categoryIndex.cend()) {
            c = categoryIndex.insert(text, int(categories.size()));
            categories.emplace_back(key, text);
        }
        return *c;
    }
};

// A point's value: an aggregate once over its rows, a plain expression
// summed row by row; none when every row's value is null.
bool cellValue(const ExpressionContext &context, const Expression &value, const std::vector<long> &rows,
               bool aggregate, std::optional<double> &out, QString &error)
{
    out.reset();
    for (const long r : rows) {
        const rt::Value v = value.evaluate(context, r, error);
        if (!error.isEmpty())
            return false;
        if (!v.isNull())
            out = out.value_or(0) + v.toDouble();
        if (aggregate)
            break;
    }
    return true;
}

// Sorts the categories as category.sort asks, keeping each category's key value.
void sortCategories(std::vector<std::pair<rt::Value, QString>> &keys, int order)
{
    if (order != 1 && order != 2)
        return;
    std::stable_sort(keys.begin(), keys.end(), [order](const auto &a, const auto &b) {
        const rt::Value &x = order == 1 ? a.first : b.first;
        const rt::Value &y = order == 1 ? b.first : a.first;
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        // Texts in GBK order, as the data window sorts them.
        if (x.type() == rt::Type::String && y.type() == rt::Type::String)
            return oracle::gbk::compare(x.toString(), y.toString()) < 0;
        return rt::Value::less(x, y).toBool();
    });
}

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
    PropertyMap font;
    const QString start = prefix + QStringLiteral(".font.");
    for (const QString &path : props.paths()) {
        if (path.startsWith(start, Qt::CaseInsensitive))
            font.set(QStringLiteral("font.") + path.mid(start.size()), props.value(path));
    }
    return PropertyReader().font(font, NoRows(), 0);
}

} // namespace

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
    s.legend = GraphStyle::Legend(std::clamp(p.intValue(QStringLiteral("legend"), 0), 0, 4));
    s.labelExpression = p.value(QStringLiteral("label.display"));
    s.legendExpression = p.value(QStringLiteral("legend.display"));
    s.titleFont = fontOf(p, QStringLiteral("title"));
    s.labelFont = fontOf(p, QStringLiteral("label"));
    s.legendFont = fontOf(p, QStringLiteral("legend"));
    bool ok = false;
    const qint64 bgr = p.value(QStringLiteral("background.color")).toLongLong(&ok);
    if (ok && bgr >= 0 && bgr <= 0xFFFFFF)
        s.background = PropertyReader::fromBgr(long(bgr));
    return s;
}

bool graphData(const DataWindow &dw, const DwObject &graph, GraphData &out, QString &error)
{
    out.clear();
    Expression category, value, series;
    const QString seriesText = graph.props.value(QStringLiteral("series")).trimmed();
    if (!parse(graph.props.value(QStringLiteral("category")), category, error)
        || !parse(graph.props.value(QStringLiteral("values")), value, error)
        || (!seriesText.isEmpty() && !parse(seriesText, series, error)))
        return false;

    const auto &ids = dw.data().rows(Buffer::Primary);
    const RowsContext rows(dw, ids, dw.getRow());
    GraphRowsContext context(rows);
    GraphCells cells;
    if (!cells.collect(context, category, series, error))
        return false;
    std::vector<QString> texts;   // by the index the cells know a category by
    for (const auto &c : cells.categories)
        texts.push_back(c.second);
    sortCategories(cells.categories, graph.props.intValue(QStringLiteral("category.sort")));
    for (const QString &name : cells.seriesNames)
        out.addSeries(name);
    for (const auto &c : cells.categories)
        out.addCategory(c.second);
    const bool perCell = aggregates(value.text());
    for (const auto &[key, cellRows] : cells.rows) {
        context.setCell(&cellRows);
        std::optional<double> total;
        const bool ok = cellValue(context, value, cellRows, perCell, total, error);
        context.setCell(nullptr);
        if (!ok)
            return false;
        out.setValue(key.first + 1, out.findCategory(texts[size_t(key.second)]), total);
    }
    return true;
}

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
        || p.endsWith(QLatin1String(".display"))) {
        if (value.trimmed().isEmpty())
            return p == QLatin1String("series") || p.endsWith(QLatin1String(".display"))
                   || (error = QStringLiteral("%1 needs an expression").arg(property), false);
        Expression e;
        QString why;
        if (!parse(value, e, why)) {
            error = why;
            return false;
        }
    }
    return true;
}

bool checkGraphObject(const DwObject &graph, QString &error)
{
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
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("graphtype"), QStringLiteral("7")},
        {QStringLiteral("legend"), QStringLiteral("0")},
        {QStringLiteral("category.sort"), QStringLiteral("0")},
        {QStringLiteral("category.label"), QString()},
        {QStringLiteral("values.label"), QString()},
        {QStringLiteral("series"), QString()},
        {QStringLiteral("background.color"), QStringLiteral("16777215")},
    };
    if (!graph.props.contains(property) && defaults.contains(p))
        return defaults.value(p);
    return std::nullopt;
}

} // namespace dw
