/*
 * Checks a crosstab design, turns source rows into one wide data set and answers questions about
 * the column groups that result. A build runs checkDesign, lets CrosstabPivot sort the rows and
 * evaluate the value expressions, has place settle the definition and groups_, and then fills the
 * built rows cell by cell. The group queries and summary read groups_, so they describe the last
 * build and find nothing before it. Column numbers, and the group numbers callers see, start at 1
 * with 0 for none, while the vectors behind them are indexed from 0.
 */
#include "platform/datawindow/crosstab.h"

#include "platform/datawindow/crosstab_pivot.h"
#include "platform/datawindow/values.h"

namespace dw {
namespace {

// "xh number" → the name and, when written, the type.
QString sourceName(const QString &entry) { return entry.section(u' ', 0, 0, QString::SectionSkipEmpty); }

// Gives nullopt both when no type is written and when the written one cannot be parsed;
// checkDesign tells the two apart by the space in the entry.
std::optional<ColumnType> sourceType(const QString &entry)
{
    const QString type = entry.section(u' ', 1, -1, QString::SectionSkipEmpty);
    return type.isEmpty() ? std::nullopt : ColumnType::parse(type);
}

// A null cell falls through to char, as text does.
ColumnType typeOfCell(const Cell &cell)
{
    if (std::holds_alternative<double>(cell) || std::holds_alternative<qint64>(cell))
        return ColumnType{ColumnType::Kind::Number, 0};
    if (std::holds_alternative<QDateTime>(cell))
        return ColumnType{ColumnType::Kind::DateTime, 0};
    if (std::holds_alternative<QByteArray>(cell))
        return ColumnType{ColumnType::Kind::Blob, 0};
    return ColumnType{ColumnType::Kind::Char, 0};
}

// Returns a 1-based position so that the result serves directly as a DataSet column number, and 0
// can mean absent.
int indexOf(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

} // namespace

Crosstab::Crosstab(Definition design) : design_(std::move(design)) {}

// Needs a design with a crosstab section, because it reads the source list without running
// checkDesign.
DataSet Crosstab::sourceRows(const std::vector<std::vector<Cell>> &rows) const
{
    std::vector<ColumnType> types;
    const QStringList &source = design_.crosstab->source;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const Column *c = design_.column(sourceName(source[i]));
        if (const auto declared = sourceType(source[i])) {
            types.push_back(*declared);
        } else if (c && indexOf(design_.crosstab->rows, c->name) > 0) {
            types.push_back(c->type);
        } else {
            // The size test lets rows shorter than the source list pass as having no value there.
            // With nothing but nulls in the column, the default type, char with size 0, is used.
            const auto found = std::find_if(rows.begin(), rows.end(), [i](const std::vector<Cell> &r) {
                return size_t(i) < r.size() && !std::holds_alternative<std::monostate>(r[size_t(i)]);
            });
            types.push_back(found == rows.end() ? ColumnType{} : typeOfCell((*found)[size_t(i)]));
        }
    }
    DataSet out(types);
    out.reserve(rows.size());
    for (const std::vector<Cell> &r : rows)
        out.appendRetrieved(r);
    return out;
}

// The property wins whenever it is present, so a value of "no" turns static mode off even if the
// design's own flag is set.
bool Crosstab::staticMode(const Definition &d)
{
    if (const Property *p = d.props.find(QStringLiteral("crosstab.staticmode")))
        return p->value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || p->value == QLatin1String("1");
    return d.crosstab && d.crosstab->staticMode;
}

// Keeps the order of the design's columns, which is what pairs the nth name with the nth entry of
// crosstab.values.
QStringList Crosstab::valueColumnNames() const
{
    QStringList names;
    const QStringList &rows = design_.crosstab->rows;
    for (const Column &c : design_.columns) {
        if (indexOf(rows, c.name) == 0)
            names.append(c.name);
    }
    return names;
}

bool Crosstab::checkDesign(QString &error) const
{
    // Must come first, since the checks below and valueColumnNames dereference the section.
    if (!design_.crosstab) {
        error = QStringLiteral("%1 has no crosstab section").arg(design_.name);
        return false;
    }
    const CrosstabDef &x = *design_.crosstab;
    QStringList source;
    for (const QString &entry : x.source) {
        source.append(sourceName(entry));
        if (!sourceType(entry) && entry.contains(u' ')) {
            error = QStringLiteral("crosstab source \"%1\" of %2 has an unknown type").arg(entry, design_.name);
            return false;
        }
    }
    for (const QStringList *keys : {&x.rows, &x.columns}) {
        for (const QString &key : *keys) {
            // A key that passes here has a nonzero position, so build can use it as a column
            // number without testing again.
            if (indexOf(source, key) == 0) {
                error = QStringLiteral("crosstab key \"%1\" of %2 is not a source column").arg(key, design_.name);
                return false;
            }
        }
    }
    for (const QString &row : x.rows) {
        if (!design_.column(row)) {
            error = QStringLiteral("crosstab row \"%1\" of %2 has no column").arg(row, design_.name);
            return false;
        }
    }
    // With columns xh, lqrc and rc and the row key xh, two value columns remain, so
    // crosstab.values must hold two expressions.
    if (valueColumnNames().size() != x.values.size()) {
        error = QStringLiteral("%1 needs one value column for each of its %2 crosstab values")
                    .arg(design_.name)
                    .arg(x.values.size());
        return false;
    }
    return true;
}

bool Crosstab::build(const DataSet &source, const Definition &current, Result &out, QString &error)
{
    if (!checkDesign(error))
        return false;
    const CrosstabDef &x = *design_.crosstab;
    QStringList names;
    for (const QString &entry : x.source)
        names.append(sourceName(entry));
    if (source.columnCount() != names.size()) {
        error = QStringLiteral("%1 expects %2 source columns, the rows have %3")
                    .arg(design_.name)
                    .arg(names.size())
                    .arg(source.columnCount());
        return false;
    }
    std::vector<int> rowKeys;
    std::vector<int> columnKeys;
    for (const QString &k : x.rows)
        rowKeys.push_back(indexOf(names, k));
    for (const QString &k : x.columns)
        columnKeys.push_back(indexOf(names, k));
    std::vector<Expression> values;
    for (const QString &text : x.values) {
        values.push_back(Expression::parse(text, error));
        if (!values.back().isValid())
            return false;
    }

    CrosstabPivot pivot;
    std::vector<std::vector<rt::Value>> cellValues;
    // Everything that can fail up to here runs before place, so a bad design or expression leaves
    // the groups of the last build untouched.
    if (!pivot.sort(source, rowKeys, columnKeys, error)
        || !pivot.evaluate(source, names, values, cellValues, error))
        return false;
    // One source row stands for each group, as its members share the same column keys.
    std::vector<QStringList> keys;
    for (DataSet::RowId sample : pivot.groups()) {
        QStringList texts;
        for (int k : columnKeys)
            texts.append(keyText(source.itemById(sample, k)));
        keys.push_back(texts);
    }
    // Has to precede the type list and the filling: it writes out.definition and, outside static
    // mode, rebuilds groups_.
    const std::vector<int> target = place(current, keys, out.definition);

    std::vector<ColumnType> types;
    for (const Column &c : out.definition.columns)
        types.push_back(c.type);
    out.rows = std::make_shared<DataSet>(types);
    out.rows->reserve(pivot.rows().size());
    const auto &cells = pivot.cells();
    size_t next = 0;
    for (size_t r = 0; r < pivot.rows().size(); ++r) {
        std::vector<Cell> row(types.size());
        for (size_t c = 0; c < out.definition.columns.size(); ++c) {
            if (const int k = indexOf(x.rows, out.definition.columns[c].name))
                row[c] = source.itemById(pivot.rows()[r], rowKeys[size_t(k - 1)]);
        }
        // The index is carried over from row to row, so each cell is visited once; this relies on
        // the pivot listing its cells in row order.
        for (; next < cells.size() && cells[next].row == int(r); ++next) {
            const int g = target[size_t(cells[next].group)];
            // A negative target marks a group that static mode has no columns for, and its values
            // are dropped.
            if (g >= 0 && !fillCell(groups_[size_t(g)].columns, cellValues[next], types, row, error))
                return false;
        }
        out.rows->appendRetrieved(row);
    }
    out.rows->shrinkToFit();
    return true;
}

// Which built group each source group lands in: all of them, in order, unless
// static mode keeps the groups (and columns) of the last build.
std::vector<int> Crosstab::place(const Definition &current, const std::vector<QStringList> &keys,
                                 Definition &built)
{
    std::vector<int> target(keys.size(), -1);
    // After a build without keys both members are empty, so static mode still makes a fresh layout
    // once keys appear. Otherwise the stored column numbers refer to the current definition, which
    // must keep the built columns in their order.
    if (staticMode(current) && (!groups_.empty() || !generated_.isEmpty())) {
        built = current;
        for (size_t g = 0; g < keys.size(); ++g) {
            for (size_t h = 0; h < groups_.size(); ++h) {
                if (groups_[h].keys == keys[g])
                    target[g] = int(h);
            }
        }
        return target;
    }
    built = layout(current, keys);
    for (size_t g = 0; g < keys.size(); ++g)
        target[g] = int(g);
    return target;
}

bool Crosstab::fillCell(const std::vector<int> &columns, const std::vector<rt::Value> &values,
                        const std::vector<ColumnType> &types, std::vector<Cell> &row, QString &error) const
{
    for (size_t v = 0; v < values.size(); ++v) {
        // With columns xh, lqrc, rc, lqrc_1 and rc_1 the second group holds 4 and 5, so its first
        // value goes to index 3.
        const size_t column = size_t(columns[v] - 1);
        if (!toCell(values[v], types[column], row[column])) {
            error = QStringLiteral("crosstab value \"%1\" does not fit its column")
                        .arg(design_.crosstab->values[qsizetype(v)]);
            return false;
        }
    }
    return true;
}

QStringList Crosstab::groupKeys(int group) const
{
    if (group < 1 || group > groupCount())
        return {};
    return groups_[size_t(group - 1)].keys;
}

// After a build with no keys this is 0 for value columns too, since no group is kept.
int Crosstab::groupOf(int column) const
{
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (std::find(groups_[g].columns.begin(), groups_[g].columns.end(), column) != groups_[g].columns.end())
            return int(g) + 1;
    }
    return 0;
}

