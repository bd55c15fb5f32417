/*
 * Computes aggregates over the rows the context names for a scope and group. Evaluator::aggregate
 * first looks for a remembered result in the binding, which outlives a single evaluation, so a
 * total repeated on many rows is computed once. Otherwise accumulate moves row_ through the rows,
 * evaluates the argument at each and feeds the values to an Accumulator, then puts row_ back.
 */
#include "platform/datawindow/expression/evaluator.h"

#include <QSet>

namespace dw {
namespace {

// Ranges are compared pair by pair: 1-10 and 1-5, 6-10 cover the same rows yet count as different,
// which costs only a recomputation.
bool sameRows(const std::vector<RowRange> &a, const std::vector<RowRange> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RowRange &x, const RowRange &y) { return x.first == y.first && x.last == y.last; });
}

// Holds the running state for whichever function is asked. Nulls count for first and last but for
// nothing else: from 4, null, 8 come sum 12, count 2, average 6, first 4 and last 8. Values must
// arrive in row order for first and last to be right.
struct Accumulator
{
    explicit Accumulator(Function f) : function(f) {}

    Function function;
    rt::Value total = rt::Value(qint64(0));
    rt::Value best;
    rt::Value first;
    rt::Value last;
    qint32 count = 0;
    bool anyRow = false;

    // false when the value cannot be summed or ordered
    bool add(const rt::Value &value)
    {
        // Done before the null test, because the first or last row's value may itself be null.
        if (!anyRow)
            first = value;
        last = value;
        anyRow = true;
        if (value.isNull())
            return true;
        ++count;
        bool ok = true;
        switch (function) {
        case Function::Sum:
        case Function::Avg:
            total = value.isNumber() ? rt::Value::add(total, value, &ok) : (ok = false, rt::Value());
            break;
        case Function::AggregateMin:
        case Function::AggregateMax:
            if (best.isNull()) {
                best = value;
            } else {
                const rt::Value less = rt::Value::less(value, best, &ok);
                // For a minimum, a smaller value replaces the best; for a maximum, one that is not
                // smaller. With 5 as best, 3 gives less = true and replaces only a minimum, 9
                // gives false and replaces only a maximum.
                if (ok && !less.isNull() && less.toBool() == (function == Function::AggregateMin))
                    best = value;
            }
            break;
        default:
            break;
        }
        return ok;
    }

    // Sums and counts of no values are 0, as the runtime shows an empty
    // report's totals; the others have no value then.
    rt::Value result() const
    {
        switch (function) {
        case Function::Sum: return total;
        case Function::Count: return rt::Value(count);
        case Function::Avg: return count == 0 ? rt::Value() : rt::Value::divide(total, rt::Value(count));
        case Function::AggregateMin:
        case Function::AggregateMax: return best;
        case Function::First: return first;
        default: return last;
        }
    }
};

} // namespace

rt::Value Evaluator::aggregate(const Node &node)
{
    std::vector<RowRange> rows = context_.aggregateRows(node.scope, node.group, row_);
    const quint64 version = context_.dataVersion();
    AggregateMemo &memo = binding_.aggregates[node.slot];
    // The version alone is not enough: with unchanged data, another row may lie in another group
    // and so cover other rows. A version of 0 means that nothing is remembered.
    if (version != 0 && memo.valid && memo.version == version && sameRows(memo.rows, rows))
        return memo.value;
    rt::Value value = accumulate(node, rows);
    // A failure is not stored, so the next evaluation runs into it again and can report it.
    if (failed())
        return {};
    if (version != 0) {
        memo.valid = true;
        memo.version = version;
        memo.rows = std::move(rows);
        memo.value = value;
    }
    return value;
}

// Distinct counts a value once: the aggregated one, or the tuple of the
// expressions written after distinct.
rt::Value Evaluator::accumulate(const Node &node, const std::vector<RowRange> &rows)
{
    const long evaluatedRow = row_;
    Accumulator accumulator(node.function);
    QSet<QString> seen;
    for (const RowRange &range : rows) {
        // The ranges are cut to existing rows: 0 to 20 over 10 rows runs from 1 to 10.
        for (long r = std::max(range.first, 1L); r <= std::min(range.last, rowCount_); ++r) {
            row_ = r;
            const rt::Value value = eval(*node.args[0]);
            if (node.distinct) {
                QString key;
                // With several arguments, the first is the value to aggregate and the others form
                // the key; a single argument is both. The zero character ends each part, so that
                // 'a', 'bc' and 'ab', 'c' give different keys.
                for (size_t i = node.args.size() > 1 ? 1 : 0; i < node.args.size(); ++i)
                    key += eval(*node.args[i]).describe() + QChar(0);
                if (seen.contains(key))
                    continue;
                seen.insert(key);
            }
            if (failed())
                break;
            if (!accumulator.add(value)) {
                fail(node, QStringLiteral("%1 cannot take %2").arg(node.text, value.describe()));
                break;
            }
        }
    }
    // Reached after a failure too, since the loops break instead of returning; the rest of the
    // expression needs its own row again.
    row_ = evaluatedRow;
    return failed() ? rt::Value() : accumulator.result();
}

} // namespace dw
