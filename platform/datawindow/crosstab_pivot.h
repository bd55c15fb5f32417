#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/expression/expression.h"

#include <QString>

#include <vector>

namespace dw {

// The source rows of a crosstab sorted into cells: distinct row keys and
// column keys in key order, and for every (row, group) pair that has source
// rows the run of them. Keys are compared as their columns order them (nulls
// first, numbers numerically, texts in GBK order); distinct values are found
// by hashing, so only the few distinct keys are ever compared.
class CrosstabPivot
{
public:
    struct Span
    {
        int row = 0;     // 0-based pivoted row
        int group = 0;   // 0-based column group
        long first = 1;  // positions in order(), 1-based
        long last = 0;
    };

    // Key columns are source column numbers; false with error for a key
    // column whose values cannot be ordered.
    bool sort(const DataSet &source, const std::vector<int> &rowKeys,
              const std::vector<int> &columnKeys, QString &error);

    // A source row of each distinct row key and of each distinct column key.
    const std::vector<DataSet::RowId> &rows() const { return rowSamples_; }
    const std::vector<DataSet::RowId> &groups() const { return groupSamples_; }
    const std::vector<Span> &cells() const { return cells_; }
    // The source rows, cell after cell.
    const std::vector<DataSet::RowId> &order() const { return order_; }

    // The value of each expression for each cell, evaluated over the source
    // rows with "for crosstab" covering the cell's rows: values[cell][value].
    bool evaluate(const DataSet &source, const QStringList &sourceNames,
                  const std::vector<Expression> &values,
                  std::vector<std::vector<rt::Value>> &out, QString &error) const;

private:
    std::vector<DataSet::RowId> rowSamples_;
    std::vector<DataSet::RowId> groupSamples_;
    std::vector<Span> cells_;
    std::vector<DataSet::RowId> order_;
};

} // namespace dw
