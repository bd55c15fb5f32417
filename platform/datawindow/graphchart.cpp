/*
 * Draws a graph's values as a Qt chart, in a view, an image or another painter, and tells what
 * lies under a point of the view. makeChart() builds the chart from a style, the data and the
 * expression texts; setGraph() puts a new one into the view, and the longer paint() lays one out
 * in a scene of its own. hitAt() works the other way, trying the data first and the surrounding
 * parts next. It recomputes bars, slices and points from style_ and data_, so its geometry must
 * change together with addBars(), addLines() and addPie().
 */
#include "platform/datawindow/graphchart.h"

#include <QBarCategoryAxis>
#include <QHash>
#include <QBarSet>
#include <QBarSeries>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace dw {

namespace {

// A category axis keeps one label per text, so categories that share a text
// (two departments whose short names agree) would lose their labels and
// shift every later one: each repeat gets invisible marks to stay apart.
QStringList axisLabels(const QStringList &categories)
{
    QStringList labels;
    // Counts start at 0, so the first 内科 keeps its plain text, the second gets one zero-width
    // space and a third would get two.
    QHash<QString, int> seen;
    for (const QString &c : categories)
        labels << c + QString(seen[c]++, QChar(0x200B));
    return labels;
}


using GraphShape = GraphKind::Shape;

// Qt Charts' own bar width: half of a category's width.
constexpr double kBarWidth = 0.5;
// How near the pointer must come to a line's point or segment, in pixels.
constexpr double kLineReach = 6.0;

// Slices and series in colours that stand apart, in turn.
const QColor &paletteColor(int index)
{
    static const QColor colors[] = {
        QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
        QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
        QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf), QColor(0xae, 0xc7, 0xe8), QColor(0xff, 0xbb, 0x78),
    };
    return colors[size_t(index) % std::size(colors)];
}

GraphKind kindOf(const GraphStyle &style)
{
    return GraphKind::of(style.graphType).value_or(GraphKind{});
}

// A chart title is rich text: line breaks of the title become <br>.
QString titleHtml(const QString &text)
{
    // Escaping comes first, or it would turn the break tags into visible text. The two-character
    // line end is replaced before its single characters, or one line break would become two.
    QString t = text.toHtmlEscaped();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return t;
}

Qt::Alignment legendAlignment(GraphStyle::Legend legend)
{
    switch (legend) {
    case GraphStyle::Legend::Left: return Qt::AlignLeft;
    case GraphStyle::Legend::Top: return Qt::AlignTop;
    case GraphStyle::Legend::Bottom: return Qt::AlignBottom;
    default: return Qt::AlignRight;
    }
}

// The value axis from 0 (or the lowest value below it) to past the highest.
QValueAxis *valueAxis(const GraphStyle &style, const GraphData &data, bool stacked)
{
    double low = 0;
    double high = 0;
    for (int c = 1; c <= data.categoryCount(); ++c) {
        // In a stack, positive and negative values pile up on their own sides of zero, so 3, -2
        // and 4 need a range from -2 to 7. Side by side, the largest and smallest single values
        // count.
        double up = 0;
        double down = 0;
        for (int s = 1; s <= data.seriesCount(); ++s) {
            const double v = data.value(s, c).value_or(0);
            if (stacked)
                (v >= 0 ? up : down) += v;
            else
                up = std::max(up, v), down = std::min(down, v);
        }
        high = std::max(high, up);
        low = std::min(low, down);
    }
    auto *axis = new QValueAxis;
    // Data that is empty or all zero would give a range without height; it becomes 0 to 1.
    axis->setRange(low, high > low ? high : low + 1);
    axis->applyNiceNumbers();
    // Counts read as counts: no decimals while every tick is a whole number.
    const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    // Ticks lie one step apart from the minimum, so both being whole makes them all whole: 0 to 40
    // with five ticks steps by 10, while 0 to 1 steps by 0.25 and keeps its decimals.
    if (step == std::trunc(step) && axis->min() == std::trunc(axis->min()))
        axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTitleText(style.valueLabel);
    return axis;
}

