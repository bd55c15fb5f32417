/*
 * Stacks the bands of all rows into one tall column, then scrolls it, draws the part in sight and
 * tells which row and object lie at a point. refresh only marks the layout stale; ensureLaidOut
 * rebuilds it when a paint, look-up or scroll next needs it. Painting, hit-testing and cell
 * rectangles all read the same list of placed bands, ordered by top, and the scroll bars' values
 * turn its positions into viewport ones. What lies inside a band is left to the painter.
 */
#include "platform/datawindow/view/bandedarea.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/view/gridmodel.h"

#include <QHash>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace dw {

BandedArea::BandedArea(const DataWindow &dw, const GridModel &cells, QWidget *parent)
    : QAbstractScrollArea(parent), dw_(dw), painter_(dw, &cells)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAutoFillBackground(false);
    refresh();
}

void BandedArea::refresh()
{
    // The painter takes the new zoom first, because the row height below is measured with it.
    painter_.refresh();
    // At least one pixel, so a detail band is never dropped as hidden in layOut and each row
    // placed there has a valid entry in detailOf_.
    rowHeight_ = std::max(1, painter_.height(QStringLiteral("detail")));
    // Laid out again at the next paint, look-up or scroll.
    laidOut_ = false;
    viewport()->update();
}

void BandedArea::ensureLaidOut() const
{
    if (laidOut_)
        return;
    laidOut_ = true;
    // widenFor can only grow the width, so it has to start from zero for a narrower layout to
    // show.
    width_ = 0;
    layOut();
}

// Grows the width to the right edge of the band's columns and objects. QRect::right() is the last
// pixel inside, hence the 1: a rectangle at 0 that is 100 wide has right 99 and needs 100. A
// column that names no band belongs to the detail.
void BandedArea::widenFor(const QString &band) const
{
    const Definition &d = dw_.definition();
    for (const Column &c : d.columns) {
        if (c.props.value(QStringLiteral("band"), QStringLiteral("detail")).toLower() == band)
            width_ = std::max(width_, painter_.rectOf(c.props).right() + 1);
    }
    for (const DwObject &o : d.objects) {
        if (o.band == band)
            width_ = std::max(width_, painter_.rectOf(o.props).right() + 1);
    }
}

void BandedArea::layOut() const
{
    names_.clear();
    placed_.clear();
    detailOf_.clear();
    contentHeight_ = 0;
    // A grid shows its rows in its own view: no need to lay out its bands.
    const Processing processing = dw_.definition().processing;
    // Returning here leaves detailOf_ empty, so scrollToRow and cellRect turn down every row by
    // their range check.
    if (processing != Processing::Tabular && processing != Processing::Freeform)
        return;
    detailOf_.assign(size_t(std::max(0L, dw_.rowCount())), 0);
    QHash<QString, int> index;   // of a band in names_, -1 for one not shown
    std::vector<int> heights;     // by index
    // Measures a band and widens for it the first time its name comes up, then answers from the
    // index. Thousands of rows thus cost one measurement per distinct band, and a hidden band is
    // remembered as -1.
    const auto indexOf = [&](const QString &band) {
        auto it = index.find(band);
        if (it != index.end())
            return *it;
        const int height = band == QLatin1String("detail") ? rowHeight_ : painter_.height(band);
        if (height <= 0)
            return *index.insert(band, -1);
        names_ << band;
        heights.push_back(height);
        widenFor(band);
        return *index.insert(band, int(names_.size()) - 1);
    };
    qint64 top = 0;
    const std::vector<RowBand> bands = rowBands(dw_.definition(), dw_.data());
    placed_.reserve(bands.size());
    for (const RowBand &b : bands) {
        const int i = indexOf(b.band);
        if (i < 0)
            continue;
        // Taken before the push below, so the list's size is the index this band is about to get.
        if (b.band == QLatin1String("detail"))
            detailOf_[size_t(b.row - 1)] = placed_.size();
        placed_.push_back(Placed{top, i, heights[size_t(i)], b.row});
        top += heights[size_t(i)];
    }
    // Without rows no detail band is placed to count its columns, yet the horizontal range should
    // still cover them.
    if (dw_.rowCount() == 0)
        widenFor(QStringLiteral("detail"));
    contentHeight_ = top;
}

