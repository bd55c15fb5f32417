#include "platform/datawindow/graphview.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphdefinition.h"
#include "platform/datawindow/graphobject.h"

#include <QTimer>
#include <QVBoxLayout>

namespace dw {

GraphView::GraphView(const DataWindow &dw, QWidget *parent) : QWidget(parent), dw_(dw)
{
    chart_ = new GraphChart(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);
    refresh();
}

GraphView::~GraphView() = default;

void GraphView::refresh()
{
    if (!redraw_) {
        pending_ = true;
        return;
    }
    const DwObject *graph = graphObject(dw_.definition());
    name_ = graph ? graph->name : QString();
    GraphData data;
    error_.clear();
    // A graph that cannot be computed from the rows is drawn empty, and the
    // reason kept for whoever asks.
    if (graph && !graphData(dw_, *graph, data, error_)) {
        qWarning("graph %s of %s cannot be drawn: %s", qUtf8Printable(name_), qUtf8Printable(dw_.definition().name),
                 qUtf8Printable(error_));
        data.clear();
    }
    chart_->setGraph(graph ? graphStyle(*graph) : GraphStyle{}, data);
}

void GraphView::refreshLater()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this]() {
        scheduled_ = false;
        refresh();
    });
}

void GraphView::setRedraw(bool on)
{
    redraw_ = on;
    if (on && pending_) {
        pending_ = false;
        refresh();
    }
}

bool GraphView::shows(const QString &graph) const
{
    return !name_.isEmpty() && name_.compare(graph.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<GraphHit> GraphView::hitAt(const QPoint &viewPos) const
{
    return chart_->hitAt(chart_->mapFrom(this, viewPos));
}

} // namespace dw