// A bar set has one colour of its own and one for its selected bars: the
// points given the first point colour are drawn selected in it. Points
// given yet other colours keep the set's colour.
void colorBars(QBarSet &set, const GraphData::Series &series)
{
    if (series.colors.empty())
        return;
    // The map is ordered by category, so this is the colour of the lowest numbered coloured point,
    // not of the one coloured first.
    const QColor color = series.colors.begin()->second;
    QList<int> bars;
    for (const auto &[category, c] : series.colors) {
        if (c == color)
            bars.append(category - 1);
    }
    set.setSelectedColor(color);
    set.selectBars(bars);
}

void addBars(QChart &chart, const GraphStyle &style, const GraphData &data, GraphKind kind)
{
    const bool horizontal = kind.shape == GraphShape::Bar;
    QAbstractBarSeries *series = nullptr;
    if (horizontal)
        series = kind.stacked ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                              : new QHorizontalBarSeries;
    else
        series = kind.stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries) : new QBarSeries;
    // barAt() computes bar edges from the same constant; a width changed here alone would shift
    // the hit areas off the drawn bars.
    series->setBarWidth(kBarWidth);
    for (int s = 1; s <= data.seriesCount(); ++s) {
        auto *set = new QBarSet(data.series()[size_t(s - 1)].name);
        set->setColor(paletteColor(s - 1));
        set->setBorderColor(paletteColor(s - 1));
        // A missing value is drawn as 0, since leaving it out would move the later bars to the
        // wrong category.
        for (int c = 1; c <= data.categoryCount(); ++c)
            set->append(data.value(s, c).value_or(0));
        colorBars(*set, data.series()[size_t(s - 1)]);
        series->append(set);
    }
    // The series and both axes join the chart before attachAxis(), which needs them to belong to
    // the same chart. The chart owns them from then on.
    chart.addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(axisLabels(data.categories()));
    categories->setTitleText(style.categoryLabel);
    QValueAxis *values = valueAxis(style, data, kind.stacked);
    chart.addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart.addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
}

void addLines(QChart &chart, const GraphStyle &style, const GraphData &data)
{
    auto *categories = new QBarCategoryAxis;
    categories->append(axisLabels(data.categories()));
    categories->setTitleText(style.categoryLabel);
    QValueAxis *values = valueAxis(style, data, false);
    chart.addAxis(categories, Qt::AlignBottom);
    chart.addAxis(values, Qt::AlignLeft);
    for (int s = 1; s <= data.seriesCount(); ++s) {
        auto *line = new QLineSeries;
        line->setName(data.series()[size_t(s - 1)].name);
        line->setPointsVisible(true);
        line->setColor(paletteColor(s - 1));
        for (int c = 1; c <= data.categoryCount(); ++c) {
            // A category axis puts its first category at 0, hence c - 1, which lineAt() uses as
            // well. A missing value is drawn at 0 and does not break the line.
            line->append(c - 1, data.value(s, c).value_or(0));
            if (const auto color = data.color(s, c))
                line->setPointConfiguration(c - 1, {{QXYSeries::PointConfiguration::Color, *color}});
        }
        // The lines are added in series order; lineAt() relies on the position in the chart's list
        // being the series number less 1.
        chart.addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
    }
}

