/*
 * Shows real charts at a fixed size and checks what they report and draw. Most checks turn a chart
 * value or a fraction of the plot area into a view point, pass it to hitAt() and compare the part,
 * series and point that come back. Others read the Qt Charts objects behind the view, or the
 * pixels of a picture and a painted page. The geometry exists once the chart has been shown and
 * its events processed, which Shown does before a test asks for a position.
 */
#include "platform/datawindow/graphchart.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QXYSeries>
#include <QPicture>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace dw;

// Values are chosen so that the series are easy to tell apart: 10, 20, 30 against 4, 6, 2. 内科 is
// point 2 of both series, at chart position 1.
GraphData twoSeries()
{
    GraphData g;
    const int a = g.addSeries("急诊");
    const int b = g.addSeries("会诊");
    for (const auto &[category, va, vb] : {std::tuple{"外科", 10.0, 4.0}, {"内科", 20.0, 6.0}, {"儿科", 30.0, 2.0}}) {
        g.addData(a, category, va);
        g.addData(b, category, vb);
    }
    return g;
}

// A chart of a known size, laid out as it shows.
struct Shown
{
    GraphChart chart;

    Shown(int type, const GraphData &data)
    {
        GraphStyle style;
        style.graphType = type;
        style.title = "标题";
        style.categoryLabel = "科室名称";
        style.valueLabel = "急诊人次";
        // The fixed pixel positions in the tests, such as (300, 3) and (3, 200), count on this
        // size.
        chart.resize(600, 400);
        chart.setGraph(style, data);
        chart.show();
        // Lets the pending show and layout events run; before that, plotArea() and mapToPosition()
        // need not match the final layout.
        QApplication::processEvents();
    }

    // The view point of a chart value (category position, value).
    QPoint at(double x, double y, int series = 0) const
    {
        QChart *c = chart.chart();
        // The position goes from values to chart, then scene, then view coordinates, because
        // hitAt() takes view points. The series matters since its axes define the mapping.
        const QPointF p = c->mapToPosition(QPointF(x, y), c->series()[series]);
        return chart.mapFromScene(c->mapToScene(p));
    }

    // The view point at a fraction of the plot area: (0.5, 1) is the middle of its bottom edge, so
    // adding pixels to y from there reaches the axis labels.
    QPoint plot(double fx, double fy) const
    {
        const QRectF a = chart.chart()->plotArea();
        return chart.mapFromScene(chart.chart()->mapToScene(QPointF(a.left() + a.width() * fx, a.top() + a.height() * fy)));
    }
};

// Series and point count from 1, and 0 means that the part has none.
struct Expected
{
    GraphObjectType type;
    int series;
    int point;
};

void expectHit(const GraphChart &chart, const QPoint &at, const Expected &e, const char *what)
{
    const auto hit = chart.hitAt(at);
    // An assertion here leaves this helper but not the calling test; it keeps the lines below from
    // reading an empty optional.
    ASSERT_TRUE(hit) << what;
    EXPECT_EQ(int(hit->type), int(e.type)) << what;
    EXPECT_EQ(hit->series, e.series) << what;
    EXPECT_EQ(hit->point, e.point) << what;
}

