/*
 * Keeps a graph's numbers as a table of series by categories, and maps the runtime's graph type
 * numbers to a shape. The length of categories_ rules the table: a series' values vector has one
 * slot per category, whichever of the two was added first. Series and category numbers start at 1
 * and are turned into indexes at the access; the find methods answer 0 for an unknown name. The
 * sums read through value(), so an empty slot counts as 0 in them.
 */
#include "platform/datawindow/graph.h"

namespace dw {

std::optional<GraphKind> GraphKind::of(int graphType)
{
    using S = GraphKind::Shape;
    switch (graphType) {
    case 2: case 3: case 4:
        return GraphKind{S::Bar, false};
    case 5: case 6:
        return GraphKind{S::Bar, true};
    case 7: case 8: case 9:
        return GraphKind{S::Column, false};
    case 10: case 11:
        return GraphKind{S::Column, true};
    case 12: case 17:
        return GraphKind{S::Line, false};
    case 13: case 15:
        return GraphKind{S::Pie, false};
    default:
        return std::nullopt;
    }
}

int GraphData::addSeries(const QString &name)
{
    if (const int found = findSeries(name))
        return found;
    // A late series starts with an empty slot for each category already there, so value() can
    // index it at once.
    series_.push_back(Series{name, std::vector<std::optional<double>>(size_t(categories_.size())), {}});
    return int(series_.size());
}

int GraphData::addCategory(const QString &name)
{
    if (const int found = findCategory(name))
        return found;
    return appendCategory(name);
}

int GraphData::appendCategory(const QString &name)
{
    categories_.append(name);
    // Lengthens every series together with the category list; without this the new category's
    // number would index past the end of values.
    for (Series &s : series_)
        s.values.emplace_back();
    return int(categories_.size());
}

int GraphData::findSeries(const QString &name) const
{
    for (size_t i = 0; i < series_.size(); ++i) {
        if (series_[i].name == name)
            return int(i) + 1;
    }
    return 0;
}

int GraphData::findCategory(const QString &name) const
{
    // indexOf gives -1 when the name is missing, which becomes 0; of categories that share a name
    // it finds the first.
    return int(categories_.indexOf(name)) + 1;
}

int GraphData::addData(int series, const QString &category, double value)
{
    // Checked before the category is added, so a refused series leaves no stray category behind.
    if (series < 1 || series > seriesCount())
        return -1;
    const int point = addCategory(category);
    std::optional<double> &slot = series_[size_t(series - 1)].values[size_t(point - 1)];
    // An empty slot starts from 0 and later values add up: 30 and then 10 under one category give
    // 40.
    slot = slot.value_or(0) + value;
    return point;
}

void GraphData::setValue(int series, int category, std::optional<double> value)
{
    if (series >= 1 && series <= seriesCount() && category >= 1 && category <= categoryCount())
        series_[size_t(series - 1)].values[size_t(category - 1)] = value;
}

std::optional<double> GraphData::value(int series, int category) const
{
    if (series < 1 || series > seriesCount() || category < 1 || category > categoryCount())
        return std::nullopt;
    return series_[size_t(series - 1)].values[size_t(category - 1)];
}

int GraphData::setColor(int series, int category, const QColor &color)
{
    if (series < 1 || series > seriesCount() || category < 1 || category > categoryCount())
        return -1;
    series_[size_t(series - 1)].colors[category] = color;
    return 1;
}

std::optional<QColor> GraphData::color(int series, int category) const
{
    if (series < 1 || series > seriesCount())
        return std::nullopt;
    const auto &colors = series_[size_t(series - 1)].colors;
    // The category is not range-checked here: a number without a colour is simply absent from the
    // map.
    const auto it = colors.find(category);
    return it == colors.end() ? std::nullopt : std::optional<QColor>(it->second);
}

void GraphData::clear()
{
    categories_.clear();
    series_.clear();
}

double GraphData::sumForCategory(int category) const
{
    double sum = 0;
    for (int s = 1; s <= seriesCount(); ++s)
        sum += value(s, category).value_or(0);
    return sum;
}

double GraphData::sumForGraph() const
{
    double sum = 0;
    for (int s = 1; s <= seriesCount(); ++s)
        sum += sumForSeries(s);
    return sum;
}

double GraphData::sumForSeries(int series) const
{
    double sum = 0;
    for (int c = 1; c <= categoryCount(); ++c)
        sum += value(series, c).value_or(0);
    return sum;
}

double GraphData::percentOfSeries(int series, int category) const
{
    const double total = sumForSeries(series);
    // The share is a fraction, not a percentage: with values 25 and 75 the first point gives 0.25.
    return total == 0 ? 0 : value(series, category).value_or(0) / total;
}

} // namespace dw
