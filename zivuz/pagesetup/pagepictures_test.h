#pragma once

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/print_preview.h"

#include <QImage>
#include <QPainter>

namespace zivuz::testing {

// A printed page as a picture, one pixel a point, the paper white.
inline QImage pageImage(const dw::DataWindow &dw, int page)
{
    const QList<QPicture> pages = dw::printPages(dw);
    QImage image(dw.pageMap().setup.paperPoints().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (page < 1 || page > pages.size())
        return image;
    QPainter painter(&image);
    const QPicture &picture = pages[page - 1];
    const double scale = double(picture.logicalDpiY()) / image.logicalDpiY();
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return image;
}

// Where the pixels of one colour, or of any other colour than it, lie.
inline QRect boundsOf(const QImage &image, QRgb colour, bool matching)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (((line[x] & 0xffffff) == (colour & 0xffffff)) == matching)
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    return bounds;
}

// What is printed on a page: everything that is not paper.
inline QRect inkBounds(const QImage &image)
{
    return boundsOf(image, qRgb(255, 255, 255), false);
}

// The paper of the print preview as the grid shows it now.
inline QRect paperOnScreen(const dw::DataWindowControl &grid)
{
    const QImage shot = grid.preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The paper is the white the preview lays on its grey desk; the print
    // on it lies within.
    const QRect white = boundsOf(shot, qRgb(255, 255, 255), true);
    return white;
}

} // namespace zivuz::testing
