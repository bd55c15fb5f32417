#pragma once

#include "platform/datawindow/view/bandpainter.h"

#include <QSet>
#include <QWidget>

namespace dw {

class DataWindow;

// Shows one band of a data window that is drawn once (header, summary,
// footer): its objects for the data window's current row (row 1 before there
// is one).
class BandWidget : public QWidget
{
    Q_OBJECT
public:
    BandWidget(const DataWindow &dw, QString band, QWidget *parent = nullptr);

    // Objects left to another painter (the grid's column headings).
    void setSkipped(QSet<QString> names) { painter_.setSkipped(std::move(names)); }
    // Reads the band's height and objects again.
    void refresh();
    // The name of the object at a point, or an empty text.
    QString objectAt(const QPoint &pos) const { return painter_.objectAt(band_, pos); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const DataWindow &dw_;
    QString band_;
    BandPainter painter_;
    int height_ = 0;
};

} // namespace dw
