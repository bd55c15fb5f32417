/*
 * Fixes the widget's height to that of its band and paints the band through the painter;
 * sizeHint() answers the height stored by the last refresh().
 */
#include "platform/datawindow/view/bandwidget.h"

#include "platform/datawindow/datawindow.h"

#include <QPainter>

namespace dw {

BandWidget::BandWidget(const DataWindow &dw, QString band, QWidget *parent)
    : QWidget(parent), dw_(dw), band_(std::move(band)), painter_(dw)
{
    setAutoFillBackground(false);
    refresh();
}

void BandWidget::refresh()
{
    painter_.refresh();
    height_ = painter_.height(band_);
    setFixedHeight(height_);
    // A band without height is hidden, so a layout gives it no place.
    setVisible(height_ > 0);
    updateGeometry();
    update();
}

QSize BandWidget::sizeHint() const { return QSize(400, height_); }

void BandWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const long row = std::max(1L, dw_.getRow());
    p.fillRect(rect(), painter_.background(band_, row));
    painter_.paint(p, band_, row, QPoint(0, 0), this);
}

} // namespace dw
