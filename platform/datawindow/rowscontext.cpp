/*
 * Answers what an expression asks about a data window's rows: columns, values, arguments, groups
 * and pages. Column numbers run over the definition's columns and then over its objects, and
 * columnIndex(), columnType() and columnValue() must agree on that numbering. A computed field is
 * evaluated against this same context, so its evaluation can come back into columnValue(). The
 * owner and the row list are held by reference and must outlive the context.
 */
#include "platform/datawindow/rowscontext.h"

#include "platform/datawindow/crosstab.h"
#include "platform/datawindow/describe.h"
#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/values.h"

namespace dw {

RowsContext::RowsContext(const RowsOwner &dw, const std::vector<DataSet::RowId> &rows,
                         long currentRow)
    : dw_(dw), rows_(rows), current_(currentRow)
{
}

int RowsContext::columnCount() const { return int(dw_.definition().columns.size()); }

// Computed fields answer to their names too, numbered after the columns, so
// that a total can sum a row's computed total ("sum(val1 for all)").
int RowsContext::columnIndex(const QString &name) const
{
    if (const int column = dw_.columnNumber(name))
        return column;
    const auto &objects = dw_.definition().objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The number counts all objects, not just the computed ones: with 3 columns, the compute
        // at object index 4 answers to 8, and columnValue() turns 8 back into 4.
        if (objects[i].type == QLatin1String("compute") && objects[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return columnCount() + 1 + int(i);
    }
    return 0;
}

rt::Type RowsContext::columnType(int column) const
{
    if (column > columnCount())
        return rt::Type::Any;
    // The column must be at least 1 here: 0, the answer for an unknown name, is no index.
    return runtimeType(dw_.definition().columns[size_t(column - 1)].type);
}

// A computed field that reads itself, directly or through another, has no value.
rt::Value RowsContext::computeValue(int object, long row) const
{
    constexpr int kDepth = 16;
    // depth_ counts the nested evaluations under way, of all computed fields together. A field
    // that reads itself gets an empty value at the 17th nested call, which ends the recursion; a
    // longer chain of different fields stops there too.
    if (depth_ >= kDepth || size_t(object) >= dw_.definition().objects.size())
        return {};
    const QString text = dw_.definition().objects[size_t(object)].props.value(QStringLiteral("expression"));
    auto it = computes_.find(object);
    if (it == computes_.end() || it->second.text() != text) {   // parsed anew after a Modify
        QString error;
        it = computes_.insert_or_assign(object, Expression::parse(text, error)).first;
    }
    ++depth_;
    // The evaluation may add other fields to computes_; inserting into a std::map leaves this
    // iterator valid.
    const rt::Value v = it->second.isValid() ? it->second.evaluate(*this, row) : rt::Value();
    --depth_;
    return v;
}

rt::Value RowsContext::columnValue(int column, long row) const
{
    // Outside the rows a computed field gives an untyped empty value, a column a null of its own
    // type.
    if (column > columnCount())
        return row < 1 || row > rowCount() ? rt::Value() : computeValue(column - columnCount() - 1, row);
    const ColumnType &type = dw_.definition().columns[size_t(column - 1)].type;
    if (row < 1 || row > rowCount())
        return rt::Value::null(runtimeType(type));
    return toValue(dw_.data().itemById(rowId(row), column), type);
}

int RowsContext::argumentIndex(const QString &name) const
{
    const auto &args = dw_.definition().arguments;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

rt::Value RowsContext::argumentValue(int argument) const
{
    if (argument < 1 || argument > dw_.retrievalArgumentCount())
        return rt::Value();
    return dw_.retrievalArgument(argument - 1);
}

QString RowsContext::describe(const QString &property) const
{
    return describeProperty(dw_.definition(), property);
}

QString RowsContext::lookupDisplay(int column, long row) const
{
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount())
        return QString();
    return dw_.displayValue(column, columnValue(column, row));
}

rt::Value RowsContext::crosstabSummary(CrosstabStatistic statistic, int value, long row) const
{
    if (!dw_.crosstab() || row < 1 || row > rowCount())
        return {};
    return dw_.crosstab()->summary(statistic, value, dw_.data(), rowId(row));
}

// Compares the break columns of all levels up to the given one: for group 2 both level 1 and level
// 2 must agree, so equal level 2 values under different level 1 values stay apart. A name that is
// no column is passed over.
bool RowsContext::sameGroup(int group, DataSet::RowId a, DataSet::RowId b) const
{
    for (const Group &g : dw_.definition().groups) {
        if (g.level > group)
            continue;
        for (const QString &name : g.columns) {
            const int c = dw_.columnNumber(name);
            if (c > 0 && dw_.data().column(c).compare(a, b) != 0)
                return false;
        }
    }
    return true;
}

std::vector<RowRange> RowsContext::aggregateRows(AggregateScope scope, int group, long row) const
{
    if (rows_.empty())
        return {};
    if (scope == AggregateScope::Page && pages_) {
        const auto [first, last] = pages_->rowsOf(page(row));
        return {RowRange{first, last}};
    }
    if (scope != AggregateScope::Group || row < 1 || row > rowCount())
        return {RowRange{1, rowCount()}};
    // A group is the run of rows around this one whose break columns agree.
    const DataSet::RowId id = rowId(row);
    // Only neighbouring rows join: with break values A, A, B, A, row 4 is a group of its own, {4,
    // 4}. Rows must be sorted by the break columns for each value to form one group.
    long first = row;
    while (first > 1 && sameGroup(group, rowId(first - 1), id))
        --first;
    long last = row;
    while (last < rowCount() && sameGroup(group, rowId(last + 1), id))
        ++last;
    return {RowRange{first, last}};
}

quint64 RowsContext::dataVersion() const { return dw_.version(); }

long RowsContext::page(long row) const
{
    if (printing_ > 0)
        return printing_;
    return pages_ ? pages_->page(row) : ExpressionContext::page(row);
}

long RowsContext::pageCount() const
{
    return pages_ ? pages_->pageCount() : ExpressionContext::pageCount();
}

} // namespace dw
