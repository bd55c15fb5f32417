#pragma once

#include "platform/datawindow/expression/ast.h"
#include "platform/runtime/value.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace dw {

// The terms a graph's texts and values use, written without parentheses.
enum class GraphTerm { Category, Series, SumForCategory, SumForGraph, PercentOfSeries, CategoryNumber };

enum class CrosstabStatistic { Sum, Min, Max, Avg, Count };

// Rows first to last, counted from 1 in the buffer the expression runs over.
struct RowRange
{
    long first = 1;
    long last = 0;
};

// What an expression can ask of the data window it runs in. The engine
// implements it over its buffers; columns are named without regard to case
// and resolved to their numbers once, when an expression is bound.
class ExpressionContext
{
public:
    ExpressionContext();
    ExpressionContext(const ExpressionContext &other);
    ExpressionContext &operator=(const ExpressionContext &other);
    virtual ~ExpressionContext() = default;

    // A number no other context object shares, not even one made later at the
    // same address: expressions stay bound to the context they last ran in.
    quint64 serial() const { return serial_; }

    virtual long rowCount() const = 0;
    virtual long currentRow() const { return rowCount() > 0 ? 1 : 0; }

    virtual int columnCount() const = 0;
    // The number (from 1) of the column of that name or database name
    // ("table.column"), without regard to case; 0 when there is none.
    virtual int columnIndex(const QString &name) const = 0;
    virtual rt::Type columnType(int column) const = 0;
    virtual rt::Value columnValue(int column, long row) const = 0;

    // Retrieval arguments by name, without regard to case; 0 when there is none.
    virtual int argumentIndex(const QString &name) const;
    virtual rt::Value argumentValue(int argument) const;

    // What Describe answers for the property path ("!" when unknown).
    virtual QString describe(const QString &property) const;
    // The text the column shows for the row: its code table's display value.
    virtual QString lookupDisplay(int column, long row) const;

    virtual long page(long row) const;
    virtual long pageCount() const { return 1; }

    // The rows an aggregate covers when evaluated for `row`: all rows, those of
    // the row's group (1 the outermost), of its page, of its crosstab cell or
    // of its graph. Default covers all rows for every scope.
    virtual std::vector<RowRange> aggregateRows(AggregateScope scope, int group, long row) const;

    virtual rt::Value graphTerm(GraphTerm term, long row) const;
    // crosstabsum(n) and its kin: the statistic over the row's generated columns
    // of the crosstab's n-th value.
    virtual rt::Value crosstabSummary(CrosstabStatistic statistic, int value, long row) const;

    // A number that changes whenever this context's columns or arguments
    // change (a new definition), so that bound expressions resolve their
    // names again.
    virtual quint64 layoutVersion() const { return 0; }

    // A number that changes whenever this context's rows or values change, so
    // that aggregates computed once can be reused for the following rows; 0
    // turns reuse off. A context made for one pass over fixed rows can answer 1.
    virtual quint64 dataVersion() const { return 0; }

    // The clock of today() and now(): the runtime's client clock unless the
    // context says otherwise.
    virtual QDateTime now() const;

private:
    quint64 serial_;
};

} // namespace dw