void BandedArea::updateScrollBars()
{
    ensureLaidOut();
    // Content of 3000 pixels in a viewport of 500 scrolls from 0 to 2500; shorter content gives 0.
    // The height is 64-bit and is capped to what a scroll bar's int can hold.
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(contentHeight_ - viewport()->height(), 0, INT_MAX)));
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

std::vector<BandedArea::Placed>::const_iterator BandedArea::placedAt(qint64 y) const
{
    // A binary search on the bands' bottoms. With bands 20 high, y 19 finds the first and y 20 the
    // second. A negative y also finds the first band, which hitAt has to rule out itself.
    return std::upper_bound(placed_.begin(), placed_.end(), y,
                            [](qint64 at, const Placed &p) { return at < p.top + p.height; });
}

QPoint BandedArea::originOf(const Placed &placed) const
{
    return QPoint(-horizontalScrollBar()->value(), int(placed.top - verticalScrollBar()->value()));
}

// The caller must have checked the row against detailOf_; nothing here does.
QPoint BandedArea::rowOrigin(long row) const
{
    ensureLaidOut();
    return originOf(placed_[detailOf_[size_t(row - 1)]]);
}

void BandedArea::scrollToRow(long row)
{
    // The ranges must cover rows added since the last paint, or setValue below would be cut off at
    // the old maximum.
    updateScrollBars();
    if (row < 1 || row > long(detailOf_.size()))
        return;
    const qint64 top = placed_[detailOf_[size_t(row - 1)]].top;
    QScrollBar *bar = verticalScrollBar();
    // Moves no further than needed: a row above the view goes to its top, one below to its bottom,
    // and a row in full view stays put. With rows 20 high and a viewport of 100 at 0, a row at 200
    // scrolls to 120.
    if (top < bar->value())
        bar->setValue(int(top));
    else if (top + rowHeight_ > bar->value() + viewport()->height())
        bar->setValue(int(top + rowHeight_ - viewport()->height()));
}

void BandedArea::paintEvent(QPaintEvent *)
{
    if (!laidOut_)
        updateScrollBars();
    QPainter p(viewport());
    // Covers the space below the last band, in the colour the detail band has for row 1.
    p.fillRect(viewport()->rect(), painter_.background(QStringLiteral("detail"), 1));
    const int width = std::max(width_, viewport()->width());
    for (auto it = placedAt(verticalScrollBar()->value()); it != placed_.end(); ++it) {
        const QPoint origin = originOf(*it);
        // Bands are ordered by top, so none after this one can be in sight.
        if (origin.y() >= viewport()->height())
            break;
        const QString &band = names_[it->band];
        p.fillRect(QRect(origin, QSize(width, it->height)), painter_.background(band, it->row));
        painter_.paint(p, band, it->row, origin, this);
    }
}

PointerHit BandedArea::hitAt(const QPoint &pos) const
{
    ensureLaidOut();
    PointerHit hit;
    const qint64 y = qint64(pos.y()) + verticalScrollBar()->value();
    const auto it = placedAt(y);
    if (y < 0 || it == placed_.end())
        return hit;
    hit.row = it->row;
    hit.object = painter_.objectAt(names_[it->band], pos - originOf(*it));
    return hit;
}

// The part of a cell that is in sight, with row and column counted from 1. It is empty for a
// number out of range and for a cell scrolled fully out of view.
QRect BandedArea::cellRect(long row, int dwColumn) const
{
    ensureLaidOut();
    if (row < 1 || row > long(detailOf_.size()) || dwColumn < 1 || dwColumn > int(dw_.definition().columns.size()))
        return QRect();
    const QRect r = painter_.rectOf(dw_.definition().columns[size_t(dwColumn - 1)].props).translated(rowOrigin(row));
    return r.intersected(viewport()->rect());
}

} // namespace dw
