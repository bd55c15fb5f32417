/*
 * Checks and applies a data window's filter and sort texts and searches its rows by expression.
 * setFilter and setSort parse a text and store it in def_ without touching a row; filter and sort
 * later parse the stored text again and work on data_. Both work out their values for the rows
 * before they ask data_ to move anything, so a failing expression leaves the rows as they were. A
 * data window that shares another's rows passes filter and sort on to its primary, while find only
 * reads.
 */
#include "platform/datawindow/datawindow.h"

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/rowscontext.h"

namespace dw {

namespace {

// "name A, #2 D, upper(x) A" into its keys, split at commas outside
// parentheses and quotes.
struct SortKey
{
    QString expression;
    bool ascending = true;
};

// Quotes and parentheses stay in the parts. An empty part between two commas is kept, a blank one
// at the end is dropped: "a,,b," gives "a", "" and "b".
QStringList splitTopLevel(const QString &text)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar ch : text) {
        // Inside quotes only the same quote character counts, so a comma or parenthesis there is
        // plain text.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            --depth;
        } else if (ch == QLatin1Char(',') && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

std::vector<SortKey> parseSort(const QString &criteria)
{
    std::vector<SortKey> keys;
    for (QString part : splitTopLevel(criteria)) {
        SortKey key;
        // Only a last word of A or D is an order. "upper(name) D" gives upper(name) descending,
        // while "qty * 2" ends in "2" and stays whole, ascending.
        const qsizetype blank = part.lastIndexOf(QLatin1Char(' '));
        const QString order = blank > 0 ? part.mid(blank + 1).toUpper() : QString();
        if (order == QLatin1String("A") || order == QLatin1String("D")) {
            key.ascending = order == QLatin1String("A");
            part = part.left(blank).trimmed();
        }
        key.expression = part;
        keys.push_back(key);
    }
    return keys;
}

// Nulls equal each other and come before any value, so they lead an ascending key and end a
// descending one.
int compareValues(const rt::Value &a, const rt::Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (rt::Value::less(a, b).toBool())
        return -1;
    return rt::Value::greater(a, b).toBool() ? 1 : 0;
}

} // namespace

int DataWindow::setFilter(const QString &expression)
{
    if (!expression.trimmed().isEmpty()) {
        QString error;
        if (!Expression::parse(expression, error).isValid())
            return -1;
    }
    // Trimmed, so that a filter of blanks is stored as empty, which filterRows takes as keeping
    // all rows.
    def_.filter = expression.trimmed();
    return 1;
}

bool DataWindow::filterRows(QString *error)
{
    if (def_.filter.isEmpty()) {
        data_->filterPrimary([](DataSet::RowId) { return true; });
        return true;
    }
    QString why;
    const Expression e = Expression::parse(def_.filter, why);
    if (!e.isValid()) {
        if (error)
            *error = why;
        return false;
    }
    std::vector<DataSet::RowId> all = data_->rows(Buffer::Primary);
    const auto &filtered = data_->rows(Buffer::Filter);
    // Rows filtered out earlier are judged again, so they can come back. With 3 primary and 2
    // filtered rows, the context's rows 4 and 5 are the filtered ones.
    all.insert(all.end(), filtered.begin(), filtered.end());
    const RowsContext context(*this, all, 0);
    // Indexed by row id, not by position, because the predicate below receives ids: ids 4, 9 and 2
    // need 10 slots.
    std::vector<char> keep(all.empty() ? 0 : *std::max_element(all.begin(), all.end()) + 1, 0);
    for (long row = 1; row <= long(all.size()); ++row) {
        const rt::Value v = e.evaluate(context, row, why);
        if (!why.isEmpty()) {
            if (error)
                *error = why;
            return false;   // nothing moved yet
        }
        // A null result counts as false.
        keep[all[size_t(row - 1)]] = !v.isNull() && v.toBool();
    }
    data_->filterPrimary([&keep](DataSet::RowId id) { return keep[id] != 0; });
    return true;
}

int DataWindow::filter()
{
    // The primary's own filter text applies, not the one set on this data window.
    if (primary_)
        return primary_->filter();
    if (!filterRows(nullptr))
        return -1;
    afterRowsChanged();
    // A row number that still fits is kept. With 5 rows left, current row 7 becomes 1; with none
    // left it becomes 0.
    if (currentRow_ > rowCount() || (currentRow_ == 0 && rowCount() > 0))
        changeCurrentRow(rowCount() > 0 ? 1 : 0);
    return 1;
}

int DataWindow::setSort(const QString &criteria)
{
    // All keys must parse before the text is stored, so a bad one leaves the old sort in place. An
    // empty text has no keys and clears the sort.
    for (const SortKey &key : parseSort(criteria)) {
        QString error;
        if (!Expression::parse(key.expression, error).isValid())
            return -1;
    }
    def_.sort = criteria.trimmed();
    return 1;
}

bool DataWindow::sortRows(QString *error)
{
    const std::vector<SortKey> keys = parseSort(def_.sort);
    if (keys.empty())
        return true;
    const std::vector<DataSet::RowId> rows = data_->rows(Buffer::Primary);
    const RowsContext context(*this, rows, currentRow_);

    // A key that is a plain column compares the stored cells; any other key is
    // computed once per row.
    struct Prepared
    {
        // 0 marks a computed key, whose results are in values.
        int column = 0;
        bool ascending = true;
        std::vector<rt::Value> values;   // by row id, for computed keys
        std::vector<quint32> ranks;      // by row id, for text columns
    };
    std::vector<Prepared> prepared;
    const size_t idLimit = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end()) + 1;
    for (const SortKey &key : keys) {
        Prepared p;
        p.ascending = key.ascending;
        const QString name = key.expression.trimmed();
        // "#2" is column 2. A name that is no column gives 0 and is evaluated as an expression.
        p.column = name.startsWith(QLatin1Char('#')) ? name.mid(1).toInt() : columnNumber(name);
        if (p.column >= 1 && p.column <= int(def_.columns.size()) && data_->column(p.column).storesText()) {
            // Ranks let the comparison below compare integers instead of texts.
            p.ranks = data_->column(p.column).textRanks(rows, idLimit);
        } else if (p.column < 1 || p.column > int(def_.columns.size())) {
            p.column = 0;
            QString why;
            const Expression e = Expression::parse(key.expression, why);
            if (!e.isValid()) {
                if (error)
                    *error = why;
                return false;
            }
            p.values.resize(idLimit);
            for (long row = 1; row <= long(rows.size()); ++row) {
                p.values[rows[size_t(row - 1)]] = e.evaluate(context, row, why);
                if (!why.isEmpty()) {
                    if (error)
                        *error = why;
                    return false;
                }
            }
        }
        prepared.push_back(std::move(p));
    }
    data_->sortPrimary([&](DataSet::RowId a, DataSet::RowId b) {
        for (const Prepared &p : prepared) {
            int c;
            // Ranks are tested first because a text column has its column number set too.
            if (!p.ranks.empty())
                c = p.ranks[a] < p.ranks[b] ? -1 : (p.ranks[a] > p.ranks[b] ? 1 : 0);
            else if (p.column)
                c = data_->column(p.column).compare(a, b);
            else
                c = compareValues(p.values[a], p.values[b]);
            // Descending tests c > 0 rather than negating the ascending answer, so that equal rows
            // answer false both ways, as a strict ordering must.
            if (c != 0)
                return p.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    return true;
}

int DataWindow::sort()
{
    if (primary_)
        return primary_->sort();
    if (!sortRows(nullptr))
        return -1;
    afterRowsChanged();
    return 1;
}

long DataWindow::find(const QString &expression, long start, long end) const
{
    QString error;
    const Expression e = Expression::parse(expression, error);
    if (!e.isValid())
        return -1;
    const long n = rowCount();
    // Must come before the clamps, since std::clamp is undefined when its upper bound is below its
    // lower one.
    if (n == 0)
        return 0;
    start = std::clamp(start, 1L, n);
    end = std::clamp(end, 1L, n);
    const RowsContext context(*this, data_->rows(Buffer::Primary), currentRow_);
    // Taken after clamping: among 10 rows, 12 to 3 searches backwards from 10 to 3.
    const long step = end >= start ? 1 : -1;
    for (long row = start;; row += step) {
        const rt::Value v = e.evaluate(context, row, error);
        // An error on a row reached before a match ends the search.
        if (!error.isEmpty())
            return -1;
        if (!v.isNull() && v.toBool())
            return row;
        // Tested after the row itself, so both ends are searched in either direction.
        if (row == end)
            return 0;
    }
}

} // namespace dw