TEST(GraphChart, HitsColumnsBarsAndTheirSurroundings)
{
    const GraphData data = twoSeries();
    {
        Shown s(7, data);   // columns side by side: series 1 left, series 2 right of each category
        // Chart positions count from 0 and points from 1, so 内科 at position 1 is point 2. The
        // value 10 lies inside its column, which reaches 20.
        expectHit(s.chart, s.at(1 - 0.125, 10), {GraphObjectType::Data, 1, 2}, "first series of 内科");
        expectHit(s.chart, s.at(2 + 0.125, 1), {GraphObjectType::Data, 2, 3}, "second series of 儿科");
        // The first column of 外科 ends at 10, so 20 is over empty plot area.
        expectHit(s.chart, s.at(0 - 0.125, 20), {GraphObjectType::Graph, 0, 0}, "above the column");
        expectHit(s.chart, s.at(0.5, 1), {GraphObjectType::Graph, 0, 0}, "between categories");
        expectHit(s.chart, QPoint(300, 3), {GraphObjectType::Title, 0, 0}, "the title");
        expectHit(s.chart, s.plot(0.5, 1) + QPoint(0, 8), {GraphObjectType::Category, 0, 0}, "a category's label");
        expectHit(s.chart, QPoint(s.plot(0.5, 1).x(), 396), {GraphObjectType::CategoryLabel, 0, 0}, "the category title");
        expectHit(s.chart, QPoint(3, 200), {GraphObjectType::ValueLabel, 0, 0}, "the value title");
        EXPECT_FALSE(s.chart.hitAt(QPoint(700, 10))) << "outside the graph";
    }
    {
        Shown s(10, data);   // stacked columns: series 2 on top of series 1
        // For 内科 the stack is 20 + 6 = 26: 10 falls in the lower part, 23 in the upper, and 27
        // above both.
        expectHit(s.chart, s.at(1, 10), {GraphObjectType::Data, 1, 2}, "stacked, lower part");
        expectHit(s.chart, s.at(1, 23), {GraphObjectType::Data, 2, 2}, "stacked, upper part");
        expectHit(s.chart, s.at(1, 27), {GraphObjectType::Graph, 0, 0}, "stacked, above");
    }
    {
        Shown s(2, data);   // horizontal bars: values along x, categories along y
        // With horizontal bars the first argument is the value and the second the category
        // position. The bar of 儿科 reaches 30, so 25 and 8 hit it and 31 does not.
        expectHit(s.chart, s.at(25, 2 - 0.125), {GraphObjectType::Data, 1, 3}, "bar of 儿科");
        expectHit(s.chart, s.at(8, 2 - 0.125), {GraphObjectType::Data, 1, 3}, "bar of 儿科 near its start");
        expectHit(s.chart, s.at(31, 2 - 0.125), {GraphObjectType::Graph, 0, 0}, "past the bar");
    }
}

TEST(GraphChart, KeepsCategoriesThatShareATextApart)
{
    GraphData data;
    const int series = data.addSeries("急诊");
    for (const auto &[category, value] : {std::pair{"急诊", 30.0}, {"急诊", 20.0}, {"心血", 10.0}})
        data.setValue(series, data.appendCategory(category), value);
    for (int type : {7, 12}) {
        Shown s(type, data);
        const auto axes = s.chart.chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1);
        const QStringList labels = static_cast<QBarCategoryAxis *>(axes[0])->categories();
        // QBarCategoryAxis does not take the same text twice, so equal labels would leave two
        // entries here and shift the last one.
        ASSERT_EQ(labels.size(), 3) << type;
        EXPECT_EQ(labels[2], "心血") << "the last category keeps its own label";
        // Zero-width spaces may set equal labels apart without showing; they are removed before
        // the visible text is compared.
        EXPECT_EQ(QString(labels[1]).remove(QChar(0x200B)), "急诊");
    }
}