// One pie, of the first series: the runtime draws a pie per series, this
// system's graphs have one.
void addPie(QChart &chart, const GraphStyle &style, const GraphData &data, const GraphTexts &texts)
{
    auto *pie = new QPieSeries;
    // Room beside the pie for the slice labels, which Qt Charts cuts short.
    pie->setPieSize(style.labelExpression.isEmpty() ? 0.7 : 0.55);
    chart.addSeries(pie);
    if (data.seriesCount() < 1)
        return;
    for (int c = 1; c <= data.categoryCount(); ++c) {
        // A category without a value still gets its slice of 0, which keeps slice positions in
        // step with category numbers for the legend below and for pieAt().
        auto *slice = pie->append(data.categories()[c - 1], data.value(1, c).value_or(0));
        slice->setColor(data.color(1, c).value_or(paletteColor(c - 1)));
        slice->setBorderColor(Qt::white);
        const QString label = style.labelExpression.isEmpty() ? QString()
                                                              : texts.text(style.labelExpression, data, 1, c);
        slice->setLabel(label);
        slice->setLabelFont(style.labelFont);
        // An expression can leave a slice unlabelled by giving blanks, for instance a single space
        // for the categories past a certain number.
        slice->setLabelVisible(!label.trimmed().isEmpty());
        slice->setLabelPosition(QPieSlice::LabelOutside);
    }
    // The legend shows the categories; its texts are set once the slices
    // have made their markers.
    const QList<QLegendMarker *> markers = chart.legend()->markers(pie);
    for (int c = 1; c <= int(markers.size()) && c <= data.categoryCount(); ++c) {
        markers[c - 1]->setLabel(style.legendExpression.isEmpty() ? data.categories()[c - 1]
                                                                   : texts.text(style.legendExpression, data, 1, c));
    }
}

QString titleOf(const GraphStyle &style, const GraphData &data, const GraphTexts &texts)
{
    if (style.titleExpression.isEmpty())
        return style.title;
    // A title belongs to no data point, so its expression is worked out for series 1 and category
    // 1: sumforgraph is the same at any point, but category gives the first category's name.
    return texts.text(style.titleExpression, data, 1, 1);
}

