#include "platform/datawindow/print_preview.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/print.h"
#include "platform/datawindow/print_pagination.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace dw;

const char *kList = R"yaml(name: d_list
datawindow: {units: 2}
print: {margin: {top: 500, bottom: 500, left: 500, right: 500}, preview: {zoom: 50}}
columns:
  - {name: xm, type: char(20), x: 0, y: 0, width: 3000, height: 900, font: {height: -20}}
bands:
  header: {height: 1000}
  detail: {height: 1000}
objects:
  - {type: text, name: xm_t, band: header, x: 0, y: 0, width: 3000, height: 900, text: 姓名, font: {height: -20}}
)yaml";

std::unique_ptr<DataWindow> list(long rows)
{
    QString error;
    auto d = parseDefinition(kList, "test.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    auto dw = std::make_unique<DataWindow>();
    if (d)
        dw->setDefinition(*d);
    for (long r = 1; r <= rows; ++r) {
        dw->insertRow(0);
        dw->setItem(r, QStringLiteral("xm"), rt::Value(QStringLiteral("病人")));
    }
    return dw;
}

// The rows of an image that hold any dark pixel.
std::pair<int, int> inkedRows(const QImage &image, const QRect &area)
{
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

TEST(PrintPreview, TextKeepsItsPointSizeOnThePage)
{
    auto dw = list(1);
    const QList<QPicture> pages = printPages(*dw);
    ASSERT_EQ(pages.size(), 1);
    // Played as the printer plays pages: scaled from points to the device's
    // dots. The ink of 20-point Chinese characters stands some 18 points high,
    // whatever the resolution the picture was drawn at.
    for (const int dpi : {72, 144, 300}) {
        const double f = dpi / 72.0;
        QImage image(int(595 * f), int(842 * f), QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        // A picture plays at the device's resolution against its own.
        const double played = double(dpi) / pages[0].logicalDpiY();
        p.scale(f / played, f / played);
        p.drawPicture(0, 0, pages[0]);
        p.end();
        const auto [top, bottom] = inkedRows(image, QRect(int(37 * f), int(37 * f), int(200 * f), int(60 * f)));
        ASSERT_GE(top, 0) << dpi;
        EXPECT_GE((bottom - top + 1) / f, 16) << dpi;
        EXPECT_LE((bottom - top + 1) / f, 20) << dpi;
    }
}

TEST(PrintPreview, ShowsOnePageAtTheZoomOfTheDataWindow)
{
    auto dw = list(30);
    PrintPreview preview(*dw);
    EXPECT_EQ(preview.pageCount(), dw->pageMap().pageCount());
    ASSERT_GT(preview.pageCount(), 1);
    EXPECT_EQ(preview.zoom(), 50);
    const QSize half = preview.sizeHint();
    dw->modify(QStringLiteral("datawindow.print.preview.zoom=100"));
    preview.refresh();
    EXPECT_EQ(preview.zoom(), 100);
    EXPECT_NEAR(preview.sizeHint().width() - 24, 2 * (half.width() - 24), 2);

    struct Step
    {
        int key;
        long page;
    };
    const Step steps[] = {{Qt::Key_PageUp, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_End, preview.pageCount()},
                          {Qt::Key_PageDown, preview.pageCount()}, {Qt::Key_Home, 1}};
    for (const Step &s : steps) {
        QKeyEvent key(QEvent::KeyPress, s.key, Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &key);
        EXPECT_EQ(preview.currentPage(), s.page) << s.key;
    }

    // The page is white on the grey desk, and its heading is drawn on it.
    preview.resize(preview.sizeHint());
    const QImage shot = preview.grab().toImage();
    EXPECT_NE(shot.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_GE(inkedRows(shot, QRect(12, 12, 300, 120)).first, 0);

    // Rows removed: the page shown stays within the pages there are.
    preview.setPage(preview.pageCount());
    dw->reset();
    preview.refresh();
    EXPECT_EQ(preview.pageCount(), 1);
    EXPECT_EQ(preview.currentPage(), 1);
}

QImage played(const QPicture &picture)
{
    QImage image(600, 850, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawPicture(0, 0, picture);
    return image;
}

// Text played scaled, as every zoom plays it, is smoothed: without it the
// thin strokes of Chinese characters drop out at small sizes.
TEST(PrintPreview, SmoothsTheTextOfThePage)
{
    auto dw = list(1);
    PrintPreview preview(*dw);
    preview.resize(preview.sizeHint());
    const QImage shot = preview.grab().toImage();
    int shaded = 0;
    for (int y = 12; y < 120; ++y)
        for (int x = 12; x < 300; ++x)
            if (const int g = qGray(shot.pixel(x, y)); g > 40 && g < 215)
                ++shaded;
    EXPECT_GT(shaded, 0);
}

// 30 rows at nine to a page: pages of 9, 9, 9 and 3 rows.
TEST(PrintPreview, DrawsEachPageAloneAsThePrintDoes)
{
    auto dw = list(30);
    const QList<QPicture> all = printPages(*dw);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(printPageCount(*dw), 4);
    for (long p = 1; p <= 4; ++p)
        EXPECT_EQ(played(printPage(*dw, p)), played(all[qsizetype(p - 1)])) << p;
    for (const long none : {0L, 5L})
        EXPECT_TRUE(printPage(*dw, none).isNull()) << none;
}

TEST(PrintPreview, ShowsThePageMovedToAndTheRowsOfTheLastRefresh)
{
    auto dw = list(30);
    PrintPreview preview(*dw);
    preview.resize(preview.sizeHint());
    const QImage first = preview.grab().toImage();
    preview.setPage(4);
    const QImage last = preview.grab().toImage();
    EXPECT_NE(last, first);
    preview.setPage(1);
    EXPECT_EQ(preview.grab().toImage(), first);

    // Fewer rows: the one page left is drawn anew, not the first page kept.
    dw->reset();
    dw->insertRow(0);
    dw->setItem(1, QStringLiteral("xm"), rt::Value(QStringLiteral("病人")));
    preview.refresh();
    const QImage one = preview.grab().toImage();
    EXPECT_NE(one, first);
    EXPECT_NE(one, last);
}

} // namespace