TEST(GraphChart, HitsLinePointsAndSlices)
{
    GraphData data = twoSeries();
    {
        Shown s(12, data);
        expectHit(s.chart, s.at(2, 30) + QPoint(3, 2), {GraphObjectType::Data, 1, 3}, "near 儿科's point");
        // Halfway between (0, 10) and (1, 20) the line passes through (0.5, 15), too far from
        // either point to count as data.
        expectHit(s.chart, s.at(0.5, 15), {GraphObjectType::Series, 1, 0}, "on the line between points");
        expectHit(s.chart, s.at(1, 6, 1), {GraphObjectType::Data, 2, 2}, "the second line's point");
        expectHit(s.chart, s.at(1, 13), {GraphObjectType::Graph, 0, 0}, "between the lines");
    }
    {
        GraphData pie;
        const int series = pie.addSeries("比例");
        pie.addData(series, "所占比例", 25);   // from twelve to three o'clock
        pie.addData(series, "其它比例", 75);
        Shown s(13, pie);
        const QRectF a = s.chart.chart()->plotArea();
        const QPointF centre = a.center();
        // The pie's diameter is expected to be 0.7 of the plot area's shorter side.
        const double r = std::min(a.width(), a.height()) / 2 * 0.7;
        auto onPie = [&](double degrees, double part) {
            const double rad = degrees * M_PI / 180;
            // Angles run clockwise from twelve o'clock and y grows downwards, hence the minus: 90
            // degrees gives (r, 0), to the right of the centre.
            const QPointF p = centre + QPointF(std::sin(rad), -std::cos(rad)) * r * part;
            return s.chart.mapFromScene(s.chart.chart()->mapToScene(p));
        };
        expectHit(s.chart, onPie(45, 0.5), {GraphObjectType::Data, 1, 1}, "the part's slice");
        // The slice of 25 in 100 ends at 90 degrees, so this is one degree short of its neighbour.
        expectHit(s.chart, onPie(89, 0.9), {GraphObjectType::Data, 1, 1}, "the part's slice at its edge");
        expectHit(s.chart, onPie(200, 0.5), {GraphObjectType::Data, 1, 2}, "the rest's slice");
        expectHit(s.chart, onPie(45, 1.2), {GraphObjectType::Graph, 0, 0}, "beside the pie");
    }
}

TEST(GraphChart, ColoursSinglePoints)
{
    GraphData data = twoSeries();
    data.setColor(1, 2, QColor(0, 128, 255));
    data.setColor(1, 3, QColor(0, 128, 255));
    {
        Shown s(7, data);
        auto *bars = qobject_cast<QAbstractBarSeries *>(s.chart.chart()->series().first());
        ASSERT_NE(bars, nullptr);
        QList<int> selected = bars->barSets()[0]->selectedBars();
        // The selected bars come in no promised order, so they are sorted for the comparison.
        // Points 2 and 3 are bar indexes 1 and 2.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, QList<int>({1, 2}));
        EXPECT_EQ(bars->barSets()[0]->selectedColor(), QColor(0, 128, 255));
        EXPECT_TRUE(bars->barSets()[1]->selectedBars().isEmpty());
    }
    {
        Shown s(12, data);
        auto *line = qobject_cast<QXYSeries *>(s.chart.chart()->series().first());
        ASSERT_NE(line, nullptr);
        // Lines carry the colour in a configuration per point; index 1 is point 2, and point 1
        // must have none.
        EXPECT_EQ(line->pointConfiguration(1).value(QXYSeries::PointConfiguration::Color).value<QColor>(),
                  QColor(0, 128, 255));
        EXPECT_TRUE(line->pointConfiguration(0).isEmpty());
    }
}

TEST(GraphChart, DrawsItsPictureAndPrintsAtAnySize)
{
    Shown s(13, twoSeries());
    const QImage image = s.chart.picture();
    EXPECT_EQ(image.size(), QSize(600, 400) * image.devicePixelRatio());
    EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white)) << "the pie is drawn";

    QImage page(800, 500, QImage::Format_ARGB32);
    page.fill(Qt::black);
    {
        // The painter ends with this block, before the page's pixels are read.
        QPainter p(&page);
        s.chart.paint(p, QRectF(100, 50, 600, 400));
    }
    EXPECT_EQ(page.pixelColor(50, 25), QColor(Qt::black)) << "nothing drawn outside the target";
    // The target spans x 100 to 700 and y 50 to 450, so this pixel is just inside its lower left
    // corner.
    EXPECT_EQ(page.pixelColor(105, 445), QColor(Qt::white)) << "the graph's background fills the target";
    EXPECT_EQ(s.chart.size(), QSize(600, 400)) << "the view keeps its size";
}

} // namespace
