#include "platform/datawindow/expression/context.h"

namespace dw {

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
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

} // namespace dw
