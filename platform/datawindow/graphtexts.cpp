#include "platform/datawindow/graphtexts.h"

#include "platform/runtime/decimal.h"

#include <cmath>

namespace dw {

namespace {

// A graph's texts read no columns: only the terms of the point being labelled.
class PointContext final : public ExpressionContext
{
public:
    PointContext(const GraphData &data, int series, int category)
        : data_(data), series_(series), category_(category)
    {
    }

    long rowCount() const override { return 1; }
    int columnCount() const override { return 0; }
    int columnIndex(const QString &) const override { return 0; }
    rt::Type columnType(int) const override { return rt::Type::Any; }
    rt::Value columnValue(int, long) const override { return {}; }
    rt::Value graphTerm(GraphTerm term, long) const override
    {
        return GraphTexts::term(term, data_, series_, category_);
    }

private:
    const GraphData &data_;
    int series_;
    int category_;
};

// Whole numbers read as whole numbers ("25", not "25.0"); others exactly as
// they were given, without the binary fraction's tail.
rt::Value number(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15)
        return rt::Value(qint64(v));
    if (const auto d = rt::Decimal::fromDouble(v))
        return rt::Value(*d);
    return rt::Value(v);
}

} // namespace

rt::Value GraphTexts::term(GraphTerm term, const GraphData &data, int series, int category)
{
    switch (term) {
    case GraphTerm::Category:
        return category >= 1 && category <= data.categoryCount() ? rt::Value(data.categories()[category - 1])
                                                                 : rt::Value(QString());
    case GraphTerm::Series:
        return series >= 1 && series <= data.seriesCount() ? rt::Value(data.series()[size_t(series - 1)].name)
                                                           : rt::Value(QString());
    case GraphTerm::SumForCategory:
        return number(data.sumForCategory(category));
    case GraphTerm::SumForGraph:
        return number(data.sumForGraph());
    case GraphTerm::PercentOfSeries:
        return rt::Value(data.percentOfSeries(series, category));
    case GraphTerm::CategoryNumber:
        return rt::Value(qint32(category));
    }
    return {};
}

QString GraphTexts::text(const QString &expression, const GraphData &data, int series, int category,
                         QString *error) const
{
    auto it = expressions_.find(expression);
    QString why;
    if (it == expressions_.end())
        it = expressions_.insert(expression, Expression::parse(expression, why));
    if (!it->isValid()) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("invalid expression \"%1\"").arg(expression) : why;
        return {};
    }
    const PointContext context(data, series, category);
    const rt::Value v = it->evaluate(context, 1, why);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return {};
    }
    return v.isNull() ? QString() : v.toString();
}

} // namespace dw
