#include "platform/datawindow/graphprint.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/graphchart.h"
#include "platform/datawindow/graphdefinition.h"
#include "platform/datawindow/graphobject.h"
#include "platform/datawindow/print_pagination.h"

#include <QImage>
#include <QPainter>

namespace dw {

namespace {

// Pixels per point of the picture the graph is drawn into: a picture replays
// its texts at the recording device's font sizes, so the graph goes in as an
// image fine enough for the printer.
constexpr double kImageScale = 4.0;

} // namespace

QList<QPicture> graphPages(const DataWindow &dw, const QSizeF &drawnSize)
{
    const DwObject *graph = graphObject(dw.definition());
    if (!graph)
        return {};
    GraphData data;
    QString error;
    if (!graphData(dw, *graph, data, error))
        data.clear();
    const PageSetup setup = PageSetup::of(dw.definition());
    const QSizeF area(setup.contentWidth() * setup.unitX, setup.contentHeight() * setup.unitY);
    const QSizeF shape = drawnSize.isEmpty() ? QSizeF(4, 3) : drawnSize;
    const QSizeF size = shape.scaled(area, Qt::KeepAspectRatio);
    // Laid out at the size it shows at, so that texts keep their size against the graph.
    const QSizeF layout = drawnSize.isEmpty() ? size : drawnSize;

    QImage image((size * kImageScale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        GraphChart::paint(p, QRectF(QPointF(0, 0), image.size()), layout, graphStyle(*graph), data);
    }
    QPicture picture;
    QPainter p(&picture);
    p.drawImage(QRectF(QPointF(setup.margins.left(), setup.margins.top()), size), image);
    p.end();
    return {picture};
}

} // namespace dw
