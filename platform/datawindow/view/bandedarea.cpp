#include "platform/datawindow/view/bandedarea.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/view/gridmodel.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace dw {

BandedArea::BandedArea(const DataWindow &dw, const GridModel &cells, QWidget *parent)
    : QAbstractScrollArea(parent), dw_(dw), painter_(dw, &cells)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    refresh();
}

void BandedArea::refresh()
{
    painter_.refresh();
    rowHeight_ = std::max(1, painter_.height(QStringLiteral("detail")));
    width_ = 0;
    const Definition &d = dw_.definition();
    for (const Column &c : d.columns) {
        if (c.props.value(QStringLiteral("band"), QStringLiteral("detail")).toLower() == QLatin1String("detail"))
            width_ = std::max(width_, painter_.rectOf(c.props).right() + 1);
    }
    for (const DwObject &o : d.objects) {
        if (o.band == QLatin1String("detail"))
            width_ = std::max(width_, painter_.rectOf(o.props).right() + 1);
    }
    updateScrollBars();
    viewport()->update();
}

void BandedArea::updateScrollBars()
{
    const qint64 content = qint64(rowHeight_) * dw_.rowCount();
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(content - viewport()->height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(rowHeight_);
    horizontalScrollBar()->setRange(0, std::max(0, width_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void BandedArea::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

QPoint BandedArea::rowOrigin(long row) const
{
    return QPoint(-horizontalScrollBar()->value(), int(qint64(row - 1) * rowHeight_ - verticalScrollBar()->value()));
}

void BandedArea::scrollToRow(long row)
{
    if (row < 1)
        return;
    const qint64 top = qint64(row - 1) * rowHeight_;
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(int(top));
    else if (top + rowHeight_ > bar->value() + viewport()->height())
        bar->setValue(int(top + rowHeight_ - viewport()->height()));
}

void BandedArea::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), painter_.background(QStringLiteral("detail"), 1));
    const long first = verticalScrollBar()->value() / rowHeight_ + 1;
    for (long row = first; row <= dw_.rowCount(); ++row) {
        const QPoint origin = rowOrigin(row);
        if (origin.y() >= viewport()->height())
            break;
        p.fillRect(QRect(origin, QSize(std::max(width_, viewport()->width()), rowHeight_)),
                   painter_.background(QStringLiteral("detail"), row));
        painter_.paint(p, QStringLiteral("detail"), row, origin, this);
    }
}

PointerHit BandedArea::hitAt(const QPoint &pos) const
{
    PointerHit hit;
    const qint64 y = qint64(pos.y()) + verticalScrollBar()->value();
    const long row = long(y / rowHeight_) + 1;
    if (y < 0 || row > dw_.rowCount())
        return hit;
    hit.row = row;
    hit.object = painter_.objectAt(QStringLiteral("detail"), pos - rowOrigin(row));
    return hit;
}

QRect BandedArea::cellRect(long row, int dwColumn) const
{
    if (row < 1 || row > dw_.rowCount() || dwColumn < 1 || dwColumn > int(dw_.definition().columns.size()))
        return QRect();
    const QRect r = painter_.rectOf(dw_.definition().columns[size_t(dwColumn - 1)].props).translated(rowOrigin(row));
    return r.intersected(viewport()->rect());
}

} // namespace dw
