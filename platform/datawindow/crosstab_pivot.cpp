/*
 * Sorts a crosstab's source rows into cells and evaluates the value expressions over them. sort()
 * turns the row keys and the column keys each into dense integer ranks, then counting passes over
 * those ranks order the rows and the runs of equal rank pairs become the cells. evaluate() works
 * on the order and cells that sort() left behind, so it needs a successful sort() first and the
 * same, unchanged source. SourceContext links the two: it shows an expression the rows in cell
 * order, counted from 1, while the ranks and cell numbers count from 0.
 */
#include "platform/datawindow/crosstab_pivot.h"

#include "platform/datawindow/values.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace dw {
namespace {

using RowId = DataSet::RowId;

// Dense ranks 0..n-1 of keys that already order as they should.
quint32 densify(std::vector<quint64> &keys)
{
    // The hash first only collects the distinct keys, with 0 as a placeholder; the ranks are
    // written after sorting. Keys {7, 3, 7} become {1, 0, 1} and the result is 2.
    QHash<quint64, quint32> seen;
    std::vector<quint64> distinct;
    for (quint64 k : keys) {
        if (!seen.contains(k)) {
            seen.insert(k, 0);
            distinct.push_back(k);
        }
    }
    std::sort(distinct.begin(), distinct.end());
    for (size_t i = 0; i < distinct.size(); ++i)
        seen[distinct[i]] = quint32(i);
    for (quint64 &k : keys)
        k = seen.value(k);
    return quint32(distinct.size());
}

// Numbers each row's value by its distinct value: by hashing, so that only the
// distinct values (departments, days) are compared with the column's order.
template<typename Key, typename KeyOf>
void distinctValues(const CellColumn &column, const std::vector<RowId> &ids, KeyOf keyOf,
                    std::vector<quint32> &local, std::vector<RowId> &samples)
{
    // The numbers follow first appearance, not the column's order: local[i] is an index into
    // samples, which holds one row id for each distinct value. local must already have the size of
    // ids.
    QHash<Key, quint32> seen;
    qint64 nullIndex = -1;
    for (size_t i = 0; i < ids.size(); ++i) {
        const RowId id = ids[i];
        // Nulls stay out of the hash and share one number of their own, so that a null never falls
        // together with a real 0 or an empty text.
        if (column.isNull(id)) {
            if (nullIndex < 0) {
                nullIndex = qint64(samples.size());
                samples.push_back(id);
            }
            local[i] = quint32(nullIndex);
            continue;
        }
        const Key key = keyOf(id);
        auto it = seen.constFind(key);
        if (it == seen.constEnd()) {
            it = seen.insert(key, quint32(samples.size()));
            samples.push_back(id);
        }
        local[i] = it.value();
    }
}

// The rank of every row's value in the column's order, and how many distinct values there are.
bool rankColumn(const CellColumn &column, const std::vector<RowId> &ids, std::vector<quint32> &rank,
                quint32 &distinct, QString &error)
{
    std::vector<quint32> local(ids.size());
    std::vector<RowId> samples;
    const ColumnType &type = column.type();
    // The hash keeps views of the texts, not copies, so the column's texts must stay in place
    // until the numbering is done.
    if (type.isText()) {
        distinctValues<QStringView>(column, ids, [&](RowId id) { return column.text(id); }, local, samples);
    } else if (type.isNumber()) {
        distinctValues<double>(column, ids, [&](RowId id) { return column.number(id); }, local, samples);
    } else if (type.isDateLike()) {
        distinctValues<qint64>(column, ids, [&](RowId id) { return column.seconds(id); }, local, samples);
    } else {
        error = QStringLiteral("a crosstab key cannot be a %1 column").arg(type.text());
        return false;
    }
    // byOrder lists the local numbers in value order and rankOf is its inverse. Values 10, 2, 10,
    // 9 have local numbers 0, 1, 0, 2; byOrder is 1, 2, 0, rankOf is 2, 0, 1 and the ranks come
    // out as 2, 0, 2, 1.
    std::vector<quint32> byOrder(samples.size());
    std::iota(byOrder.begin(), byOrder.end(), 0);
    std::sort(byOrder.begin(), byOrder.end(),
              [&](quint32 a, quint32 b) { return column.compare(samples[a], samples[b]) < 0; });
    std::vector<quint32> rankOf(samples.size());
    for (size_t r = 0; r < byOrder.size(); ++r)
        rankOf[byOrder[r]] = quint32(r);
    rank.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        rank[i] = rankOf[local[i]];
    distinct = quint32(samples.size());
    return true;
}

// Dense ranks of the key tuples: the first key orders, then the next.
bool rankKeys(const DataSet &source, const std::vector<RowId> &ids, const std::vector<int> &keys,
              std::vector<quint64> &out, quint32 &distinct, QString &error)
{
    // With no keys at all, every row keeps rank 0 and they form a single row or group.
    out.assign(ids.size(), 0);
    distinct = 1;
    std::vector<quint32> rank;
    for (int key : keys) {
        quint32 n = 0;
        if (!rankColumn(source.column(key), ids, rank, n, error))
            return false;
        // Both factors are below the row count, so the product fits.
        for (size_t i = 0; i < ids.size(); ++i)
            out[i] = out[i] * n + rank[i];
        // Making the ranks dense again after each key keeps them below the row count for the next
        // product. With n = 3, an earlier rank 1 and a new rank 2 combine to 5, which sorts after
        // each tuple whose earlier rank is 0.
        distinct = densify(out);
    }
    return true;
}

// One source row per distinct key, in key order.
std::vector<RowId> samplesOf(const std::vector<RowId> &ids, const std::vector<quint64> &rank, quint32 count)
{
    // The first row in source order stands for its key. Each rank below count must occur, which
    // dense ranks ensure; otherwise a sample would stay a default id.
    std::vector<RowId> samples(count);
    std::vector<bool> seen(count, false);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!seen[rank[i]]) {
            seen[rank[i]] = true;
            samples[rank[i]] = ids[i];
        }
    }
    return samples;
}

