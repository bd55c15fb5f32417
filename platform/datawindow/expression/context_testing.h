/*
 * Answers an expression's questions from public containers that a test fills by hand, so
 * evaluation needs no real data window. Columns, rows and arguments are numbered from 1 over
 * vectors that start at 0, and access by number expects one that exists. Only set() raises the
 * data version; a test that changes rows or columns directly has to change version or layout
 * itself, or results kept under the old number may be reused.
 */
#pragma once

#include "platform/datawindow/expression/context.h"

#include <QHash>
#include <QStringList>

#include <map>
#include <vector>

namespace dw::testing {

// An in-memory data window for expression tests: named columns over rows of
// values, retrieval arguments, code tables, group 1 breaking on one column,
// pages of a fixed number of rows, and answers for Describe, the graph terms
// and the crosstab summaries.
class TestContext : public ExpressionContext
{
public:
    struct Column
    {
        QString name;
        QString dbName;
        rt::Type type = rt::Type::String;
    };

    std::vector<Column> columnList;
    // Each inner vector is one row and needs a value for every entry of columnList.
    std::vector<std::vector<rt::Value>> rows;
    std::vector<std::pair<QString, rt::Value>> arguments;
    QHash<QString, QString> properties;                 // describe: lower-case path -> answer
    std::map<int, QHash<QString, QString>> codeTables;  // column -> stored text -> display text
    int groupColumn = 0;                                // group 1 breaks where this column changes
    long rowsPerPage = 0;                               // 0: one page
    long current = 1;
    QDateTime clock = QDateTime(QDate(2014, 4, 23), QTime(8, 30, 0), Qt::UTC);
    std::map<GraphTerm, rt::Value> graph;
    std::map<std::pair<CrosstabStatistic, int>, rt::Value> crosstab;
    // Starts at 1 because a data version of 0 turns the reuse of aggregates off.
    quint64 version = 1;
    quint64 layout = 1;

    void set(int column, long row, const rt::Value &value)
    {
        rows[size_t(row - 1)][size_t(column - 1)] = value;
        ++version;
    }

    long rowCount() const override { return long(rows.size()); }
    long currentRow() const override { return current; }
    int columnCount() const override { return int(columnList.size()); }

    int columnIndex(const QString &name) const override
    {
        for (size_t i = 0; i < columnList.size(); ++i) {
            // The first match wins. Testing dbName for emptiness keeps an empty name from matching
            // a column merely because it has no database name.
            if (columnList[i].name.compare(name, Qt::CaseInsensitive) == 0
                || (!columnList[i].dbName.isEmpty() && columnList[i].dbName.compare(name, Qt::CaseInsensitive) == 0))
                return int(i) + 1;
        }
        return 0;
    }

    rt::Type columnType(int column) const override { return columnList[size_t(column - 1)].type; }

    rt::Value columnValue(int column, long row) const override
    {
        // Counts value reads, so a test can tell whether an aggregate was computed again or
        // reused. lookupDisplay passes through here and counts too; groupOf reads the rows
        // directly and does not.
        ++reads;
        return rows[size_t(row - 1)][size_t(column - 1)];
    }

    int argumentIndex(const QString &name) const override
    {
        for (size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return int(i) + 1;
        }
        return 0;
    }

    rt::Value argumentValue(int argument) const override { return arguments[size_t(argument - 1)].second; }

    QString describe(const QString &property) const override
    {
        return properties.value(property.toLower(), QStringLiteral("!"));
    }

    QString lookupDisplay(int column, long row) const override
    {
        const QString stored = columnValue(column, row).toString();
        const auto table = codeTables.find(column);
        // A stored text that its table lacks is shown unchanged.
        return table == codeTables.end() ? stored : table->second.value(stored, stored);
    }

    // With three rows to a page, row 3 is on page 1 and row 4 on page 2.
    long page(long row) const override { return rowsPerPage > 0 ? (row - 1) / rowsPerPage + 1 : 1; }
    long pageCount() const override
    {
        // Rounds up: seven rows at three to a page make (7 + 2) / 3 = 3 pages. No rows still make
        // one page.
        return rowsPerPage > 0 ? std::max(1L, (rowCount() + rowsPerPage - 1) / rowsPerPage) : 1;
    }

    std::vector<RowRange> aggregateRows(AggregateScope scope, int group, long row) const override
    {
        if (scope == AggregateScope::Page && rowsPerPage > 0) {
            const long first = (page(row) - 1) * rowsPerPage + 1;
            // The last page may be short: for row 7 of seven, at three to a page, first is 7 and
            // last is min(7, 9) = 7.
            return {RowRange{first, std::min(rowCount(), first + rowsPerPage - 1)}};
        }
        if (scope == AggregateScope::Group && group == 1 && groupColumn > 0)
            return {groupOf(row)};
        // Groups other than 1, and the crosstab, graph and default scopes, cover all rows.
        return {RowRange{1, rowCount()}};
    }

    rt::Value graphTerm(GraphTerm term, long) const override
    {
        const auto it = graph.find(term);
        return it == graph.end() ? rt::Value() : it->second;
    }

    rt::Value crosstabSummary(CrosstabStatistic statistic, int value, long) const override
    {
        const auto it = crosstab.find({statistic, value});
        return it == crosstab.end() ? rt::Value() : it->second;
    }

    quint64 dataVersion() const override { return version; }
    quint64 layoutVersion() const override { return layout; }
    QDateTime now() const override { return clock; }

    // Mutable because columnValue is const yet has to count.
    mutable long reads = 0;

private:
    RowRange groupOf(long row) const
    {
        // Values are compared by their describe() text.
        const auto key = [&](long r) { return rows[size_t(r - 1)][size_t(groupColumn - 1)].describe(); };
        long first = row;
        long last = row;
        // Grows outward from the row while neighbours share its key, so equal values further off
        // form another group: with A, A, B, A, row 1 gives 1 to 2 and row 4 gives 4 to 4.
        while (first > 1 && key(first - 1) == key(row))
            --first;
        while (last < rowCount() && key(last + 1) == key(row))
            ++last;
        return {first, last};
    }
};

} // namespace dw::testing
