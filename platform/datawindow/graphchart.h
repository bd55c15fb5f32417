#pragma once

#include "platform/datawindow/graph.h"
#include "platform/datawindow/graphtexts.h"

#include <QChartView>
#include <QImage>

#include <optional>

class QPainter;

namespace dw {

// What the pointer is over in a graph: the kind of part and, where it has
// them, the series and data point (numbered from 1, else 0).
struct GraphHit
{
    GraphObjectType type = GraphObjectType::Graph;
    int series = 0;
    int point = 0;
};

// A graph drawn with Qt Charts: columns, bars (stacked where the type says),
// lines and pies, with the title, axis titles (the value axis title reads
// upwards), data labels, legend and per-point colours of its style and data.
// The picture is made anew by setGraph(); hit testing reads the chart's
// current layout.
class GraphChart : public QChartView
{
    Q_OBJECT
public:
    explicit GraphChart(QWidget *parent = nullptr);
    ~GraphChart() override;

    void setGraph(const GraphStyle &style, const GraphData &data);
    const GraphStyle &style() const { return style_; }
    const GraphData &data() const { return data_; }

    // The part under a point of the view; nullopt outside the graph.
    std::optional<GraphHit> hitAt(const QPoint &viewPos) const;
    // The graph's picture at the view's size, as the clipboard takes it.
    QImage picture() const;
    // Draws the graph into a rectangle of the painter (a printed page),
    // laid out afresh at the view's size and scaled to the rectangle; the
    // view is left as it is.
    void paint(QPainter &painter, const QRectF &target) const;
    // The same for a graph that no view shows, laid out at layoutSize.
    static void paint(QPainter &painter, const QRectF &target, const QSizeF &layoutSize, const GraphStyle &style,
                      const GraphData &data);

    // Builds a chart for the style and data (the caller owns it).
    static QChart *makeChart(const GraphStyle &style, const GraphData &data, const GraphTexts &texts);

private:
    GraphStyle style_;
    GraphData data_;
    GraphTexts texts_;

    std::optional<GraphHit> dataAt(const QPointF &chartPos) const;
    std::optional<GraphHit> pieAt(const QPointF &chartPos) const;
    std::optional<GraphHit> barAt(const QPointF &chartPos, bool horizontal) const;
    std::optional<GraphHit> lineAt(const QPointF &chartPos) const;
    GraphHit regionAt(const QPointF &chartPos) const;
};

} // namespace dw