// An out-of-range value number gives an empty list, which summary then treats as a row without
// cells.
std::vector<int> Crosstab::valueColumns(int value) const
{
    std::vector<int> columns;
    for (const Group &g : groups_) {
        if (value >= 1 && value <= int(g.columns.size()))
            columns.push_back(g.columns[size_t(value - 1)]);
    }
    return columns;
}

// Cells of 3, null and 5 give sum 8, count 2 and average 4. Without any value, sum and count are
// 0, while average, minimum and maximum are null.
rt::Value Crosstab::summary(CrosstabStatistic statistic, int value, const DataSet &rows,
                            DataSet::RowId row) const
{
    rt::Value total(qint64(0));
    rt::Value best;
    qint32 count = 0;
    for (int column : valueColumns(value)) {
        const rt::Value v = toValue(rows.itemById(row, column), rows.columnType(column));
        if (v.isNull())
            continue;
        ++count;
        if (statistic == CrosstabStatistic::Sum || statistic == CrosstabStatistic::Avg)
            total = rt::Value::add(total, v);
        // The first value is taken unconditionally, so less is never asked to compare with null;
        // the strict comparison keeps the earlier of two equal values.
        const bool better = best.isNull()
            || (statistic == CrosstabStatistic::Min && rt::Value::less(v, best).toBool())
            || (statistic == CrosstabStatistic::Max && rt::Value::less(best, v).toBool());
        if (better)
            best = v;
    }
    switch (statistic) {
    case CrosstabStatistic::Sum: return total;
    case CrosstabStatistic::Count: return rt::Value(count);
    case CrosstabStatistic::Avg: return count == 0 ? rt::Value() : rt::Value::divide(total, rt::Value(count));
    case CrosstabStatistic::Min:
    case CrosstabStatistic::Max: return best;
    }
    return {};
}

// Static mode matches groups by these texts, so changing a format here also changes which groups
// are recognised. Nulls and blobs give an empty text.
QString Crosstab::keyText(const Cell &cell)
{
    if (const double *d = std::get_if<double>(&cell)) {
        // The bound keeps the cast within the range of qint64; 12.0 becomes "12".
        if (*d == std::floor(*d) && std::abs(*d) < 1e15)
            return QString::number(qint64(*d));
        // Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
        return QString::number(*d, 'g', 15);
    }
    if (const qint64 *n = std::get_if<qint64>(&cell))
        return QString::number(*n);
    if (const QString *s = std::get_if<QString>(&cell))
        return *s;
    if (const QDateTime *t = std::get_if<QDateTime>(&cell))
        return t->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QString();
}

} // namespace dw
