#pragma once

#include "platform/datawindow/view/bandpainter.h"
#include "platform/datawindow/view/datawindowview.h"

#include <QAbstractScrollArea>

namespace dw {

class DataWindow;
class GridModel;

// The rows of a tabular or freeform data window: its detail band once per
// row, one under the other, with the band's columns and objects where the
// object places them. Only the rows in sight are drawn.
class BandedArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    BandedArea(const DataWindow &dw, const GridModel &cells, QWidget *parent = nullptr);

    // The object or its rows changed.
    void refresh();
    void scrollToRow(long row);
    int rowHeight() const { return rowHeight_; }

    // In the viewport's coordinates.
    PointerHit hitAt(const QPoint &pos) const;
    QRect cellRect(long row, int dwColumn) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const DataWindow &dw_;
    BandPainter painter_;
    int rowHeight_ = 1;
    int width_ = 0;   // of the band's objects, at the zoom

    void updateScrollBars();
    QPoint rowOrigin(long row) const;
};

} // namespace dw
