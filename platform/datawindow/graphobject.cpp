/*
 * Computes a graph's series, categories and point values from the primary rows of a data window.
 * graphData() parses the graph's expressions, and GraphCells sorts the row numbers into cells, one
 * per pair of series and category that occurs. The categories are then numbered in the requested
 * order, and each cell's value is evaluated through GraphRowsContext, which limits "for graph"
 * aggregates to that cell's rows. An error in parsing or evaluation stops the work, and its text
 * is passed back to the caller.
 */
#include "platform/datawindow/graphobject.h"

#include "platform/base/gbk.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/rowscontext.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace dw {

namespace {

// The data window's rows as a graph's value sees them: a "for graph"
// aggregate covers the rows of the category and series being computed.
class GraphRowsContext final : public ExpressionContext
{
public:
    // Keeps a reference, so the wrapped context must outlive this one.
    GraphRowsContext(const RowsContext &rows) : rows_(rows) {}

    // Borrows the list of rows, which must stay alive until the next call. With nullptr, "for
    // graph" is answered by the wrapped context again.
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

    // Joins neighbouring rows of the cell into ranges: rows 2, 3, 4, 7 become 2 to 4 and 7 to 7.
    // This relies on the ascending order in which collect() stores them.
    std::vector<RowRange> aggregateRows(AggregateScope scope, int group, long row) const override
    {
        // Aggregates over other scopes, such as "for all", keep their usual rows even while a cell
        // is set.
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
    // Decides by the text alone: "sum(jzrc for graph)" matches, while a plain "jzrc" does not and
    // is summed row by row.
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

// A null reads as empty text, so null and empty categories share one key, and likewise for series
// names.
QString categoryText(const rt::Value &v) { return v.isNull() ? QString() : v.toString(); }

// The rows of each category and series, in the order they come. A category
// is told apart by its key (the category's text unless category.key says
// otherwise), so two categories may show the same text.
struct GraphCells
{
    struct Category
    {
        rt::Value value;   // what category.sort orders by
        QString text;
    };
    // The place in this list is the category's index, which categoryIndex and rows refer to;
    // entries must not be moved, and sorting therefore works on a separate list of indexes.
    std::vector<Category> categories;
    QStringList seriesNames;
    std::map<std::pair<int, int>, std::vector<long>> rows;   // (series, category) index → rows
    QHash<QString, int> categoryIndex;                        // key → index

    // Evaluation failures are recognised by text in error, so it should be empty on entry.
    bool collect(const ExpressionContext &context, const Expression &category, const Expression &key,
                 const Expression &series, QString &error)
    {
        for (long r = 1; r <= context.rowCount(); ++r) {
            const rt::Value value = category.evaluate(context, r, error);
            if (!error.isEmpty())
                return false;
            QString keyText = categoryText(value);
            // With a key of "getrow()" the key differs in each row, so rows with the same category
            // text stay separate categories.
            if (key.isValid()) {
                keyText = categoryText(key.evaluate(context, r, error));
                if (!error.isEmpty())
                    return false;
            }
            const int c = categoryOf(keyText, value);
            // Without a series expression the name stays empty and the rows fall into a single
            // unnamed series.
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
            // Rows are visited from 1 upwards, so each cell's list is ascending and without
            // duplicates.
            rows[{int(s), c}].push_back(r);
        }
        return true;
    }

    int categoryOf(const QString &key, const rt::Value &value)
    {
        auto c = categoryIndex.constFind(key);
        if (c == categoryIndex.cend()) {
            // The index is taken before the category is appended, so it equals the place the new
            // entry gets. Later rows with this key keep the value and text of the first.
            c = categoryIndex.insert(key, int(categories.size()));
            categories.push_back(Category{value, categoryText(value)});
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
        // Nulls are skipped: 5, null, 7 give 12. The sum starts with the first value found, which
        // keeps "no value" distinct from 0.
        if (!v.isNull())
            out = out.value_or(0) + v.toDouble();
        // An aggregate already covers the whole cell, so one row is enough; adding a total of 60
        // for each of three rows would give 180.
        if (aggregate)
            break;
    }
    return true;
}

// The categories' indexes in the order category.sort asks for.
std::vector<int> sortedCategories(const std::vector<GraphCells::Category> &categories, int order)
{
    std::vector<int> out(categories.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int(i);
    // Other values of the order leave the categories as the rows brought them.
    if (order != 1 && order != 2)
        return out;
    std::stable_sort(out.begin(), out.end(), [&categories, order](int a, int b) {
        // Descending order swaps the operands instead of negating the result, since a negated
        // comparison would call equal values less than each other, which std::stable_sort does not
        // allow. Equal values keep their row order both ways.
        const rt::Value &x = categories[size_t(order == 1 ? a : b)].value;
        const rt::Value &y = categories[size_t(order == 1 ? b : a)].value;
        // Nulls come first in ascending order and, through the swap, last in descending order.
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        // Texts in GBK order, as the data window sorts them.
        if (x.type() == rt::Type::String && y.type() == rt::Type::String)
            return gbk::compare(x.toString(), y.toString()) < 0;
        return rt::Value::less(x, y).toBool();
    });
    return out;
}

} // namespace

// Both outputs are cleared at the start. After a failure they may be partly filled, so they count
// only when the result is true.
bool graphData(const DataWindow &dw, const DwObject &graph, GraphData &out, QString &error, GraphRows *pointRows)
{
    out.clear();
    if (pointRows)
        pointRows->clear();
    // The key and series stay invalid when their text is blank, which is how collect() knows to do
    // without them.
    Expression category, key, value, series;
    const QString keyText = graph.props.value(QStringLiteral("category.key")).trimmed();
    const QString seriesText = graph.props.value(QStringLiteral("series")).trimmed();
    if (!parse(graph.props.value(QStringLiteral("category")), category, error)
        || (!keyText.isEmpty() && !parse(keyText, key, error))
        || !parse(graph.props.value(QStringLiteral("values")), value, error)
        || (!seriesText.isEmpty() && !parse(seriesText, series, error)))
        return false;

    const auto &ids = dw.data().rows(Buffer::Primary);
    const RowsContext rows(dw, ids, dw.getRow());
    GraphRowsContext context(rows);
    GraphCells cells;
    if (!cells.collect(context, category, key, series, error))
        return false;
    for (const QString &name : cells.seriesNames)
        out.addSeries(name);
    // The number each category is drawn under, by the index the cells know it by.
    std::vector<int> number(cells.categories.size());
    // Categories B, A, C sorted ascending are appended as A, B, C, so number holds 2, 1, 3 for the
    // indexes 0, 1, 2.
    for (const int c : sortedCategories(cells.categories, graph.props.intValue(QStringLiteral("category.sort"))))
        number[size_t(c)] = out.appendCategory(cells.categories[size_t(c)].text);
    const bool perCell = aggregates(value.text());
    // A pair of series and category without rows has no entry here, so no value is set for it.
    for (const auto &[cell, cellRows] : cells.rows) {
        context.setCell(&cellRows);
        std::optional<double> total;
        const bool ok = cellValue(context, value, cellRows, perCell, total, error);
        // Reset before the result is tested, so that the failing path also leaves no cell behind
        // in the context.
        context.setCell(nullptr);
        if (!ok)
            return false;
        const int point = number[size_t(cell.second)];
        // Cells count series from 0 and the graph from 1. The total may be empty, which marks a
        // point whose values were all null.
        out.setValue(cell.first + 1, point, total);
        // Uses the same numbers as the point itself, so a point in the graph can be traced back to
        // its rows.
        if (pointRows)
            (*pointRows)[{cell.first + 1, point}] = cellRows;
    }
    return true;
}

} // namespace dw
