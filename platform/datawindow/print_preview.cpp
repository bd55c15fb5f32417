/*
 * A widget that shows one printed page at a time, as white paper on a grey desk. refresh() rereads
 * page count, paper size and zoom from the data window, while setPage and setZoom change the view
 * and ask for a repaint. The page's picture is drawn only when painting needs it, then kept until
 * another page is shown or refresh() runs.
 */
#include "platform/datawindow/print_preview.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_pagination.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace dw {

namespace {

constexpr int kGap = 12;   // pixels of desk around the page
const QColor kDesk(128, 128, 128);

} // namespace

PrintPreview::PrintPreview(const DataWindow &dw, QWidget *parent) : QWidget(parent), dw_(dw)
{
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

void PrintPreview::refresh()
{
    pageCount_ = printPageCount(dw_);
    // Pages count from 1, so 0 matches none and forces a new picture at the next paint.
    picturePage_ = 0;
    paper_ = dw_.pageMap().setup.paperPoints();
    // The inner max keeps the upper bound from falling below 1 when there are no pages, which
    // std::clamp does not allow.
    page_ = std::clamp(page_, 1L, std::max(1L, pageCount()));
    // Comes after paper_ is set, because the zoom's minimum size is computed from it.
    setZoom(dw_.definition().props.intValue(QStringLiteral("print.preview.zoom"), 100));
}

void PrintPreview::setPage(long page)
{
    page_ = std::clamp(page, 1L, std::max(1L, pageCount()));
    update();
}

void PrintPreview::setZoom(int percent)
{
    zoom_ = std::clamp(percent, 10, 1000);
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

double PrintPreview::pixelsPerPoint() const
{
    // At 96 dpi and 150% zoom this is 96 / 72 * 1.5 = 2 pixels per point.
    return logicalDpiY() / 72.0 * zoom_ / 100.0;
}

QRect PrintPreview::pageRect() const
{
    const double f = pixelsPerPoint();
    return QRect(kGap, kGap, int(paper_.width() * f), int(paper_.height() * f));
}

QSize PrintPreview::sizeHint() const
{
    return pageRect().size() + QSize(2 * kGap, 2 * kGap);
}

void PrintPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kDesk);
    const QRect page = pageRect();
    p.fillRect(page.translated(3, 3), Qt::black);
    p.fillRect(page, Qt::white);
    if (pageCount_ == 0)
        return;
    if (picturePage_ != page_) {
        picture_ = printPage(dw_, page_);
        picturePage_ = page_;
    }
    p.setClipRect(page);
    // Text played scaled keeps its thin strokes only when smoothed.
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.translate(page.topLeft());
    // The picture plays at this widget's resolution against its own; the
    // scale makes up the rest of the zoom.
    const QPicture &picture = picture_;
    // With a widget at 96 dpi and a picture at 72, 100% zoom gives a factor of 1, as playing
    // already enlarges by 96 / 72.
    const double f = pixelsPerPoint() * picture.logicalDpiY() / logicalDpiY();
    p.scale(f, f);
    p.drawPicture(0, 0, picture);
}

void PrintPreview::keyPressEvent(QKeyEvent *event)
{
    // setPage clamps, so stepping past either end stays on the last valid page.
    switch (event->key()) {
    case Qt::Key_PageDown: setPage(page_ + 1); break;
    case Qt::Key_PageUp: setPage(page_ - 1); break;
    case Qt::Key_Home: setPage(1); break;
    case Qt::Key_End: setPage(pageCount()); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

} // namespace dw
