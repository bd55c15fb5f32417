#pragma once

#include "platform/datawindow/view/bandpainter.h"
#include "platform/datawindow/view/pointerhit.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <vector>

namespace dw {

class DataWindow;
class GridModel;

// The rows of a tabular or freeform data window: its detail band once per
// row, one under the other, with the band's columns and objects where the
// object places them, and each group's header above its first row and its
// trailer below its last. Only the bands in sight are drawn.
class BandedArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    BandedArea(const DataWindow &dw, const GridModel &cells, QWidget *parent = nullptr);

    // The object or its rows changed.
    void refresh();
    void scrollToRow(long row);
    // The detail band's height.
    int rowHeight() const { return rowHeight_; }

    // In the viewport's coordinates.
    PointerHit hitAt(const QPoint &pos) const;
    QRect cellRect(long row, int dwColumn) const;
    // The texts of the objects painted from now on (nullptr stops it).
    void recordTexts(QStringList *texts) { painter_.recordTexts(texts); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A band in sight order, with its top in pixels from the top of the rows.
    struct Placed
    {
        qint64 top = 0;
        int band = 0;   // in names_
        int height = 0;
        long row = 0;
    };

    const DataWindow &dw_;
    BandPainter painter_;
    int rowHeight_ = 1;
    mutable int width_ = 0;   // of the bands' objects, at the zoom
    // Laid out once per change of the rows, when next needed, so that
    // scrolling only looks up and a run of changes (rows inserted one by one)
    // lays out once.
    mutable bool laidOut_ = false;
    mutable QStringList names_;
    mutable std::vector<Placed> placed_;
    mutable std::vector<size_t> detailOf_;   // by row - 1, into placed_
    mutable qint64 contentHeight_ = 0;

    void ensureLaidOut() const;
    void layOut() const;
    void widenFor(const QString &band) const;
    void updateScrollBars();
    // The first band reaching below a point of the rows, or placed_.end().
    std::vector<Placed>::const_iterator placedAt(qint64 y) const;
    QPoint originOf(const Placed &placed) const;
    QPoint rowOrigin(long row) const;
};

} // namespace dw
