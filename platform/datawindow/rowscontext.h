#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/expression/context.h"
#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/rowsowner.h"

#include <map>
#include <vector>

namespace dw {

struct PageMap;

// A data window's rows as its expressions see them: the rows of one buffer
// (or, for a filter, of the primary and filter buffers together), numbered
// from 1 in the order given.
class RowsContext final : public ExpressionContext
{
public:
    RowsContext(const RowsOwner &dw, const std::vector<DataSet::RowId> &rows, long currentRow);

    long rowCount() const override { return long(rows_.size()); }
    long currentRow() const override { return current_; }
    int columnCount() const override;
    int columnIndex(const QString &name) const override;
    rt::Type columnType(int column) const override;
    rt::Value columnValue(int column, long row) const override;
    int argumentIndex(const QString &name) const override;
    rt::Value argumentValue(int argument) const override;
    QString describe(const QString &property) const override;
    QString lookupDisplay(int column, long row) const override;
    rt::Value crosstabSummary(CrosstabStatistic statistic, int value, long row) const override;
    std::vector<RowRange> aggregateRows(AggregateScope scope, int group, long row) const override;
    quint64 dataVersion() const override;
    long page(long row) const override;
    long pageCount() const override;

    // The pages the rows print on, for page(), pageCount() and "for page"
    // aggregates; without them every row is on page 1 of 1. Only for a
    // context over the primary buffer, whose rows the pages number. While a
    // page is printed, printing names it: page() answers it for every band
    // on it, a summary alone on the last page included.
    void setPages(const PageMap *pages, long printing = 0)
    {
        pages_ = pages;
        printing_ = printing;
    }

    DataSet::RowId rowId(long row) const { return rows_[size_t(row - 1)]; }

private:
    const RowsOwner &dw_;
    const std::vector<DataSet::RowId> &rows_;
    long current_;
    mutable std::map<int, Expression> computes_;   // by object index, parsed on first use
    mutable int depth_ = 0;
    const PageMap *pages_ = nullptr;
    long printing_ = 0;

    rt::Value computeValue(int object, long row) const;
    bool sameGroup(int group, DataSet::RowId a, DataSet::RowId b) const;
};

} // namespace dw
