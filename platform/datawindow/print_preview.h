#pragma once

#include <QList>
#include <QPicture>
#include <QSizeF>
#include <QWidget>

namespace dw {

class DataWindow;

// The print preview a data window control shows while
// DataWindow.Print.Preview is yes: one page at a time as it will print, on
// the paper's size at the zoom of DataWindow.Print.Preview.Zoom, with
// Page Up / Page Down (and Home / End) to move between pages. It is at least
// as large as the page at its zoom, so a scroll area around it shows all of it.
class PrintPreview : public QWidget
{
    Q_OBJECT
public:
    explicit PrintPreview(const DataWindow &dw, QWidget *parent = nullptr);

    // Lays the pages out again and takes the zoom over from the data window;
    // the page shown stays where it still exists.
    void refresh();

    long pageCount() const { return pageCount_; }
    long currentPage() const { return page_; }
    // Moves to a page, kept within the first and last one.
    void setPage(long page);
    int zoom() const { return zoom_; }
    // In percent, kept within 10 and 1000 as the runtime's preview allows.
    void setZoom(int percent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const DataWindow &dw_;
    long pageCount_ = 0;
    // The page shown, drawn when first shown: a year of rows has thousands.
    QPicture picture_;
    long picturePage_ = 0;   // 0: none drawn
    QSizeF paper_;   // points
    long page_ = 1;
    int zoom_ = 100;

    double pixelsPerPoint() const;
    QRect pageRect() const;
};

} // namespace dw