// The source rows as the value expressions see them: numbered in cell order,
// "for crosstab" covering the run of the evaluated row's cell.
class SourceContext final : public ExpressionContext
{
public:
    SourceContext(const DataSet &source, const QStringList &names, const std::vector<RowId> &order,
                  const std::vector<CrosstabPivot::Span> &cells)
        : source_(source), names_(names), order_(order), cells_(cells), cellOf_(order.size())
    {
        // Spreads the spans into one cell number per position, so that finding a row's cell takes
        // a single lookup. Positions count from 1, the vector from 0.
        for (size_t c = 0; c < cells.size(); ++c) {
            for (long p = cells[c].first; p <= cells[c].last; ++p)
                cellOf_[size_t(p - 1)] = quint32(c);
        }
    }

    long rowCount() const override { return long(order_.size()); }
    int columnCount() const override { return source_.columnCount(); }
    int columnIndex(const QString &name) const override
    {
        // Columns count from 1, so 0 can mean that the name is unknown. Of names differing only in
        // case, the first wins.
        for (qsizetype i = 0; i < names_.size(); ++i) {
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i) + 1;
        }
        return 0;
    }
    rt::Type columnType(int column) const override { return runtimeType(source_.columnType(column)); }
    rt::Value columnValue(int column, long row) const override
    {
        const ColumnType &type = source_.columnType(column);
        // A row out of range gives a null of the column's type; the column number itself has to be
        // valid, as its type is read first.
        if (row < 1 || row > rowCount())
            return rt::Value::null(runtimeType(type));
        return toValue(source_.itemById(order_[size_t(row - 1)], column), type);
    }
    std::vector<RowRange> aggregateRows(AggregateScope scope, int, long row) const override
    {
        if (order_.empty())
            return {};
        // A row outside the data belongs to no cell, so it gets the whole range, as the scope All
        // does. Other scopes get the run of the row's cell.
        if (scope == AggregateScope::All || row < 1 || row > rowCount())
            return {RowRange{1, rowCount()}};
        const CrosstabPivot::Span &cell = cells_[cellOf_[size_t(row - 1)]];
        return {RowRange{cell.first, cell.last}};
    }

