/*
 * Gives each context object its serial number and supplies the answers of a context that overrides
 * nothing, such as no arguments, a single page and aggregates over all rows.
 */
#include "platform/datawindow/expression/context.h"

#include "platform/runtime/services/services.h"

#include <atomic>

namespace dw {
namespace {

quint64 nextSerial()
{
    // Counting up before returning makes 1 the first serial, and the atomic keeps serials distinct
    // across threads.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

} // namespace

ExpressionContext::ExpressionContext() : serial_(nextSerial()) {}

// The source's serial is deliberately not copied, or expressions bound to the source would pass as
// bound to the copy.
ExpressionContext::ExpressionContext(const ExpressionContext &) : serial_(nextSerial()) {}

// Assigned contents are other contents: what was bound to this one no longer holds.
ExpressionContext &ExpressionContext::operator=(const ExpressionContext &)
{
    serial_ = nextSerial();
    return *this;
}

int ExpressionContext::argumentIndex(const QString &) const
{
    return 0;
}

rt::Value ExpressionContext::argumentValue(int) const
{
    return {};
}

QString ExpressionContext::describe(const QString &) const
{
    return QStringLiteral("!");
}

QString ExpressionContext::lookupDisplay(int column, long row) const
{
    return columnValue(column, row).toString();
}

long ExpressionContext::page(long) const
{
    return 1;
}

std::vector<RowRange> ExpressionContext::aggregateRows(AggregateScope, int, long) const
{
    // Without rows this is 1 to 0, an empty range.
    return {RowRange{1, rowCount()}};
}

rt::Value ExpressionContext::graphTerm(GraphTerm, long) const
{
    return {};
}

rt::Value ExpressionContext::crosstabSummary(CrosstabStatistic, int, long) const
{
    return {};
}

QDateTime ExpressionContext::now() const
{
    return rt::now();
}

} // namespace dw
