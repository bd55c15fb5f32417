#pragma once

#include "platform/datawindow/dataset.h"
#include "platform/datawindow/definition.h"
#include "platform/datawindow/expression/context.h"
#include "platform/runtime/value.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dw {

// A crosstab data window's design and what its last build made of it.
//
// The select returns the source rows (crosstab.source, by position). A build
// pivots them: one row per distinct row key, in key order, and one column
// group per distinct column key, ordered by the key columns in turn (nulls
// first, numbers numerically, texts in GBK order). Each group repeats the
// design's value columns, each holding its value expression evaluated over the
// source rows of that cell; a cell without source rows stays null.
//
// How a design names its parts:
//   - the columns of the crosstab's own table are the row key columns (named
//     as in crosstab.rows), then one value column per entry of crosstab.values,
//     in the same order;
//   - crosstab.source lists the retrieved columns as "name" or "name type"
//     ("xh number"); a row key without a type takes the type of its design
//     column, any other the type of the values the select returns (a value
//     column may share a key's name, as the time-of-day counts do), read
//     from its first value that is not null;
//   - a value column's heading is the text object named column + "_t"; it and
//     every object that sets crosstab.repeat: yes are repeated per group;
//   - in a repeated object "@name" (name a column key) stands for the group's
//     key text, and the value columns' names stand for the group's columns, so
//     that "sum(lqrc for all)" sums each group's own column. Inside a literal
//     of an expression the key text is escaped for that literal, so a key
//     holding a quote stays text;
//   - groups stand side by side, each as wide as the design's value columns;
//     where a heading of the header band is too narrow for the widest line
//     its group's key texts give it (a long department name), the value
//     columns under it widen to fit, and what stands right of them moves
//     with them; what stands right of the groups (the row totals) moves
//     right past the last.
//
// Generated names follow the runtime: the first group keeps the design's
// names, then a running number per name (lqrc, lqrc_1, lqrc_2; rc, rc_1, rc_2
// then rc_3 …); a value column's heading puts "_t" before the first "_"
// (lqrc_t_1); other repeated objects get "_" and the group's number.
class Crosstab
{
public:
    explicit Crosstab(Definition design);

    const Definition &design() const { return design_; }

    // The select's rows as source rows, typed as the design says or, where
    // it does not, by the first value that is not null.
    DataSet sourceRows(const std::vector<std::vector<Cell>> &rows) const;

    struct Result
    {
        Definition definition;
        std::shared_ptr<DataSet> rows;
    };
    // Pivots the primary rows of `source` into `current` (the data window's
    // definition as scripts have changed it, which the result keeps). In
    // static mode the columns of the last build stay and only the rows are
    // built again, keys without a group left out; before the first build
    // there are none to keep, so it makes them.
    bool build(const DataSet &source, const Definition &current, Result &out, QString &error);

    // Whether a definition asks for static mode: DataWindow.Crosstab.StaticMode,
    // else the design's staticmode.
    static bool staticMode(const Definition &d);

    // After a build: the column groups (1-based), their key texts (one per
    // column key), and the built column numbers that hold value n, one per group.
    int groupCount() const { return int(groups_.size()); }
    QStringList groupKeys(int group) const;
    // The group of a built column number; 0 for a column of no group (a row key).
    int groupOf(int column) const;
    std::vector<int> valueColumns(int value) const;

    // crosstabsum(n) and its kin for a built row: the statistic over the row's
    // cells of value n; nulls take no part.
    rt::Value summary(CrosstabStatistic statistic, int value, const DataSet &rows,
                      DataSet::RowId row) const;

    // The key text that replaces "@name" for a key cell.
    static QString keyText(const Cell &cell);

    // The names of the objects the last build repeated per column group; a
    // repeated text may be an expression over the built rows.
    const QStringList &repeatedObjects() const { return repeated_; }

private:
    struct Group
    {
        QStringList keys;           // one text per column key
        std::vector<int> columns;   // built column numbers, one per value
    };

    Definition design_;
    std::vector<Group> groups_;
    QSet<QString> generated_;   // lower-case names of the columns and objects a build added
    QStringList repeated_;      // names of the repeated objects of the last build
    bool built_ = false;

    bool checkDesign(QString &error) const;
    int valueColumnIndex(int value) const;   // into design_.columns
    QStringList valueColumnNames() const;
    std::vector<int> place(const Definition &current, const std::vector<QStringList> &keys, Definition &built);
    bool fillCell(const std::vector<int> &columns, const std::vector<rt::Value> &values,
                  const std::vector<ColumnType> &types, std::vector<Cell> &row, QString &error) const;
    void adoptScriptChanges(const Definition &current);
    bool repeats(const DwObject &o) const;
    Definition layout(const Definition &current, const std::vector<QStringList> &keys);
};

} // namespace dw