private:
    // The context holds references only, so the source, names, order and cells must outlive it and
    // stay unchanged.
    const DataSet &source_;
    const QStringList &names_;
    const std::vector<RowId> &order_;
    const std::vector<CrosstabPivot::Span> &cells_;
    std::vector<quint32> cellOf_;
};

} // namespace

bool CrosstabPivot::sort(const DataSet &source, const std::vector<int> &rowKeys,
                         const std::vector<int> &columnKeys, QString &error)
{
    const std::vector<RowId> &ids = source.rows(Buffer::Primary);
    std::vector<quint64> rowRank;
    std::vector<quint64> groupRank;
    quint32 rowCount = 0;
    quint32 groupCount = 0;
    if (!rankKeys(source, ids, rowKeys, rowRank, rowCount, error)
        || !rankKeys(source, ids, columnKeys, groupRank, groupCount, error))
        return false;
    // An empty key list reports one distinct key even without rows; left at that, samplesOf would
    // return a row id that no source row has.
    if (ids.empty())
        rowCount = groupCount = 0;
    // The members change only from here on, so a key column that cannot be ranked leaves the
    // previous result intact.
    rowSamples_ = samplesOf(ids, rowRank, rowCount);
    groupSamples_ = samplesOf(ids, groupRank, groupCount);

    // Two stable counting passes, by group and then by row, bring each
    // cell's rows together in row-major cell order.
    auto countingPass = [&](const std::vector<size_t> &in, const std::vector<quint64> &key, quint32 n) {
        // Counts are stored one place up, so the running sum turns them into start offsets. Keys
        // 1, 0, 1 with n = 2 give counts 0, 1, 2 and sums 0, 1, 3: the entries land at 1, 0 and 2.
        std::vector<size_t> start(size_t(n) + 1, 0);
        for (size_t i : in)
            ++start[key[i] + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        std::vector<size_t> out(in.size());
        for (size_t i : in)
            out[start[key[i]]++] = i;
        return out;
    };
    std::vector<size_t> positions(ids.size());
    std::iota(positions.begin(), positions.end(), size_t(0));
    // The group pass has to run first: the stable row pass then keeps the groups ascending within
    // each row, and source order within each cell.
    positions = countingPass(countingPass(positions, groupRank, groupCount), rowRank, rowCount);

    order_.resize(ids.size());
    cells_.clear();
    for (size_t p = 0; p < positions.size(); ++p) {
        const size_t i = positions[p];
        order_[p] = ids[i];
        const int row = int(rowRank[i]);
        const int group = int(groupRank[i]);
        // A new span starts with last one below first and the line after the check extends it to
        // the current position. Pairs without source rows get no span.
        if (cells_.empty() || cells_.back().row != row || cells_.back().group != group)
            cells_.push_back(Span{row, group, long(p) + 1, long(p)});
        cells_.back().last = long(p) + 1;
    }
    return true;
}

bool CrosstabPivot::evaluate(const DataSet &source, const QStringList &sourceNames,
                             const std::vector<Expression> &values,
                             std::vector<std::vector<rt::Value>> &out, QString &error) const
{
    const SourceContext context(source, sourceNames, order_, cells_);
    // Binding comes before out is touched, so a name that fails to bind leaves the caller's
    // results as they were.
    for (const Expression &e : values) {
        if (!e.bind(context, error))
            return false;
    }
    out.assign(cells_.size(), std::vector<rt::Value>(values.size()));
    for (size_t c = 0; c < cells_.size(); ++c) {
        for (size_t v = 0; v < values.size(); ++v) {
            // A column read outside an aggregate takes its value from the cell's first row.
            // Failure is told by the error text alone, so error must be empty on entry; after a
            // failure out is only partly filled.
            out[c][v] = values[v].evaluate(context, cells_[c].first, error);
            if (!error.isEmpty())
                return false;
        }
    }
    return true;
}

} // namespace dw