double angleOf(const QPointF &centre, const QPointF &p)
{
    // Clockwise from twelve o'clock, as the slices' angles run.
    double a = qRadiansToDegrees(std::atan2(p.x() - centre.x(), centre.y() - p.y()));
    // atan2 gives -180 to 180: a point straight left of the centre comes out at -90 and becomes
    // 270.
    return a < 0 ? a + 360 : a;
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    // This is the squared length, as the projection needs it. t is where p falls along the
    // segment, 0 at a and 1 at b, and the clamp keeps the nearest point between the ends. Two
    // equal ends give t = 0, so the distance to a.
    const double length = QPointF::dotProduct(d, d);
    const double t = length == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace

GraphChart::GraphChart(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setGraph(style_, data_);
}

GraphChart::~GraphChart() = default;

QChart *GraphChart::makeChart(const GraphStyle &style, const GraphData &data, const GraphTexts &texts)
{
    // The unique_ptr frees the chart if something throws midway; release() then hands ownership to
    // the caller.
    auto chart = std::make_unique<QChart>();
    chart->setBackgroundBrush(style.background);
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setTitleFont(style.titleFont);
    chart->setTitle(titleHtml(titleOf(style, data, texts)));
    chart->legend()->setFont(style.legendFont);
    const GraphKind kind = kindOf(style);
    switch (kind.shape) {
    case GraphShape::Column:
    case GraphShape::Bar:
        addBars(*chart, style, data, kind);
        break;
    case GraphShape::Line:
        addLines(*chart, style, data);
        break;
    case GraphShape::Pie:
        addPie(*chart, style, data, texts);
        break;
    }
    // Column, bar and line legends list series, so with unnamed series alone they would show blank
    // entries and stay hidden. A pie's legend lists categories and needs no series name.
    const bool namedSeries = kind.shape == GraphShape::Pie
                             || std::any_of(data.series().begin(), data.series().end(),
                                            [](const GraphData::Series &s) { return !s.name.isEmpty(); });
    chart->legend()->setVisible(style.legend != GraphStyle::Legend::None && namedSeries);
    chart->legend()->setAlignment(legendAlignment(style.legend));
    return chart.release();
}

void GraphChart::setGraph(const GraphStyle &style, const GraphData &data)
{
    style_ = style;
    data_ = data;
    QChart *old = chart();
    setChart(makeChart(style_, data_, texts_));
    delete old;   // setChart leaves the old chart to its caller
}

QImage GraphChart::picture() const
{
    return const_cast<GraphChart *>(this)->grab().toImage();
}

void GraphChart::paint(QPainter &painter, const QRectF &target) const
{
    // Lays the chart out at the view's own size and scales the result, so the output keeps the
    // proportions seen on screen.
    paint(painter, target, size(), style_, data_);
}

void GraphChart::paint(QPainter &painter, const QRectF &target, const QSizeF &layoutSize, const GraphStyle &style,
                       const GraphData &data)
{
    const GraphTexts texts;
    QGraphicsScene scene;
    QChart *chart = makeChart(style, data, texts);
    scene.addItem(chart);   // the scene owns the chart now
    // An empty layout size means laying out at the target's size, without scaling. Otherwise texts
    // and lines scale with the rest: a 900 by 300 layout in a 450 by 150 target comes out at half
    // size.
    const QRectF layout(QPointF(0, 0), layoutSize.isEmpty() ? target.size() : layoutSize);
    chart->setGeometry(layout);
    // A layout is normally settled by a later event; rendering follows at once, so it is forced
    // here.
    chart->layout()->activate();
    scene.render(&painter, target, layout, Qt::KeepAspectRatio);
}

std::optional<GraphHit> GraphChart::hitAt(const QPoint &viewPos) const
{
    QChart *c = chart();
    if (!c || !rect().contains(viewPos))
        return std::nullopt;
    // A chart just set may still wait for its layout, and the plot area used below would be stale.
    if (c->layout())
        c->layout()->activate();
    // Goes from view to scene to chart coordinates, the ones that plotArea(), mapToPosition() and
    // the legend's geometry use.
    const QPointF pos = c->mapFromScene(mapToScene(viewPos));
    if (!c->rect().contains(pos))
        return std::nullopt;
    if (const auto hit = dataAt(pos))
        return hit;
    return regionAt(pos);
}

std::optional<GraphHit> GraphChart::dataAt(const QPointF &pos) const
{
    switch (kindOf(style_).shape) {
    case GraphShape::Pie:
        return pieAt(pos);
    case GraphShape::Column:
        return barAt(pos, false);
    case GraphShape::Bar:
        return barAt(pos, true);
    case GraphShape::Line:
        return lineAt(pos);
    }
    return std::nullopt;
}

std::optional<GraphHit> GraphChart::pieAt(const QPointF &pos) const
{
    const auto all = chart()->series();
    auto *pie = all.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(all.first());
    if (!pie)
        return std::nullopt;
    // Qt Charts centres the pie in the plot area, its diameter the pie size
    // times the plot area's shorter side.
    const QRectF area = chart()->plotArea();
    const QPointF centre(area.left() + area.width() * pie->horizontalPosition(),
                         area.top() + area.height() * pie->verticalPosition());
    const double radius = std::min(area.width(), area.height()) / 2 * pie->pieSize();
    if (std::hypot(pos.x() - centre.x(), pos.y() - centre.y()) > radius)
        return std::nullopt;
    const double angle = angleOf(centre, pos);
    const auto slices = pie->slices();
    for (int i = 0; i < int(slices.size()); ++i) {
        const QPieSlice *s = slices[i];
        // The end angle is left out, so a point on the border between two slices belongs to the
        // later one. Slices of no width are passed over but still count in i, so the category
        // number stays right.
        if (s->angleSpan() > 0 && angle >= s->startAngle() && angle < s->startAngle() + s->angleSpan())
            return GraphHit{GraphObjectType::Data, 1, i + 1};
    }
    return std::nullopt;
}

std::optional<GraphHit> GraphChart::barAt(const QPointF &pos, bool horizontal) const
{
    const auto all = chart()->series();
    if (all.isEmpty())
        return std::nullopt;
    QAbstractSeries *series = all.first();
    const bool stacked = kindOf(style_).stacked;
    const int sets = data_.seriesCount();
    // A point of the chart for a category position and a value.
    auto at = [&](double category, double value) {
        return chart()->mapToPosition(horizontal ? QPointF(value, category) : QPointF(category, value), series);
    };
    for (int c = 1; c <= data_.categoryCount(); ++c) {
        double base = 0;
        for (int s = 1; s <= sets; ++s) {
            const double v = data_.value(s, c).value_or(0);
            // Categories are centred on whole numbers from 0. With two sets in category 1,
            // unstacked bars span -0.25 to 0 and 0 to 0.25; a stacked bar takes the full -0.25 to
            // 0.25.
            const double left = (c - 1) - kBarWidth / 2 + (stacked ? 0 : kBarWidth * (s - 1) / sets);
            const double right = stacked ? left + kBarWidth : left + kBarWidth / sets;
            const double from = stacked ? base : 0;
            // Pixels grow downwards and values upwards, so the corners can come in reverse.
            // normalized() makes width and height positive, which the margin and the size test
            // below count on.
            const QRectF bar = QRectF(at(left, from), at(right, from + v)).normalized();
            if (stacked)
                base += v;
            // The margin lets a column of value 0, which has no height, be hit within a pixel of
            // the base line.
            if (bar.adjusted(0, -1, 0, 1).contains(pos) && bar.width() + bar.height() > 0)
                return GraphHit{GraphObjectType::Data, s, c};
        }
    }
    return std::nullopt;
}

std::optional<GraphHit> GraphChart::lineAt(const QPointF &pos) const
{
    const auto all = chart()->series();
    // A near segment is kept and not returned at once, because a data point further on or on a
    // later line may still be within reach, and a point wins.
    std::optional<GraphHit> nearLine;
    for (int s = 1; s <= int(all.size()); ++s) {
        QAbstractSeries *series = all[s - 1];
        QPointF previous;
        for (int c = 1; c <= data_.categoryCount(); ++c) {
            const QPointF p = chart()->mapToPosition(QPointF(c - 1, data_.value(s, c).value_or(0)), series);
            if (std::hypot(pos.x() - p.x(), pos.y() - p.y()) <= kLineReach)
                return GraphHit{GraphObjectType::Data, s, c};
            // Segments use half the reach, 3 pixels to a point's 6. Category 0 marks a hit on the
            // line as a whole.
            if (c > 1 && !nearLine && distanceToSegment(pos, previous, p) <= kLineReach / 2)
                nearLine = GraphHit{GraphObjectType::Series, s, 0};
            previous = p;
        }
    }
    return nearLine;
}

// The parts around the plot area: legend, title above, the axes and their
// titles below and to the left.
GraphHit GraphChart::regionAt(const QPointF &pos) const
{
    QChart *c = chart();
    // The legend is tested first because it may stand above or beside the plot area, where it
    // would pass for the title or an axis.
    if (c->legend()->isVisible() && c->legend()->geometry().contains(pos))
        return GraphHit{GraphObjectType::Legend, 0, 0};
    const QRectF area = c->plotArea();
    if (pos.y() < area.top())
        return GraphHit{titleOf(style_, data_, texts_).isEmpty() ? GraphObjectType::Graph : GraphObjectType::Title, 0, 0};
    if (kindOf(style_).shape == GraphShape::Pie || area.contains(pos))
        return GraphHit{};
    const bool horizontal = kindOf(style_).shape == GraphShape::Bar;
    // The tick labels lie nearer the plot area than the axis titles.
    if (pos.y() > area.bottom()) {
        // The outer 40% of the strip counts as the axis title: with 50 pixels below the plot area,
        // a point more than 30 below it. In a horizontal graph the value axis lies here, otherwise
        // the categories.
        const bool label = pos.y() > area.bottom() + (c->rect().bottom() - area.bottom()) * 0.6;
        if (horizontal)
            return GraphHit{label ? GraphObjectType::ValueLabel : GraphObjectType::ValueAxis, 0, 0};
        return GraphHit{label ? GraphObjectType::CategoryLabel : GraphObjectType::Category, 0, 0};
    }
    if (pos.x() < area.left()) {
        const bool label = pos.x() < area.left() - (area.left() - c->rect().left()) * 0.6;
        if (horizontal)
            return GraphHit{label ? GraphObjectType::CategoryLabel : GraphObjectType::Category, 0, 0};
        return GraphHit{label ? GraphObjectType::ValueLabel : GraphObjectType::ValueAxis, 0, 0};
    }
    return GraphHit{};
}

} // namespace dw
