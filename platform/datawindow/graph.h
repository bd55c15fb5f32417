#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace dw {

// What lies under the pointer in a graph, with the runtime's numbers
// (ObjectAtPointer's answer).
enum class GraphObjectType {
    Graph = 0,          // anywhere in the graph that is nothing below
    Series = 1,         // a line of a line graph, or a series in the legend
    Data = 2,           // a column, a bar, a slice or a point
    Category = 3,       // a category's tick label
    Title = 4,
    SeriesLabel = 5,
    CategoryLabel = 6,  // the category axis title
    ValueLabel = 7,     // the value axis title
    Legend = 8,
    SeriesAxis = 9,
    CategoryAxis = 10,
    ValueAxis = 11,
};

// How a graph type is drawn. The runtime's graph types by number: 1 area,
// 2 bar, 3 bar 3D, 4 bar 3D solid, 5 stacked bar, 6 stacked bar 3D, 7 column,
// 8 column 3D, 9 column 3D solid, 10 stacked column, 11 stacked column 3D,
// 12 line, 13 pie, 14 scatter, 15 pie 3D, 16 area 3D, 17 line 3D. The 3D kinds
// are drawn flat; area and scatter are not drawn.
struct GraphKind
{
    enum class Shape { Column, Bar, Line, Pie };
    Shape shape = Shape::Column;
    bool stacked = false;

    // nullopt for a number that is no graph type this system draws.
    static std::optional<GraphKind> of(int graphType);
};

// A graph's values: categories along one axis, one or more series of values,
// one value (or none) per category. Series and categories are numbered from
// 1 as the runtime numbers them.
class GraphData
{
public:
    struct Series
    {
        QString name;
        std::vector<std::optional<double>> values;   // one per category
        std::map<int, QColor> colors;                // by category number
    };

    const QStringList &categories() const { return categories_; }
    const std::vector<Series> &series() const { return series_; }
    int seriesCount() const { return int(series_.size()); }
    int categoryCount() const { return int(categories_.size()); }

    // The number of the series or category of that name, added when new.
    int addSeries(const QString &name);
    int addCategory(const QString &name);
    // A new category even when one of that name is there: categories told
    // apart by something other than their text.
    int appendCategory(const QString &name);
    int findSeries(const QString &name) const;     // 0 when there is none
    int findCategory(const QString &name) const;   // 0 when there is none
    // Adds value to the series under the category (a new category when it is
    // not there yet); answers the data point's number, or -1 for no series.
    int addData(int series, const QString &category, double value);
    void setValue(int series, int category, std::optional<double> value);
    std::optional<double> value(int series, int category) const;
    // -1 for a series or point that does not exist.
    int setColor(int series, int category, const QColor &color);
    std::optional<QColor> color(int series, int category) const;
    void clear();

    // The terms of labels and legends: every series' value of the category,
    // every value of the graph, and a point's share of its series (0 when the
    // series sums to 0).
    double sumForCategory(int category) const;
    double sumForGraph() const;
    double sumForSeries(int series) const;
    double percentOfSeries(int series, int category) const;

private:
    QStringList categories_;
    std::vector<Series> series_;
};

// How a graph is drawn: its type, texts and their fonts. Display expressions
// (over category, series, sumforcategory, sumforgraph, percentofseries and
// categorynumber) give the texts of the title, the data labels and the legend
// entries; an empty one keeps the plain text (the title, no data label, the
// category or series name).
struct GraphStyle
{
    enum class Legend { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    int graphType = 7;
    QString title;
    QString titleExpression;
    QString categoryLabel;   // the category axis title
    QString valueLabel;      // the value axis title, drawn upwards
    Legend legend = Legend::None;
    QString labelExpression;
    QString legendExpression;
    QFont titleFont;
    QFont labelFont;
    QFont legendFont;
    QColor background = Qt::white;
};

} // namespace dw
